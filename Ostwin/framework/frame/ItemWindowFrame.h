#pragma once
// What every item window repeats in its making, written once: the window's
// size, minimum, icon and ribbon, the item's name as its title with the
// close question about it, and the ribbon's "Actions" group with its big
// "Save" and "Exit" buttons. Plain functions over the window's own members;
// nothing is kept.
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

// 640 x 480, at least 320 x 320, sizeable, with the icon (the editor's
// window icon unless the window has its own).
void FrameItemWindow(GUI_EX::TopWindowEx& window);
void FrameItemWindow(GUI_EX::TopWindowEx& window, const QImage& icon);

// FrameItemWindow, then the ribbon docked at the top with these tabs.
void SetUpItemWindow(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon,
                     std::initializer_list<QString> tabs);

// The question the window asks before it closes with unsaved changes to the
// item of this name.
void AskBeforeClosing(GUI_EX::TopWindowEx& window, const QString& name);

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
// "Exit" at (54, 4), both big, 42 x 66; "Exit" shows the editor's "Cancel"
// icon unless the window has its own. The caller adds the group to its
// ribbon.
void BuildSaveExit(GUI_EX::RibbonGroupBox& box, SaveButton save, ExitButton exit,
                   const QImage& exitIcon = {});

}  // namespace ORV
