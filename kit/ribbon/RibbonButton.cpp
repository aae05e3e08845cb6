/*
 * Starts a ribbon button unpushed and requests a repaint.
 */
#include "RibbonButton.h"

namespace GUI_EX {

RibbonButton::RibbonButton() {
  pushed = false;
  Refresh();
}

}  // namespace GUI_EX
