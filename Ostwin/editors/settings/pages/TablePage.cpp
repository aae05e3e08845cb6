/*
 * Shows one settings table page whose kind, chosen by SetKind, decides the ribbon groups, the
 * table's columns and which model feeds the rows. Until SetKind runs, kind_ is -1, so every switch
 * below falls to its default and the page shows and stores nothing. Data flows one way: the models
 * hold the values, ShowRows rebuilds the table's rows from them, and the table's callbacks send
 * edits and cursor moves back through EditOf, CellEdited and the StaticVariablesModel. Ribbon
 * clicks arrive at GridAction, and Refresh6 then sets which buttons are enabled. The host is told
 * of a change only when a model reports itself modified, or when the Language list changes.
 */
#include "TablePage.h"

#include <climits>

#include "ColorGridDisplay.h"
#include "Draw.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "FixedRows.h"

namespace ORV {
namespace {

// Passes the explicit length, so the view needs no terminating null and may hold embedded nulls.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// addButtons places these in order into kindButtons_[0..5], so in Refresh6 index 1 is Delete, 2
// Clear, 3 Sort, 4 Move up and 5 Move down.
constexpr std::array<RibbonButtonPlace, 6> kStaticButtons{{
    {4, 4, 42, 66, "Add", "Add variable to end of list", &EditorImg::plus, StaticVariablesModel::kAdd},
    {46, 4, 66, 22, "Delete", "Delete the current variable", &EditorImg::minus,
     StaticVariablesModel::kDelete},
    {46, 26, 66, 22, "Clear", "Remove all of the variables", &EditorImg::Clear, StaticVariablesModel::kClear},
    {120, 4, 66, 22, "Sort", "Sort the variables", nullptr, StaticVariablesModel::kSort},
    {120, 26, 66, 22, "Move up", "Moves the variable up", nullptr, StaticVariablesModel::kMoveUp},
    {120, 48, 66, 22, "Move down", "Moves the variable down", nullptr, StaticVariablesModel::kMoveDown},
}};
// Placed into kindButtons_[0..2], reusing StaticVariablesModel's command numbers, which
// GridAction's Language branch compares against.
constexpr std::array<RibbonButtonPlace, 3> kLanguageButtons{{
    {4, 4, 42, 66, "Add", "Add a new language", &EditorImg::plus, StaticVariablesModel::kAdd},
    {46, 4, 66, 22, "Delete", "Delete language", &EditorImg::minus, StaticVariablesModel::kDelete},
    {46, 28, 66, 22, "Clear", "Remove all of the variables", &EditorImg::Clear, StaticVariablesModel::kClear},
}};
// Save and Exit answer the host rather than the table.
constexpr RibbonButtonPlace kTableSave{8, 4, 42, 66, "Save", "Save and exit", &EditorImg::SaveObject, 0};
// With Save at x 8 and 42 wide, Exit sits at 54; when the kind saves nothing it takes Save's slot
// at 8 instead, matching the narrower 58-wide Actions group.
constexpr RibbonButtonPlace kTableExitBesideSave{54, 4, 42, 66, "Exit", "", &EditorImg::Cancel, 0};
constexpr RibbonButtonPlace kTableExitAlone{8, 4, 42, 66, "Exit", "", &EditorImg::Cancel, 0};

// The Language page's table beside the empty client area.
constexpr int kLanguageListWidth = 150;

}  // namespace

// Wires the table to the page: EditOf picks each cell's editor, CellEdited receives the committed
// text, and a cursor move is passed to the Static model before the button states are refreshed.
TablePage::TablePage() {
  AddFrame(ribbon_);
  ribbon_.AddTab(QStringLiteral("Home"));
  actions_.SetTitle(QStringLiteral("Actions"));
  table_.editOf = [this](int row, int column) { return EditOf(row, column); };
  table_.WhenEdit = [this](int row, int column, const QString& text) { CellEdited(row, column, text); };
  table_.WhenCursor = [this] {
    statics_.SetCurrent(table_.current);
    Refresh6();
  };
}

// Builds the Actions group first, then the kind's own group, columns and model load; ShowRows and
// Refresh6 run last so the first view already matches the loaded entry.
void TablePage::SetKind(int kind, std::string_view entry) {
  kind_ = kind;
  const bool saves = PageSaves(kind);
  actions_.width = saves ? 104 : 58;
  if (saves) {
    PlaceRibbonButton(actions_, save_, kTableSave, [this](int) {
      if (host) host->SaveAndExit();
    });
    actions_.AddSeparator(50);
  }
  PlaceRibbonButton(actions_, exit_, saves ? kTableExitBesideSave : kTableExitAlone, [this](int) {
    if (host) host->CloseWindow();
  });
  ribbon_.Add(0, actions_);
  // Each click reaches GridAction with the command of the button clicked, as given by
  // PlaceRibbonButton's callback argument.
  auto addButtons = [this](auto& table, int firstButton) {
    for (std::size_t i = 0; i < table.size(); ++i)
      PlaceRibbonButton(kindGroup_, kindButtons_[std::size_t(firstButton) + i], table[i],
                        [this](int c) { GridAction(c); });
  };
  switch (kind) {
    case kOtherColors:
      table_.columns = {{"Name", {}}, {"RGB", {}}, {"Value", {}}, {"View Color", ColorGridDisplay()}};
      break;
    case kOtherStatic:
      // The separator at 116 falls between the Add/Delete/Clear columns (ending at 46+66 = 112)
      // and the Sort/Move column starting at 120.
      kindGroup_.SetTitle(QStringLiteral("Variable")).AddSeparator(116);
      kindGroup_.width = 194;
      addButtons(kStaticButtons, 0);
      table_.columns = {{"Name", {}}, {"Value", {}}};
      statics_.Load(entry);
      break;
    case kOtherGameSetting:
      kindGroup_.SetTitle(QStringLiteral("Default"));
      kindGroup_.width = 58;
      // Uses kDefaults (7) as its command, which GridAction routes to RestoreDefaults.
      PlaceRibbonButton(kindGroup_, kindButtons_[0],
                        {8, 4, 42, 66, "Default", "Restore default setting", &EditorImg::Cancel, kDefaults},
                        [this](int c) { GridAction(c); });
      table_.columns = {{"Property", {}}, {"Value", {}}};
      game_.Load(entry);
      break;
    case kOtherVersion:
      table_.columns = {{"Property", {}}, {"Value", {}}};
      version_.Load(entry);
      break;
    case kOtherStatistics:
      table_.columns = {{"Name", {}}, {"Value", {}}};
      break;
    case kOtherLanguage:
      kindGroup_.SetTitle(QStringLiteral("Language"));
      kindGroup_.width = 116;
      addButtons(kLanguageButtons, 0);
      secondGroup_.SetTitle(QStringLiteral("Variable"));
      secondGroup_.width = 116;
      PlaceRibbonButton(
          secondGroup_, languageVariable_,
          {4, 4, 42, 66, "Add", "Add variable to end of list", &EditorImg::plus, kLanguageVariable},
          [this](int c) { GridAction(c); });
      // Language adds both of its groups here; Static and Game Setting add kindGroup_ after the
      // switch, and Colors, Version and Statistics show only Actions.
      ribbon_.Add(0, kindGroup_);
      ribbon_.Add(0, secondGroup_);
      table_.columns = {{"Languages", {}}};
      break;
    default:
      break;
  }
  if (kind == kOtherStatic || kind == kOtherGameSetting) ribbon_.Add(0, kindGroup_);
  // The Language table stands in a 150-pixel left frame, and the rest of the page is the grey area
  // drawn by Paint; every other kind's table fills the whole page.
  if (kind == kOtherLanguage)
    AddFrame(split_.Left(table_, kLanguageListWidth));
  else
    Add(table_.SizePos());
  ShowRows();
  Refresh6();
}

// Fills the whole page with grey 231, 231, 231 (#e7e7e7), seen wherever no child covers it.
void TablePage::Paint(Upp::Draw& w) { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(231, 231, 231)); }

