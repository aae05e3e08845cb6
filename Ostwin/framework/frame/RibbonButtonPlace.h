#pragma once
// How an item window puts a button into a group box of its ribbon, written
// once: the button's place in the box, its image, label and tip, and the
// command number its click sends to the window's command handler. Windows
// keep their buttons as members and describe them in a table of
// RibbonButtonPlace rows; PlaceRibbonButton sets one button up from a row
// and adds it to the box (the box's child list holds it, the window owns it).
#include <QImage>

#include <functional>

#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"

namespace ORV {

struct RibbonButtonPlace {
  // In the group box. A place 66 high is the big button (image above the
  // label, both centred), every other one the small button (image left of
  // the label).
  int x, y, cx, cy;
  const char* label;
  const char* tip;    // null or empty: none
  QImage (*image)();  // null: the label alone
  int command;        // given to the window's handler on a click
};

// Where a small button's label sits; big buttons always centre theirs.
enum class RibbonLabel { Left, Centred };

void PlaceRibbonButton(GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButton& button,
                       const RibbonButtonPlace& place, const std::function<void(int)>& action,
                       RibbonLabel label = RibbonLabel::Left);
// The toggle form: the click toggles the button, then sends the command.
void PlaceRibbonButton(GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButtonOption& button,
                       const RibbonButtonPlace& place, const std::function<void(int)>& action,
                       RibbonLabel label = RibbonLabel::Left);

}  // namespace ORV
