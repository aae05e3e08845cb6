#pragma once
// GUI_EX::RibbonTabBar: the ribbon's tab strip: one tab a label, the selected
// tab opening into the page below, the tab under the mouse lit, and the arrow
// button at its right end that minimises and restores the ribbon. A click
// picks a tab, the wheel steps through them, a double click (and the arrow)
// asks the ribbon to toggle. It reports through WhenSelect and WhenToggle
// only; the ribbon decides what follows.
//
// Ownership: a member of its ribbon; owns its tabs and its arrow button.
// Windows may add controls of their own to it (placed from its right edge);
// they are theirs.
//
// Invariants: `selected` is a tab index while there are tabs (0 otherwise);
// `hot` is a tab index or -1; each tab's label `rect` is its place on the
// strip (left to right, text width + kTabPadding wide, the strip's height),
// kept by Add and Layout; clicks are tested against it.
#include <QColor>
#include <QRect>
#include <vector>

#include "ButtonEx.h"
#include "LabelEx.h"

namespace GUI_EX {

class Ribbon;

class RibbonTabBar : public Upp::Ctrl {
 public:
  struct Tab {
    LabelEx label;
    int value = -1;  // 1 draws the text green
    int width = 0;   // text width + kTabPadding, from the last paint
  };
  static constexpr int kTabPadding = 30;
  static constexpr int kArrowSize = 16;
  static constexpr int kArrowRight = 5;
  static constexpr QRgb kInk = qRgb(226, 226, 226);
  static constexpr QRgb kGreenInk = qRgb(0, 255, 0);

  RibbonTabBar();

  Upp::Event<> WhenSelect;
  Upp::Event<> WhenToggle;

  Ribbon* owner = nullptr;
  std::vector<Tab> tabs;
  int hot = 0;
  int selected = 0;
  ButtonEx arrow;
  bool arrowDown = false;  // the arrow shows RTBHDOWN

  void Add(const QString& text, int value);
  int GetCount() const { return int(tabs.size()); }
  // The tab whose last painted rectangle holds p, -1 for none.
  int TabAt(QPoint p) const;

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override;
  void Layout() override;

 private:
  void PlaceTabs();
  bool Active() const { return IsEnabled() && IsEditable(); }
  void ArrowClicked();
};

}  // namespace GUI_EX
