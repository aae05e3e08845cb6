#pragma once
// GUI_EX::CentreWindow: places a dialog's window centred over the window of
// `over`, or on the primary screen's work area when `over` is null. Keeps
// the window's size; holds nothing.
#include "Ctrl.h"

namespace GUI_EX {

void CentreWindow(Upp::Ctrl& window, const QWidget* over);

}  // namespace GUI_EX
