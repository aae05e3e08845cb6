#pragma once
// GUI_EX::RibbonButtonOption: the toggle button of ribbon group boxes, a
// ButtonOptionEx (a press flips its on state) in the ribbon look. Held by
// value by its window; stored as one byte, its on state.
#include "ButtonOptionEx.h"
#include "RibbonButtonStyle.h"

namespace GUI_EX {

class RibbonButtonOption : public RibbonButtonStyle<ButtonOptionEx> {};

}  // namespace GUI_EX
