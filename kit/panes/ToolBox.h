#pragma once
// GUI_EX::ToolBox: a vertical stack of collapsible panes (GUI_EX::ToolBoxPane)
// with one scroll bar for the whole stack. Selecting or double-clicking a
// tool in any pane reports it to the owner and makes that pane the active
// one. Held by value by its window; it owns its panes and its scroll bar.
//
// Invariants: the panes lie top to bottom without gaps, shifted up by the
// scroll position; the scroll bar's total is the sum of the panes' heights
// and its page the tool box's height. The active pane is -1 until a tool has
// been selected or double-clicked.
#include <memory>
#include <vector>

#include "ScrollBarEx.h"
#include "ToolBoxPane.h"

namespace GUI_EX {

class ToolBox : public Upp::Ctrl {
 public:
  static constexpr int kWheelLines = 3;

  ToolBox();

  Upp::Event<> WhenSelect;  // a tool was selected in any pane
  Upp::Event<> WhenDouble;  // a tool was double-clicked in any pane

  std::vector<std::unique_ptr<ToolBoxPane>> panes;
  ScrollBarEx scroll;
  int activePane = -1;

  ToolBoxPane& AddPane();
  // The pane added last; there must be one.
  ToolBoxPane& GetLastPane() { return *panes.back(); }
  int GetPaneCount() const { return int(panes.size()); }
  int GetActivePane() const { return activePane; }
  // The selected tool of the active pane, -1 while no pane is active.
  int GetCursor() const;

  void Paint(Upp::Draw& w) override;
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;
  void Layout() override;
  virtual void LayoutPanes();
};

}  // namespace GUI_EX
