/*
 * Paints a ribbon group box: its frame image, stretched with 3-pixel margins, its title centred
 * near the bottom, and separator images at the stored x offsets. The hot flag selects RGBB1 over
 * RGBB0. It follows the mouse entering and leaving the box itself, and, while the box is enabled
 * and editable, any of its children.
 */
#include "RibbonGroupBox.h"

#include <climits>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

RibbonGroupBox::RibbonGroupBox() {
  VSizePos(0, 1);
  NoWantFocus();
}

RibbonGroupBox& RibbonGroupBox::SetTitle(const QString& text) {
  title = text;
  Refresh();
  return *this;
}

RibbonGroupBox& RibbonGroupBox::AddSeparator(int x) {
  separators_.push_back(x);
  Refresh();
  return *this;
}

RibbonGroupBox& RibbonGroupBox::Add(Upp::Ctrl& ctrl) {
  Ctrl::Add(ctrl);
  return *this;
}

void RibbonGroupBox::Enable(bool enable) {
  // Qt disables the whole subtree with the box and gives every child back
  // its own state when the box is enabled again.
  Ctrl::Enable(enable);
  Refresh();
}

void RibbonGroupBox::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  // An empty or negative size paints nothing.
  if (sz.width() <= 0 || sz.height() <= 0) return;
  DrawImageMargins(w, 0, 0, sz.width(), sz.height(), hot ? GUI_EX_O2010B::RGBB1() : GUI_EX_O2010B::RGBB0(),
                   3);
  const QFont font = Upp::StdFont();
  // For example, width 120 and a title 40 pixels wide give x = 60 − 20 = 40.
  const int x = sz.width() / 2 - GetTextWidth(font, title) / 2;
  w.DrawText(x, sz.height() - Upp::GetFontHeight(font) - kTitleBottom, title, font, Qt::black);
  const QImage sep = GUI_EX_O2010B::RSeparator();
  for (int sx : separators_) w.DrawImage(sx, kSeparatorTop, sep);
}

void RibbonGroupBox::MouseEnter(QPoint, Upp::dword) {
  hot = true;
  Refresh();
}

void RibbonGroupBox::MouseLeave() {
  hot = false;
  Refresh();
}

void RibbonGroupBox::ChildMouseEvent(Upp::Ctrl*, int event, QPoint, int, Upp::dword) {
  // Deliberately not passed on to the page.
  if (!IsEnabled() || !IsEditable()) return;
  const int action = event & ACTION;
  // Only enter and leave change the hot look; every other child event is dropped.
  if (action != MOUSEENTER && action != MOUSELEAVE) return;
  hot = action == MOUSEENTER;
  Refresh();
}

QSize RibbonGroupBox::GetMinSize() const {
  // An unset width stays INT_MIN in both dimensions; otherwise the height is 0, since VSizePos
  // sizes the box vertically.
  if (width == INT_MIN) return QSize(INT_MIN, INT_MIN);
  return QSize(width, 0);
}

}  // namespace GUI_EX
