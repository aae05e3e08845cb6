#pragma once
// What the sound, particle, animation and font windows share in their
// making: the window's size, minimum, icon and ribbon, and the ribbon's
// "Actions" group with its big "Save" and "Exit" buttons. Plain functions
// over the window's own members; nothing is kept.
#include <QImage>
#include <QString>
#include <initializer_list>
#include <string>

#include "Event.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "TopWindowEx.h"

namespace ORV {

// 640 x 480, at least 320 x 320, sizeable, the editor's window icon, the
// ribbon docked at the top with these tabs.
void SetUpMediaWindow(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon,
                      std::initializer_list<QString> tabs);

// The item's name as the title, and the close question about it.
void NameWindow(GUI_EX::TopWindowEx& window, const std::string& name);

struct SaveButton {
  GUI_EX::RibbonButton& button;
  QImage icon;
  QString tip;
  Upp::Event<> action;
};
struct ExitButton {
  GUI_EX::RibbonButton& button;
  Upp::Event<> action;
};

// The group "Actions" (104 wide): "Save" at (8, 4), a separator at x 50,
// "Exit" (the "Cancel" icon) at (54, 4), both 42 x 66.
void BuildSaveExit(GUI_EX::RibbonGroupBox& box, SaveButton save, ExitButton exit);

}  // namespace ORV
