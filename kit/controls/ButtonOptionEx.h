#pragma once
// GUI_EX::ButtonOptionEx: the kit's toggle button, a ButtonEx whose `pushed`
// is its persistent on state: a press flips it, a release outside flips it
// back. Stored as one byte (ButtonEx::Serialize). Held by value by its window.
#include "ButtonEx.h"

namespace GUI_EX {

class ButtonOptionEx : public ButtonEx {
 public:
  ButtonOptionEx();

  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void CancelMode() override;
};

}  // namespace GUI_EX
