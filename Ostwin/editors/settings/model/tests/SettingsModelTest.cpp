// The Static, Game Setting and Version pages' rules without widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSettingsModel.h"
#include "FixedRows.h"
#include "StaticVariablesModel.h"
#include "VersionModel.h"
#include "savedformats/StaticVariables.h"

namespace ORV {
namespace {

using SV = StaticVariablesModel;

std::vector<std::string> Names(const SV& m) {
  std::vector<std::string> out;
  for (const auto& r : m.Rows()) out.push_back(r.name);
  return out;
}

// Gives every name the value "0". The Load must succeed, and SetCurrent turns an out-of-range
// current row into -1.
SV Loaded(std::vector<std::string> names, int current) {
  std::vector<ScriptVariable> vars;
  for (auto& n : names) vars.push_back({n, "0"});
  SV m;
  EXPECT_TRUE(m.Load(WriteStaticVariables(vars)));
  m.SetCurrent(current);
  return m;
}

// Every case starts from c, b, a. A move swaps with the neighbour and the current row follows it.
// Refused moves (top up, bottom down, or no current row), refresh and unknown commands leave the
// rows, the current row and the flag as they were. Deleting keeps the current index or takes the
// new last row.
TEST(StaticVariables, CommandsOnThreeRows) {
  struct Case {
    int command;
    int current;
    std::vector<std::string> names;
    int currentAfter;
    bool modified;
  } cases[] = {
      {SV::kSort, 0, {"a", "b", "c"}, 0, true},
      {SV::kMoveUp, 1, {"b", "c", "a"}, 0, true},  // row 1 may move up
      {SV::kMoveUp, 0, {"c", "b", "a"}, 0, false},
      {SV::kMoveUp, 2, {"c", "a", "b"}, 1, true},
      {SV::kMoveDown, 0, {"b", "c", "a"}, 1, true},
      {SV::kMoveDown, 2, {"c", "b", "a"}, 2, false},
      {SV::kMoveDown, -1, {"c", "b", "a"}, -1, false},
      {SV::kAdd, 0, {"c", "b", "a", ""}, 3, true},
      {SV::kDelete, 2, {"c", "b"}, 1, true},
      {SV::kDelete, 0, {"b", "a"}, 0, true},
      {SV::kDelete, -1, {"c", "b", "a"}, -1, false},
      {SV::kClear, 1, {}, -1, true},
      {SV::kRefresh, 1, {"c", "b", "a"}, 1, false},
      {42, 1, {"c", "b", "a"}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " at " << c.current);
    SV m = Loaded({"c", "b", "a"}, c.current);
    EXPECT_FALSE(m.Modified());
    m.Action(c.command);
    EXPECT_EQ(Names(m), c.names);
    EXPECT_EQ(m.Current(), c.currentAfter);
    EXPECT_EQ(m.Modified(), c.modified);
  }
}

// With one row and none current, clear and sort are on but delete and the moves are off. Up needs
// a row above the current one, and down needs a row below.
TEST(StaticVariables, ButtonsFollowRowsAndCurrentRow) {
  struct Case {
    int rows, current;
    SV::Buttons buttons;  // delete, clear, sort, up, down
  } cases[] = {
      {0, -1, {false, false, false, false, false}}, {1, -1, {false, true, true, false, false}},
      {1, 0, {true, true, true, false, false}},     {3, 0, {true, true, true, false, true}},
      {3, 1, {true, true, true, true, true}},       {3, 2, {true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows at " << c.current);
    // All rows share the name "v", since only the count matters here.
    SV m = Loaded(std::vector<std::string>(std::size_t(c.rows), "v"), c.current);
    EXPECT_EQ(m.ButtonStates(), c.buttons);
  }
}

// Every text is kept as typed, a name the script cannot declare too (a
// keyword, a leading digit, a name taken, a space): the script's compile
// error at Run names the variable.
TEST(StaticVariables, CellEditsMarkModifiedAndKeepTheTextAsTyped) {
  SV m = Loaded({"speed", "lives"}, 0);
  struct Case {
    int row, column;
    std::string text;
  } cases[] = {
      {0, 1, "10"},    {0, 0, "speed2"}, {0, 0, "while"},     {0, 0, "2fast"}, {0, 0, "lives"},
      {0, 0, "width"}, {0, 0, "my var"}, {0, 0, "draw_text"}, {0, 0, ""},      {0, 0, "a_b_c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m.ClearModified();
    // Each text differs from the cell's previous text, so every edit counts as a change.
    m.SetCell(c.row, c.column, c.text);
    EXPECT_TRUE(m.Modified());
    EXPECT_EQ(c.column == 0 ? m.Rows()[0].name : m.Rows()[0].value, c.text);
  }
  m.ClearModified();
  m.SetCell(0, 0, "a_b_c");
  EXPECT_FALSE(m.Modified()) << "the same text again changes nothing";
  // Row 5 is out of range and is ignored.
  m.SetCell(5, 0, "x");
  EXPECT_FALSE(m.Modified());
}

TEST(StaticVariables, DamagedEntryGivesEmptyTable) {
  SV m = Loaded({"a"}, 0);
  // A damaged entry replaces the earlier row with what was readable before the damage, which the
  // test expects to be nothing. It also clears the current row.
  EXPECT_FALSE(m.Load(std::string("\x05\x00\x00\x00\x01", 5)));
  EXPECT_TRUE(m.Rows().empty());
  EXPECT_EQ(m.Current(), -1);
}

TEST(GameSettings, ValuesStayWithinWhatThePlayerAccepts) {
  using G = GameSettingsModel;
  struct Case {
    G::Row row;
    int value, kept;
  } cases[] = {
      {G::kFps, 0, 1},          {G::kFps, -5, 1},        {G::kFps, 1000, 1000},   {G::kFps, 1001, 1000},
      {G::kWidth, 0, 1},        {G::kWidth, 4048, 4048}, {G::kWidth, 4049, 4048}, {G::kHeight, -1, 1},
      {G::kHeight, 9999, 4048}, {G::kHeight, 200, 200},
  };
  // FPS is expected to stay within 1..1000, and width and height within 1..4048. SetNumber returns
  // the value it kept, so 1001 fps keeps 1000 and -5 keeps 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " = " << c.value);
    G m;
    ASSERT_TRUE(m.Load(WriteGameSettings({})));
    EXPECT_EQ(m.SetNumber(c.row, c.value), c.kept);
    const auto& s = m.Settings();
    // Reads back the field named by the row, so the stored value must match the returned one.
    EXPECT_EQ(c.row == G::kWidth ? s.width : c.row == G::kHeight ? s.height : s.maxFps, c.kept);
  }
}

TEST(GameSettings, TitleIsNeverEmptyAndStoredAsTyped) {
  GameSettingsModel m;
  ASSERT_TRUE(m.Load(WriteGameSettings({})));
  // An empty title and a 256-byte title are refused, leaving the default title and the flag
  // untouched.
  EXPECT_FALSE(m.SetTitle(""));
  EXPECT_FALSE(m.SetTitle(std::string(256, 'x')));
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.Settings().title, "Orvane");
  // Quotes, a backslash and UTF-8 bytes must come back unchanged from the stored entry.
  const std::string typed = "Say \"hi\"\\ \xC3\xA9";
  EXPECT_TRUE(m.SetTitle(typed));
  EXPECT_TRUE(m.Modified());
  EXPECT_EQ(ReadGameSettings(m.Store())->title, typed);
}

TEST(GameSettings, LoadingBringsStoredValuesIntoRangeAndDefaultIsNoChange) {
  GameSettingsModel m;
  // Out-of-range stored values are brought into range on load without marking the model modified.
  // The empty title becomes the default, 0 becomes 1, and 100000 becomes 4048.
  EXPECT_TRUE(m.Load(WriteGameSettings({"", 0, 100000, 0})));
  EXPECT_EQ(m.Settings().title, "Orvane");
  EXPECT_EQ(m.Settings().width, 1);
  EXPECT_EQ(m.Settings().height, 4048);
  EXPECT_EQ(m.Settings().maxFps, 1);
  EXPECT_FALSE(m.Modified());
  // An empty entry fails to load but still leaves the default settings.
  EXPECT_FALSE(m.Load(""));
  EXPECT_EQ(m.Store(), WriteGameSettings({}));
  m.SetNumber(GameSettingsModel::kFps, 60);
  m.ClearModified();
  // Restoring defaults sets maxFps back to 30 and, per these expectations, does not mark the model
  // modified.
  m.RestoreDefaults();
  EXPECT_FALSE(m.Modified());
  EXPECT_EQ(m.Settings().maxFps, 30);
}

TEST(Version, CellsAreTypedPerRow) {
  VersionModel m;
  ASSERT_TRUE(m.Load(""));
  std::vector<std::string> cells;
  for (int r = 0; r < VersionModel::kRowCount; ++r) cells.push_back(m.Cell(r));
  EXPECT_EQ(cells, (std::vector<std::string>{"1", "0", "0", "0", "", "", "", "", "", "100"}));
  struct Case {
    int row;
    std::string text;
    bool taken;
  } cases[] = {{0, "7", true},          {0, "-1", false}, {0, "x", false},   {0, "", false},
               {9, "2147483647", true}, {9, "3e", false}, {4, "ACME", true}, {8, "", true},
               {10, "1", false},        {-1, "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.text);
    const std::string before = m.Store();
    m.ClearModified();
    // Out-of-range rows and empty, negative or non-numeric text are refused and leave the entry
    // unchanged. 2147483647 is the largest number accepted.
    EXPECT_EQ(m.SetCell(c.row, c.text), c.taken);
    if (c.taken)
      EXPECT_EQ(m.Cell(c.row), c.text);
    else
      EXPECT_EQ(m.Store(), before);
    // The model counts as modified only when the stored bytes changed. Row 8 set to "" matches its
    // default, so it is taken but not modified.
    EXPECT_EQ(m.Modified(), c.taken && m.Store() != before);
  }
  EXPECT_EQ(m.Info().major, 7u);
  EXPECT_EQ(m.Info().texts[0], "ACME");
}

TEST(FixedRows, ColorsTableHoldsElevenRowsWhoseTextMatchesTheValue) {
  ASSERT_EQ(kColorRows.size(), 11u);
  for (const ColorRow& r : kColorRows) {
    SCOPED_TRACE(r.name);
    unsigned red = 0, green = 0, blue = 0;
    // Each row's rgb text holds three decimal numbers separated by a comma and a space.
    ASSERT_EQ(std::sscanf(std::string(r.rgb).c_str(), "%u, %u, %u", &red, &green, &blue), 3);
    // The value packs them as red<<16 | green<<8 | blue, so 255, 128, 0 gives 0xFF8000.
    EXPECT_EQ(r.value, (red << 16) | (green << 8) | blue);
  }
  // The colors and statistics pages do not save, while the language page does.
  EXPECT_FALSE(PageSaves(kOtherColors));
  EXPECT_FALSE(PageSaves(kOtherStatistics));
  EXPECT_TRUE(PageSaves(kOtherLanguage));
}

}  // namespace
}  // namespace ORV