// Clears and rebuilds every row on each call, so any change in a model shows only after this runs.
void TablePage::ShowRows() {
  auto& rows = table_.rows;
  rows.clear();
  switch (kind_) {
    case kOtherColors:
      // The value appears twice, once as the Value text and once for the View Color column, which
      // ColorGridDisplay draws.
      for (const ColorRow& c : kColorRows)
        rows.push_back({Q(c.name), Q(c.rgb), QString::number(c.value), QString::number(c.value)});
      break;
    case kOtherStatic:
      for (const ScriptVariable& v : statics_.Rows()) rows.push_back({Q(v.name), Q(v.value)});
      // The rebuild keeps the Static model's current row as the table cursor.
      table_.current = statics_.Current();
      break;
    case kOtherGameSetting: {
      const GameSettings& s = game_.Settings();
      rows = {{"Title", Q(s.title)},
              {"Width", QString::number(s.width)},
              {"Height", QString::number(s.height)},
              {"Fps", QString::number(s.maxFps)}};
      break;
    }
    case kOtherVersion:
      for (int r = 0; r < VersionModel::kRowCount; ++r)
        rows.push_back({Q(VersionModel::kRowNames[std::size_t(r)]), Q(version_.Cell(r))});
      break;
    case kOtherStatistics:
      for (const auto& r : kStatisticsRows) rows.push_back({Q(r[0]), Q(r[1])});
      break;
    case kOtherLanguage:
      for (const QString& l : languages_) rows.push_back({l});
      break;
    default:
      break;
  }
  table_.Refresh();
}

