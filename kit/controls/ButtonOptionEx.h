#pragma once
// GUI_EX::ButtonOptionEx: the kit's toggle button, a ButtonEx whose `pushed`
// is its on state. A press shows the state it would turn to, a click turns
// it, a press that ends outside or is interrupted leaves it. A click does
// not take the focus. Stored as one byte (ButtonEx::Serialize). Held by
// value by its window.
#include "ButtonEx.h"

namespace GUI_EX {

class ButtonOptionEx : public ButtonEx {
 public:
  ButtonOptionEx();

  bool ShowsPushed() const override { return pushed != IsPressed(); }

 protected:
  void Click() override;
};

}  // namespace GUI_EX
