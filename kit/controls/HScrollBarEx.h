#pragma once
// GUI_EX::HScrollBarEx: a ScrollBarEx made horizontal at construction.
#include "ScrollBarEx.h"

namespace GUI_EX {

class HScrollBarEx : public ScrollBarEx {
 public:
  HScrollBarEx() { Horz(); }
};

}  // namespace GUI_EX
