#pragma once
// ORV::ArgumentView: the modal "Function" dialog in which a plug-in function
// declaration is entered or changed: its name, its return type and its
// argument list (one row per argument, each "real" or "string"). "Ok" ends
// the run with 1 when the name is not empty and fits the declaration's
// one-byte length; "Cancel", Escape and the caption's close end it with
// something else. "Up" and "Down" move the selected argument.
//
// Built on the caller's stack; its controls are members in its child list.
#include "ButtonEx.h"
#include "DropListEx.h"
#include "LabelCtrl.h"
#include "PlugInDeclarations.h"
#include "SettingsTable.h"
#include "TextField.h"
#include "TopWindowEx.h"

namespace ORV {

class ArgumentView : public GUI_EX::TopWindowEx {
 public:
  enum Command : int { kOk = 0, kCancel = 1, kAdd = 11, kDelete = 12, kUp = 13, kDown = 14 };

  // Filled from the declaration (an empty one for a new function).
  explicit ArgumentView(const FunctionDeclaration& initial = {});

  void OnAction(int command);
  // What the dialog holds now.
  FunctionDeclaration Declaration() const;

  bool Key(Upp::dword key, int count) override;
  void Paint(Upp::Draw& w) override;

  GUI_EX::LabelCtrl nameLabel, typeLabel;
  TextField name;
  GUI_EX::DropListEx returnType;
  SettingsTable arguments;
  GUI_EX::ButtonEx add, remove, up, down, ok, cancel;

 private:
  void ShowButtons();
};

// Runs the dialog modally over `owner` (may be null): the declaration on
// "Ok", nothing otherwise.
std::optional<FunctionDeclaration> AskDeclaration(const FunctionDeclaration& initial, Upp::Ctrl* owner);

}  // namespace ORV
