#pragma once
// ORV::TablePage: the settings window's table pages (Colors, Static, Game
// Setting, Version, Statistics, Language): the ribbon with "Actions" and the
// kind's own group, and the table showing the kind's rows. The data and
// rules live in the models; the page shows them and turns its buttons into
// GridAction commands; the value cells are edited in place (the Static
// page's names and values, the Game Setting and Version values, the
// languages). The Language page's table stands in a 150-pixel left
// splitter. Owns its ribbon, boxes, buttons, splitter and table (members in
// its child list or frame chain); the host is the settings window (may be
// null in tests).
#include <array>
#include <string>
#include <string_view>

#include "GameSettingsModel.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "SettingsHost.h"
#include "SettingsTable.h"
#include "SplitterFrameEx.h"
#include "StaticVariablesModel.h"
#include "VersionModel.h"

namespace ORV {

class TablePage : public Upp::Ctrl {
 public:
  // Command 7 restores the game settings; the others are the Static
  // table's (StaticVariablesModel::Command).
  static constexpr int kDefaults = 7;
  // The Language page's "Add variable": nothing is settled for it.
  static constexpr int kLanguageVariable = 20;

  TablePage();

  SettingsHost* host = nullptr;

  // Builds the page of an entry kind 0, 1, 3, 4, 5 or 6 and loads the entry
  // (kinds that store nothing ignore it). Loading never notifies the host.
  void SetKind(int kind, std::string_view entry);
  std::string StoreAsset() const;
  void GridAction(int command);

  SettingsTable& Table() { return table_; }
  GUI_EX::RibbonButton& SaveButton() { return save_; }
  GUI_EX::RibbonButton& ExitButton() { return exit_; }
  GUI_EX::SplitterFrameEx& LanguageSplitter() { return split_; }
  // The kind's own buttons in their order on the ribbon.
  GUI_EX::RibbonButton& KindButton(int i) { return kindButtons_[std::size_t(i)]; }
  StaticVariablesModel& Statics() { return statics_; }
  GameSettingsModel& Game() { return game_; }
  VersionModel& Version() { return version_; }

  // The page's own area, seen beside the Language page's table.
  void Paint(Upp::Draw& w) override;

 private:
  void ShowRows();
  void Refresh6();
  CellEdit EditOf(int row, int column) const;
  void CellEdited(int row, int column, const QString& text);
  void Modified();

  int kind_ = -1;
  GUI_EX::Ribbon ribbon_;
  GUI_EX::RibbonGroupBox actions_, kindGroup_, secondGroup_;
  GUI_EX::RibbonButton save_, exit_;
  std::array<GUI_EX::RibbonButton, 6> kindButtons_;
  GUI_EX::RibbonButton languageVariable_;
  GUI_EX::SplitterFrameEx split_;
  SettingsTable table_;
  StaticVariablesModel statics_;
  GameSettingsModel game_;
  VersionModel version_;
  std::vector<QString> languages_;
};

}  // namespace ORV
