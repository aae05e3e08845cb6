/*
 * Lines the added controls up from the left by their minimum widths and paints the page background
 * from a skin image. It hands the mouse wheel to the tab strip when one is set, both the wheel
 * over the page itself and the wheel over its children.
 */
#include "RibbonPanel.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "RibbonTabBar.h"

namespace GUI_EX {

RibbonPanel::RibbonPanel() {
  side = TOP;
  size = 0;
  margin = 0;
}

// The width is read before the control is added. nextX grows by it, so boxes of 158 and 262 sit at
// 0 and 158 and leave nextX at 420.
void RibbonPanel::Add(Upp::Ctrl& ctrl) {
  const int w = ctrl.GetMinSize().width();
  Ctrl::Add(ctrl);
  ctrl.SetRectX(nextX, w);
  nextX += w;
}

void RibbonPanel::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  if (sz.width() <= 0 || sz.height() <= 0) return;
  DrawImageMargins(w, 0, 0, sz.width(), sz.height(), GUI_EX_O2010B::item193(), 2);
}

void RibbonPanel::MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) {
  if (tabBar) tabBar->MouseWheel(p, zdelta, keyflags);
}

void RibbonPanel::ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) {
  // A wheel over a child goes to the tab strip first, and the base class still gets the event
  // afterwards.
  if ((event & ACTION) == MOUSEWHEEL) MouseWheel(p, zdelta, keyflags);
  Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

}  // namespace GUI_EX
