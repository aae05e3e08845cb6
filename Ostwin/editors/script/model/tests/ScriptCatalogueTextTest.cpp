// What the script pane derives from the catalogue, as tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ScriptCatalogueText.h"

namespace {

using namespace ORV;

TEST(ScriptCatalogueText, WordsLabelsAndCaret) {
  struct Case {
    ScriptApiGroup group;
    ScriptApiFunction fn;
    const char *word, *label, *inserted;
    int pos, caret;
  };
  const Case cases[] = {
      {{"sprite", {}},
       {"draw", {"id", "x", "y"}},
       "sprite_draw",
       "sprite_draw(id, x, y)",
       "sprite_draw()",
       0,
       12},
      // An 8-character call word with two arguments at 10: 10 characters in,
      // the caret between the parentheses at 19; without arguments at 20.
      {{"math", {}}, {"pow", {"x", "y"}}, "math_pow", "math_pow(x, y)", "math_pow()", 10, 19},
      {{"game", {}}, {"exit", {}}, "game_exit", "game_exit()", "game_exit()", 10, 21},
      {{"time", {}}, {"day", {}}, "time_day", "time_day()", "time_day()", 10, 20},
      // No function name: the bare group name.
      {{"fps", {}}, {"", {}}, "fps", "fps()", "fps()", 3, 8},
      {{"strlen", {}}, {"", {"s"}}, "strlen", "strlen(s)", "strlen()", 0, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallWord(c.group, c.fn), c.word);
    EXPECT_EQ(ToolLabel(c.group, c.fn), c.label);
    EXPECT_EQ(InsertedCall(c.group, c.fn), c.inserted);
    EXPECT_EQ(CaretAfterInsert(c.group, c.fn, c.pos), c.caret) << c.word;
  }
}

TEST(ScriptCatalogueText, StatusText) {
  EXPECT_EQ(CaretStatusText(3, 8, false), "Line: 3, Column: 8 INS");
  EXPECT_EQ(CaretStatusText(1, 0, true), "Line: 1, Column: 0 OVR");
}

TEST(ScriptCatalogueText, CompletionPlace) {
  const QRect work(0, 0, 1000, 700);
  struct Case {
    const char* what;
    QPoint caret;
    int widest, rows;
    QRect expected;
  };
  const Case cases[] = {
      {"under the line", {100, 200}, 120, 4 * 32, {100, 216, 120, 128 + 14 + 8}},
      {"ten rows: capped at 300, 16 wider", {100, 200}, 120, 10 * 32, {100, 216, 136, 300 + 14 + 8}},
      {"pulled left at the right edge", {950, 200}, 120, 4 * 32, {880, 216, 120, 150}},
      {"above the line near the bottom", {100, 600}, 120, 4 * 32, {100, 450, 120, 150}},
      {"no wider than the work area less 100", {0, 0}, 5000, 32, {0, 16, 900, 54}},
  };
  for (const Case& c : cases) {
    CompletionPlace p;
    p.work = work;
    p.caretScreen = c.caret;
    p.lineHeight = 16;
    p.widestEntry = c.widest;
    p.rowsHeight = c.rows;
    p.fontHeight = 14;
    EXPECT_EQ(CompletionRect(p), c.expected) << c.what;
  }
}

}  // namespace

namespace {

// The catalogue that ships in "class.bin": every call word the pane builds
// from it is a name scripts can call, and every such name has its word.
TEST(ScriptCatalogueText, ShippedCatalogueSpellsEveryCallAsRegistered) {
  std::vector<QString> words, names;
  for (const ORV::ScriptApiGroup& g : ORV::ManifestCatalogue())
    for (const ORV::ScriptApiFunction& fn : g.functions) words.push_back(ORV::CallWord(g, fn));
  for (const auto& g : ORV::ScriptApiManifest())
    for (const auto& fn : g.group.functions) names.push_back(QString::fromStdString(fn.name));
  std::sort(words.begin(), words.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(words, names);
  // One group per prefix, so the completion list names each once.
  std::vector<std::string> groups;
  for (const auto& g : ORV::ManifestCatalogue()) groups.push_back(g.name);
  EXPECT_EQ(std::set<std::string>(groups.begin(), groups.end()).size(), groups.size());
  EXPECT_EQ(groups.front(), "draw");
}

}  // namespace
