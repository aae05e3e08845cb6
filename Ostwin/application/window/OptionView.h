#pragma once
// ORV::OptionView: the small settings dialog of the application menu's
// "Options": a tool window kept on top with a list of the setting groups
// and an "Ok" button that closes it. It holds no settings yet; choosing a
// row changes nothing. Built on the caller's stack for one run; owns its
// controls (members).
#include "ButtonEx.h"
#include "ListEx.h"
#include "TopWindowEx.h"

namespace ORV {

class OptionView : public GUI_EX::TopWindowEx {
 public:
  OptionView();

  GUI_EX::ButtonEx ok;
  GUI_EX::ListEx list;
};

}  // namespace ORV
