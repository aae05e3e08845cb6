#include "TablePage.h"

#include "FixedRows.h"

namespace ORV {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

struct ButtonPlace {
  const char* label;
  const char* tip;
  int x, y, cx, cy, command;
};

constexpr std::array<ButtonPlace, 6> kStaticButtons{{
    {"Add", "Add variable to end of list", 4, 4, 42, 66, StaticVariablesModel::kAdd},
    {"Delete", "Delete the current variable", 46, 4, 66, 22, StaticVariablesModel::kDelete},
    {"Clear", "Remove all of the variables", 46, 26, 66, 22, StaticVariablesModel::kClear},
    {"Sort", "Sort the variables", 120, 4, 66, 22, StaticVariablesModel::kSort},
    {"Move up", "Moves the variable up", 120, 26, 66, 22, StaticVariablesModel::kMoveUp},
    {"Move down", "Moves the variable down", 120, 48, 66, 22, StaticVariablesModel::kMoveDown},
}};
constexpr std::array<ButtonPlace, 3> kLanguageButtons{{
    {"Add", "Add a new language", 4, 4, 42, 66, StaticVariablesModel::kAdd},
    {"Delete", "Delete language", 46, 4, 66, 22, StaticVariablesModel::kDelete},
    {"Clear", "Remove all of the variables", 46, 28, 66, 22, StaticVariablesModel::kClear},
}};

void Place(GUI_EX::RibbonButton& b, const char* label, const char* tip, QRect r) {
  b.SetLabel(QString::fromLatin1(label));
  if (r.height() == 66) b.SetBig();
  b.SetRect(r.x(), r.y(), r.width(), r.height());
  if (*tip) b.Tip(QString::fromLatin1(tip));
}

}  // namespace

TablePage::TablePage() {
  AddFrame(ribbon_);
  ribbon_.AddTab(QStringLiteral("Home"));
  actions_.SetTitle(QStringLiteral("Actions"));
  Place(save_, "Save", "Save and exit", QRect(8, 4, 42, 66));
  save_.WhenClick = [this] {
    if (host) host->SaveAndExit();
  };
  exit_.WhenClick = [this] {
    if (host) host->CloseWindow();
  };
  Add(table_.SizePos());
  table_.WhenCursor = [this] {
    statics_.SetCurrent(table_.current);
    Refresh6();
  };
}

void TablePage::SetKind(int kind, std::string_view entry) {
  kind_ = kind;
  const bool saves = PageSaves(kind);
  actions_.width = saves ? 104 : 58;
  if (saves) {
    actions_.Add(save_).AddSeparator(50);
    Place(exit_, "Exit", "", QRect(54, 4, 42, 66));
  } else {
    Place(exit_, "Exit", "", QRect(8, 4, 42, 66));
  }
  actions_.Add(exit_);
  ribbon_.Add(0, actions_);
  auto addButtons = [this](auto& table, int firstButton) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      const ButtonPlace& k = table[i];
      GUI_EX::RibbonButton& b = kindButtons_[std::size_t(firstButton) + i];
      Place(b, k.label, k.tip, QRect(k.x, k.y, k.cx, k.cy));
      b.WhenClick = [this, c = k.command] { GridAction(c); };
      kindGroup_.Add(b);
    }
  };
  switch (kind) {
    case kOtherColors:
      table_.columns = {{"Name", {}}, {"RGB", {}}, {"Value", {}}, {"View Color", PaintColorCell}};
      break;
    case kOtherStatic:
      kindGroup_.SetTitle(QStringLiteral("Variable")).AddSeparator(116);
      kindGroup_.width = 194;
      addButtons(kStaticButtons, 0);
      table_.columns = {{"Name", {}}, {"Value", {}}};
      statics_.Load(entry);
      break;
    case kOtherGameSetting:
      kindGroup_.SetTitle(QStringLiteral("Default"));
      kindGroup_.width = 58;
      Place(kindButtons_[0], "Default", "Restore default setting", QRect(8, 4, 42, 66));
      kindButtons_[0].WhenClick = [this] { GridAction(kDefaults); };
      kindGroup_.Add(kindButtons_[0]);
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
      Place(languageVariable_, "Add", "Add variable to end of list", QRect(4, 4, 42, 66));
      secondGroup_.Add(languageVariable_);
      ribbon_.Add(0, kindGroup_);
      ribbon_.Add(0, secondGroup_);
      table_.columns = {{"Languages", {}}};
      break;
    default:
      break;
  }
  if (kind == kOtherStatic || kind == kOtherGameSetting) ribbon_.Add(0, kindGroup_);
  ShowRows();
  Refresh6();
}

void TablePage::ShowRows() {
  auto& rows = table_.rows;
  rows.clear();
  switch (kind_) {
    case kOtherColors:
      for (const ColorRow& c : kColorRows)
        rows.push_back({Q(c.name), Q(c.rgb), QString::number(c.value), QString::number(c.value)});
      break;
    case kOtherStatic:
      for (const ScriptVariable& v : statics_.Rows()) rows.push_back({Q(v.name), Q(v.value)});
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

void TablePage::Refresh6() {
  if (kind_ != kOtherStatic) return;
  const auto b = statics_.ButtonStates();
  kindButtons_[1].Enable(b.remove);
  kindButtons_[2].Enable(b.clear);
  kindButtons_[3].Enable(b.sort);
  kindButtons_[4].Enable(b.moveUp);
  kindButtons_[5].Enable(b.moveDown);
}

void TablePage::GridAction(int command) {
  if (kind_ == kOtherGameSetting && command == kDefaults) {
    game_.RestoreDefaults();
  } else if (kind_ == kOtherStatic) {
    statics_.Action(command);
    if (statics_.Modified() && host) host->SetModify(true);
  } else if (kind_ == kOtherLanguage && command != kLanguageVariable) {
    const int cur = table_.current;
    if (command == StaticVariablesModel::kAdd) languages_.push_back({});
    if (command == StaticVariablesModel::kDelete && cur >= 0) languages_.erase(languages_.begin() + cur);
    if (command == StaticVariablesModel::kClear) languages_.clear();
    table_.current = -1;
  }
  ShowRows();
  Refresh6();
}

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
