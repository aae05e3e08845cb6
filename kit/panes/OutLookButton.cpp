/*
 * Draws one tool-strip button as a centred label over BB0 or BB1 from the skin, the image chosen
 * from three flags. MouseMove sets hot, LeftDown sets pressed and fires WhenPush, and LeftUp
 * toggles selected, clears pressed and fires WhenRelease. MouseLeave clears hot, and every other
 * handler does nothing while Active() is false.
 */
#include "OutLookButton.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

OutLookButton::OutLookButton() {
  NoWantFocus();
  label.textHAlign = label.imageHAlign = LabelEx::CENTER;
  label.textVAlign = label.imageVAlign = LabelEx::CENTER;
}

void OutLookButton::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  QImage back;
  if (selected)
    back = hot ? GUI_EX_O2010B::BB1() : GUI_EX_O2010B::BB0();
  else if (pressed || hot)
    back = GUI_EX_O2010B::BB0();
  if (!back.isNull()) DrawImageMargins(w, 0, 0, sz.width(), sz.height(), back, 2);
  label.Paint(w, QRect(QPoint(0, 0), sz));
}

void OutLookButton::MouseMove(QPoint, Upp::dword) {
  if (!Active() || hot) return;
  hot = true;
  Refresh();
}

void OutLookButton::LeftDown(QPoint, Upp::dword) {
  if (!Active()) return;
  pressed = true;
  WhenPush();
  Refresh();
}

void OutLookButton::LeftUp(QPoint, Upp::dword) {
  if (!Active()) return;
  // Each release flips the state, so a second click deselects.
  selected = !selected;
  pressed = false;
  WhenRelease();
  Refresh();
}

void OutLookButton::MouseLeave() {
  hot = false;
  Refresh();
}

}  // namespace GUI_EX
