#pragma once
// GUI_EX::RibbonButton: the push button of ribbon group boxes, a ButtonEx in
// the ribbon look (RibbonButtonStyle.h), small by default, big after SetBig.
// Held by value by its window; stored as the base button's one byte.
#include "ButtonEx.h"
#include "RibbonButtonStyle.h"

namespace GUI_EX {

class RibbonButton : public RibbonButtonStyle<ButtonEx> {};

}  // namespace GUI_EX
