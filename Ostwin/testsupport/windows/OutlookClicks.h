#pragma once
// An outlook bar's row picked as a person picks it: a real press and
// release on the row's label.
#include <QPoint>

#include "MouseInput.h"
#include "OutLook.h"

namespace ORV::testing {

// The row of an outlook bar inside window, clicked.
inline void ClickOutlookRow(QWidget& window, GUI_EX::OutLook& look, int row) {
  kittest::ClickAt(window, look,
                   look.GetView().topLeft() + QPoint(40, GUI_EX::OutLook::kRowHeight * row + 16));
}

}  // namespace ORV::testing
