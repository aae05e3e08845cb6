/*
 * A click flips `pushed` before WhenClick runs, so the handler sees the new state.
 */
#include "ButtonOptionEx.h"

namespace GUI_EX {

ButtonOptionEx::ButtonOptionEx() {
  focusOnClick = false;
  label.textHAlign = label.imageHAlign = LabelEx::CENTER;
  label.textVAlign = label.imageVAlign = LabelEx::CENTER;
}

void ButtonOptionEx::Click() {
  pushed = !pushed;
  Refresh();
  WhenClick();
}

}  // namespace GUI_EX
