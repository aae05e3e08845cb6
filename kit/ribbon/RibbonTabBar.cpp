/*
 * Keeps a row of labelled tabs and an arrow button pinned to the right edge. PlaceTabs sets each
 * tab's rectangle from its text width plus padding. The mouse handlers hit-test those rectangles
 * through TabAt, update `hot` or `selected`, then report through WhenSelect or WhenToggle. Paint
 * lays the tabs out again before drawing, so the rectangles always match the current strip height.
 */
#include "RibbonTabBar.h"

#include <algorithm>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

RibbonTabBar::RibbonTabBar() {
  NoWantFocus();
  arrow.NoWantFocus();
  arrow.look = ButtonEx::Look::Flat;
  arrow.SetImage(GUI_EX_O2010B::RTBHUP());
  arrow.Tip(QStringLiteral("Minimize the Ribbon(Ctrl-F1)"));
  arrow.RightPos(kArrowRight, kArrowSize).VCenterPos(kArrowSize);
  arrow.WhenClick = [this] { ArrowClicked(); };
  Ctrl::Add(arrow);
}

void RibbonTabBar::Add(const QString& text, int value) {
  Tab& t = tabs.emplace_back();
  t.label.SetFont(Upp::StdFont());
  t.label.ink = QColor(kInk);
  t.label.textHAlign = t.label.imageHAlign = LabelEx::CENTER;
  t.label.textVAlign = t.label.imageVAlign = LabelEx::CENTER;
  t.label.SetText(text);
  t.value = value;
  PlaceTabs();
  Refresh();
}

void RibbonTabBar::PlaceTabs() {
  int x = 0;
  for (Tab& t : tabs) {
    // A tab whose text is 40 wide gets 70, and the next tab starts 70 further right.
    t.width = t.label.textWidth + kTabPadding;
    t.label.rect = QRect(x, 0, t.width, GetSize().height());
    x += t.width;
  }
}

void RibbonTabBar::Layout() { PlaceTabs(); }

int RibbonTabBar::TabAt(QPoint p) const {
  for (int i = 0; i < GetCount(); ++i)
    if (tabs[size_t(i)].label.rect.contains(p)) return i;
  return -1;
}

void RibbonTabBar::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawImage(0, 0, sz.width(), sz.height(), GUI_EX_O2010B::i0());
  PlaceTabs();
  int x = 0, selLeft = 0, selRight = 0;
  for (int i = 0; i < GetCount(); ++i) {
    Tab& t = tabs[size_t(i)];
    // When a tab is both selected and hot, the selected look is the one drawn.
    if (i == selected)
      DrawImageMargins(w, x, 0, t.width, sz.height(), GUI_EX_O2010B::item190(), 3);
    else if (i == hot)
      DrawImageMargins(w, x, 0, t.width, sz.height(), GUI_EX_O2010B::item192(), 3);
    // Value 1 draws the text green even on the selected tab, ahead of the black used for
    // selection.
    t.label.ink = t.value == 1 ? QColor(kGreenInk) : i == selected ? QColor(Qt::black) : QColor(kInk);
    t.label.Paint(w, QRect(x, 0, t.width, sz.height()));
    if (i == selected) selLeft = x, selRight = x + t.width;
    x += t.width;
  }
  const QImage line = GUI_EX_O2010B::item191();
  // The bottom line is drawn in two pieces, left and right of the selected tab, so the tab opens
  // into the page. With no tabs both bounds stay 0 and the line spans the whole strip.
  w.DrawImage(0, sz.height() - 1, selLeft, 1, line);
  w.DrawImage(selRight, sz.height() - 1, sz.width() - selRight, 1, line);
}

void RibbonTabBar::MouseMove(QPoint p, Upp::dword) {
  const int i = TabAt(p);
  if (i < 0) {
    hot = -1;
    return;
  }
  hot = i;
  Refresh();
}

void RibbonTabBar::LeftDown(QPoint p, Upp::dword) {
  // The strip keeps no keys, so a click leaves the focus where the user's
  // work is.
  const int i = TabAt(p);
  if (i < 0) return;
  selected = i;
  Refresh();
  WhenSelect();
}

void RibbonTabBar::LeftDouble(QPoint, Upp::dword) {
  if (!Active()) return;
  WhenToggle();
  Refresh();
}

void RibbonTabBar::MouseWheel(QPoint, int zdelta, Upp::dword) {
  // Without tabs there is nothing to step to.
  if (tabs.empty()) return;
  // A positive zdelta steps one tab right, any other value one tab left. The result is clamped, so
  // a step past the last tab leaves it selected.
  selected = std::clamp(selected + (zdelta > 0 ? 1 : -1), 0, GetCount() - 1);
  Refresh();
  WhenSelect();
}

void RibbonTabBar::MouseLeave() {
  hot = -1;
  Refresh();
}

void RibbonTabBar::ArrowClicked() {
  if (!Active()) return;
  arrow.SetImage(arrowDown ? GUI_EX_O2010B::RTBHUP() : GUI_EX_O2010B::RTBHDOWN());
  WhenToggle();
  Refresh();
  // The flag flips after the image is chosen, so the image matches the new state: from false it
  // shows RTBHDOWN and becomes true.
  arrowDown = !arrowDown;
}

}  // namespace GUI_EX
