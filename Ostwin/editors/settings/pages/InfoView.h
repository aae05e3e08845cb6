#pragma once
// ORV::InfoView: the "Game Info" page, a plain text editor under its own
// ribbon (Actions, Clipboard, Editing). The entry is the text itself, byte
// for byte. Owns its ribbon, group boxes, buttons and editor (members, in
// its child list); the host pointer is the settings window's, set before the
// page is shown, and may stay null in which case its calls do nothing.
#include <QString>
#include <array>
#include <string>
#include <string_view>

#include "LineEdit.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "SettingsHost.h"

namespace ORV {

class InfoView : public Upp::Ctrl {
 public:
  // Commands, as the buttons and the editor's events issue them.
  enum Command : int {
    kSave = 0,
    kExit = 1,
    kCut = 2,
    kPaste = 3,
    kCopy = 4,
    kRedo = 5,
    kUndo = 6,
    kFind = 7,
    kReplace = 8,
    kSelectAll = 9,
    kRefresh = 10,
    kChanged = 11,
  };
  // The buttons in command order 0..9.
  static constexpr int kButtonCount = 10;

  InfoView();

  SettingsHost* host = nullptr;

  // Loading the text does not notify the host.
  void SetText(std::string_view text);
  // The editor's text as bytes: what was loaded comes back byte for byte,
  // bytes that are no UTF-8 too (the editor keeps each as a character of
  // its own), and nothing but the editor's lines is kept of it.
  std::string StoreAsset() const;

  void OnAction(int command);

  GUI_EX::RibbonButton& Button(int command) { return buttons_[std::size_t(command)]; }
  GUI_EX::LineEdit& Editor() { return editor_; }

 private:
  GUI_EX::Ribbon ribbon_;
  GUI_EX::RibbonGroupBox actions_, clipboard_, editing_;
  std::array<GUI_EX::RibbonButton, kButtonCount> buttons_;
  GUI_EX::LineEdit editor_;
  bool loading_ = false;
};

}  // namespace ORV
