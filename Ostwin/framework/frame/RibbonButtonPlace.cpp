/*
 * Both overloads forward to one template over the button's style base, so plain and toggle buttons
 * go through the same steps from a RibbonButtonPlace row. The template sets the image, label, size
 * style, rectangle, tip and click handler, and then adds the button to the box.
 */
#include "RibbonButtonPlace.h"

namespace ORV {
namespace {

// Height alone picks the style: Paste's row, 66 high, becomes a big button; Cut's row, 22 high,
// stays small.
constexpr int kRibbonBigButtonHeight = 66;

// The big style reads the image and the label, so it comes after both.
template <class Base>
void PlaceRibbonButtonOfStyle(GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButtonStyle<Base>& button,
                              const RibbonButtonPlace& place, const std::function<void(int)>& action,
                              RibbonLabel label) {
  if (place.image) button.SetImage(place.image());
  button.SetLabel(QString::fromUtf8(place.label));
  // A big button ignores the label argument, so Centred only changes small buttons.
  if (place.cy == kRibbonBigButtonHeight)
    button.SetBig();
  else if (label == RibbonLabel::Centred)
    button.SetHAlign(GUI_EX::LabelEx::CENTER);
  button.SetRect(place.x, place.y, place.cx, place.cy);
  if (place.tip && *place.tip) button.Tip(QString::fromUtf8(place.tip));
  // The handler holds copies of the action and of the row's command, so neither the row nor the
  // caller's function has to outlive the button; a click calls action(command).
  button.WhenClick = [action, command = place.command] { action(command); };
  box.Add(button);
}

}  // namespace

void PlaceRibbonButton(GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButton& button,
                       const RibbonButtonPlace& place, const std::function<void(int)>& action,
                       RibbonLabel label) {
  PlaceRibbonButtonOfStyle(box, button, place, action, label);
}

void PlaceRibbonButton(GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButtonOption& button,
                       const RibbonButtonPlace& place, const std::function<void(int)>& action,
                       RibbonLabel label) {
  PlaceRibbonButtonOfStyle(box, button, place, action, label);
}

}  // namespace ORV
