#pragma once
// GUI_EX::VScrollBarEx: a ScrollBarEx left vertical.
#include "ScrollBarEx.h"

namespace GUI_EX {

class VScrollBarEx : public ScrollBarEx {
 public:
  VScrollBarEx() { Vert(); }
};

}  // namespace GUI_EX
