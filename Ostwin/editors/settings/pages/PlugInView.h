#pragma once
// ORV::PlugInView: the "Plug-In" page: its own ribbon (Actions, Lib,
// Function), the plug-in list on the left (150 pixels) and the selected
// plug-in's function list beside it; grey "(empty)" when no plug-in is
// selected. Data and rules are the PlugInModel's. Owns its controls (members
// in its child list); the host is the settings window and may be null; the
// "Function" dialog is reached through askDeclaration, which tests replace.
// Plug-in names are edited in place; a double click on a function opens the
// dialog on its declaration. Every change marks the host modified.
#include <array>
#include <functional>
#include <optional>

#include "PlugInModel.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "SettingsHost.h"
#include "SettingsTable.h"

namespace ORV {

class PlugInView : public Upp::Ctrl {
 public:
  static constexpr int kListWidth = 150;

  PlugInView();

  SettingsHost* host = nullptr;
  // The "Function" dialog, filled from `initial` (empty for a new one): a
  // declaration on "Ok", nothing on "Cancel".
  std::function<std::optional<FunctionDeclaration>(const FunctionDeclaration& initial)> askDeclaration;

  bool LoadAsset(std::string_view entry);
  std::string StoreAsset() const { return model_.Store(); }
  void Action(int id);

  PlugInModel& Model() { return model_; }
  SettingsTable& PlugInList() { return plugIns_; }
  SettingsTable& FunctionList() { return functions_; }
  // The buttons in ribbon order: Save, Exit, Lib Add, Delete, Clear,
  // Function Add, Delete, Clear.
  GUI_EX::RibbonButton& Button(int i) { return buttons_[std::size_t(i)]; }

  void Paint(Upp::Draw& w) override;
  void Layout() override;

 private:
  void ShowLists();
  void EditFunction(int row);
  void Notify();

  GUI_EX::Ribbon ribbon_;
  GUI_EX::RibbonGroupBox actions_, lib_, function_;
  std::array<GUI_EX::RibbonButton, 8> buttons_;
  SettingsTable plugIns_, functions_;
  PlugInModel model_;
};

}  // namespace ORV
