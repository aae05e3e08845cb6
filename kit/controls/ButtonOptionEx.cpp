#include "ButtonOptionEx.h"

namespace GUI_EX {

ButtonOptionEx::ButtonOptionEx() {
  focusOnClick = true;
  label.textHAlign = label.imageHAlign = LabelEx::CENTER;
  label.textVAlign = label.imageVAlign = LabelEx::CENTER;
}

void ButtonOptionEx::LeftDown(QPoint, Upp::dword) {
  if (!Active()) return;
  SetCapture();
  pushed = !pushed;
  Refresh();
}

void ButtonOptionEx::CancelMode() {
  if (!HasCapture()) return;
  pushed = !pushed;  // the press had turned it
  Refresh();
}

void ButtonOptionEx::LeftUp(QPoint p, Upp::dword) {
  if (!Active() || !HasCapture()) return;
  ReleaseCapture();
  Refresh();
  if (Inside(p)) {
    WhenClick();
  } else {
    pushed = !pushed;
    Refresh();
  }
}

}  // namespace GUI_EX
