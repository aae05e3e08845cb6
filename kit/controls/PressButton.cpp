/*
 * Handles the mouse for kit press buttons. Hovering sets the hot state, and an active left press
 * captures the mouse. Release clears the press and runs Released, then Click runs only when the
 * release is inside the button.
 */
#include "PressButton.h"

namespace GUI_EX {

void PressButton::MouseEnter(QPoint, Upp::dword) {
  hot_ = true;
  Refresh();
}

void PressButton::MouseLeave() {
  hot_ = false;
  Refresh();
}

void PressButton::LeftDown(QPoint, Upp::dword) {
  if (!Active()) return;
  SetCapture();
  pressed_ = true;
  Refresh();
}

bool PressButton::Inside(QPoint p) const {
  const QSize sz = GetSize();
  return p.x() > 0 && p.x() < sz.width() && p.y() > 0 && p.y() < sz.height();
}

void PressButton::LeftUp(QPoint p, Upp::dword) {
  if (!Active() || !HasCapture()) return;
  ReleaseCapture();
  pressed_ = false;
  Released();
  Refresh();
  // Click runs last, after the repaint, so the button already draws released when its action runs.
  if (Inside(p)) Click();
}

void PressButton::CancelMode() {
  if (!HasCapture()) return;
  pressed_ = false;
  Refresh();
}

}  // namespace GUI_EX