// Cells left at the default CellEdit, such as every Colors or Statistics cell and every Property
// column, get the default edit kind. Static and Language cells are edited as text in every column.
CellEdit TablePage::EditOf(int row, int column) const {
  CellEdit how;
  switch (kind_) {
    case kOtherStatic:
    case kOtherLanguage:
      how.kind = CellEdit::kText;
      break;
    case kOtherGameSetting:
      if (column != 1) break;
      if (row == GameSettingsModel::kTitle) {
        how.kind = CellEdit::kText;
        // The title is text limited to kTitleMax characters; every other row is a number whose
        // limits depend on the row, for example the Fps row uses kFpsMin..kFpsMax while Width and
        // Height share kSizeMin..kSizeMax.
        how.maxChars = int(GameSettingsModel::kTitleMax);
      } else {
        how.kind = CellEdit::kNumber;
        how.min = row == GameSettingsModel::kFps ? GameSettingsModel::kFpsMin : GameSettingsModel::kSizeMin;
        how.max = row == GameSettingsModel::kFps ? GameSettingsModel::kFpsMax : GameSettingsModel::kSizeMax;
      }
      break;
    case kOtherVersion:
      if (column != 1) break;
      how.kind = VersionModel::IsNumberRow(row) ? CellEdit::kNumber : CellEdit::kText;
      how.max = INT_MAX;
      break;
    default:
      break;
  }
  return how;
}

// Each branch hands the text to its model, tells the host only if the model reports a change, and
// then rebuilds the rows so the table shows what the model kept.
void TablePage::CellEdited(int row, int column, const QString& text) {
  const std::string bytes = text.toUtf8().toStdString();
  switch (kind_) {
    case kOtherStatic:
      statics_.SetCell(row, column, bytes);
      if (statics_.Modified()) Modified();
      break;
    case kOtherGameSetting:
      if (row == GameSettingsModel::kTitle) {
        game_.SetTitle(bytes);
      } else {
        bool ok = false;
        // Surrounding spaces are trimmed before parsing, so " 60 " sets 60, while text that does
        // not parse, such as "6x", leaves the setting unchanged.
        const int v = text.trimmed().toInt(&ok);
        if (ok) game_.SetNumber(GameSettingsModel::Row(row), v);
      }
      if (game_.Modified()) Modified();
      break;
    case kOtherVersion:
      version_.SetCell(row, text.trimmed().toStdString());
      if (version_.Modified()) Modified();
      break;
    case kOtherLanguage:
      // A row outside the list is ignored; an edit within it marks the window modified even if the
      // text is unchanged.
      if (row >= 0 && row < int(languages_.size())) {
        languages_[std::size_t(row)] = text;
        Modified();
      }
      break;
    default:
      break;
  }
  ShowRows();
}

// Tolerates a null host, leaving only the model's own state changed.
void TablePage::Modified() {
  if (host) host->SetModify(true);
}

// Only the Language and Static kinds have buttons whose state varies; Add (index 0) is never
// disabled here. On the Language page, Delete needs a current row in a non-empty list, and Clear
// needs only a non-empty list.
void TablePage::Refresh6() {
  if (kind_ == kOtherLanguage) {
    // Like the Static page: nothing to delete or clear in an empty list.
    const bool rows = !languages_.empty();
    kindButtons_[1].Enable(rows && table_.current >= 0);
    kindButtons_[2].Enable(rows);
    return;
  }
  if (kind_ != kOtherStatic) return;
  const auto b = statics_.ButtonStates();
  kindButtons_[1].Enable(b.remove);
  kindButtons_[2].Enable(b.clear);
  kindButtons_[3].Enable(b.sort);
  kindButtons_[4].Enable(b.moveUp);
  kindButtons_[5].Enable(b.moveDown);
}

void TablePage::GridAction(int command) {
  // Ends any in-place edit before the command changes or reorders the rows it belongs to.
  table_.EndEdit(true);
  if (kind_ == kOtherGameSetting && command == kDefaults) {
    game_.RestoreDefaults();
  } else if (kind_ == kOtherStatic) {
    statics_.Action(command);
    if (statics_.Modified()) Modified();
  } else if (kind_ == kOtherLanguage && command != kLanguageVariable) {
    // Add appends an empty language, and Delete removes the current row only when there is one.
    // Every command clears the cursor, so Delete stays disabled until a row is picked again.
    const int cur = table_.current;
    if (command == StaticVariablesModel::kAdd) languages_.push_back({});
    if (command == StaticVariablesModel::kDelete && cur >= 0) languages_.erase(languages_.begin() + cur);
    if (command == StaticVariablesModel::kClear) languages_.clear();
    table_.current = -1;
    if (command >= StaticVariablesModel::kSort && command <= StaticVariablesModel::kClear) Modified();
  }
  ShowRows();
  Refresh6();
}

// Colors, Statistics and Language return an empty string.
std::string TablePage::StoreAsset() const {
  switch (kind_) {
    case kOtherStatic:
      return statics_.Store();
    case kOtherGameSetting:
      return game_.Store();
    case kOtherVersion:
      return version_.Store();
    default:
      return {};
  }
}

}  // namespace ORV
