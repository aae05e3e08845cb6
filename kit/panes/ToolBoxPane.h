#pragma once
// GUI_EX::ToolBoxPane: one collapsible pane of the tool box: a 20-pixel
// title strip over a list of tools (22-pixel rows). Clicking the title slides
// the list open or closed, one step per timed callback. Owned by its
// GUI_EX::ToolBox; it owns its title strip and its list.
//
// Invariants: title height <= height <= title height + tools x 22 while
// sliding; a collapsed pane is title-high with its list hidden, an expanded
// one shows the whole list. `expanded` changes at the click, the height and
// the list's visibility during the slide.
#include <QString>

#include "Header.h"
#include "ListEx.h"

namespace GUI_EX {

class ToolBoxPane : public Upp::Ctrl {
 public:
  static constexpr int kTitleHeight = 20;
  static constexpr int kRowHeight = 22;

  ToolBoxPane();

  Upp::Event<> WhenToolSelected;  // a tool was pressed in the list
  Upp::Event<> WhenCollapseStep;  // the height changed during a collapse
  Upp::Event<> WhenExpandStep;    // the height changed during an expansion
  Upp::Event<> WhenToolDouble;    // a tool was double-clicked

  ListEx list;
  Header title;
  int height = kTitleHeight;
  bool expanded = false;
  bool sliding = false;

  void Add(const QString& text);
  void SetTitle(const QString& text);
  // Flips `expanded`; starts a slide unless one is running.
  void Toggle();
  int GetCount() const { return list.GetCount(); }
  // The height when fully open: the title and every tool.
  int OpenHeight() const { return kTitleHeight + GetCount() * kRowHeight; }

  void Paint(Upp::Draw& w) override;
  void Layout() override;

 private:
  void CollapseStep();
  void ExpandStep();
  void Schedule();
};

}  // namespace GUI_EX
