/*
 * Tests finding text in the model: FindWordAtCursor, the search for the word at the caret, and
 * FindPattern with its options. Both run through a Finder that links the model's selection
 * callback to a FindState. A hit selects the match; a miss leaves a bare cursor. FindState
 * remembers a forward miss, so the next search wraps unless the caret moved in between. Selection
 * prints the outcome as "low-high" or "@cursor".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFind.h"
#include "TextModel.h"

namespace {

using GUI_EX::TextModel;
using Upp::FindState;

// A model wired to its find state as the code editor wires them.
struct Finder {
  explicit Finder(const char* text) {
    m.SetText(text);
    // Every selection change reaches the find state. This is what lets a moved caret cancel the
    // wrap after a miss, as the second half of the wrap test checks.
    m.WhenSel = [this] { state.SelectionChanged(); };
  }
  // The selection as "l-h", or "@cursor" without one.
  std::string Selection() const {
    int l, h;
    // GetSelection returns false when nothing is selected, and the string then shows the cursor
    // alone.
    if (!m.GetSelection(l, h)) return "@" + std::to_string(m.GetCursor());
    return std::to_string(l) + "-" + std::to_string(h);
  }
  TextModel m;
  FindState state;
};

// Ctrl+F3 presses: 'f' forwards, 'b' backwards; after each, the selection.
struct Presses {
  const char* name;
  const char* text;
  int cursor;
  const char* keys;
  std::vector<std::string> after;
};

TEST(TextFind, FindWordAtCursorPressedAgainAndAgain) {
  // Only whole-word occurrences count. In the first row, foobar, afoo and a_foo_b are skipped, so
  // the third press lands on 30-33.
  const Presses cases[] = {
      {"forwards through every whole-word occurrence",
       "foo x foo foobar afoo a_foo_b foo;",
       0,
       "fffff",
       {"0-3", "6-9", "30-33", "@33", "@33"}},  // a miss clears the selection; then no word at the caret
      {"caret just after a word does nothing", "foo foo", 3, "f", {"@3"}},
      {"caret inside a word finds the previous one, not itself", "foo x foo", 7, "bb", {"0-3", "@3"}},
      {"the selected word is the search text", "ab abc ab", 0, "f", {"0-2"}},
  };
  for (const Presses& c : cases) {
    SCOPED_TRACE(c.name);
    Finder f(c.text);
    f.m.SetCursor(c.cursor);
    for (size_t i = 0; c.keys[i]; ++i) {
      Upp::FindWordAtCursor(f.m, f.state, c.keys[i] == 'b');
      EXPECT_EQ(f.Selection(), c.after[i]) << "press " << i;
    }
  }
}

TEST(TextFind, AnEscapedLineBreakInTheSelectionMatchesALineBreak) {
  Finder f("xa\\nb a\nb");
  f.m.SetSelection(1, 5);  // a \ n b
  // The selection's backslash-n is read as a line break, so the search text is 'a', a break and
  // 'b'. It matches the real break at 6-9 rather than the literal one at 1-5.
  EXPECT_TRUE(Upp::FindWordAtCursor(f.m, f.state, false));
  EXPECT_EQ(f.Selection(), "6-9");
}

TEST(TextFind, AfterAMissTheNextSearchWrapsUnlessTheCaretMoved) {
  Finder f("foo x foo y");
  // From the caret at 0 the first two calls select 0-3 and 6-9. The third finds nothing more and
  // sets notFoundForwards.
  EXPECT_TRUE(Upp::FindPattern(f.m, f.state, false, "foo", {}));
  EXPECT_TRUE(Upp::FindPattern(f.m, f.state, false, "foo", {}));
  EXPECT_FALSE(Upp::FindPattern(f.m, f.state, false, "foo", {}));
  EXPECT_TRUE(f.state.notFoundForwards);
  EXPECT_TRUE(Upp::FindPattern(f.m, f.state, false, "foo", {}));  // wraps to the start
  EXPECT_EQ(f.Selection(), "0-3");

  Finder g("foo x foo y");
  g.m.SetCursor(6);
  EXPECT_TRUE(Upp::FindPattern(g.m, g.state, false, "foo", {}));
  // This miss leaves the caret at 9, the end of the last match.
  EXPECT_FALSE(Upp::FindPattern(g.m, g.state, false, "foo", {}));
  g.m.SetCursor(g.m.GetCursor() - 1);  // an arrow key
  EXPECT_FALSE(g.state.notFoundForwards);
  EXPECT_FALSE(Upp::FindPattern(g.m, g.state, false, "foo", {}));  // searches on from the caret
}

TEST(TextFind, PatternsAndOptions) {
  struct Case {
    const char* name;
    const char* text;
    const char* what;
    // The rows fill the options in order: whole word, ignore case, wildcards.
    Upp::FindOptions options;
    bool backwards;
    int cursor;
    const char* selection;
  };
  // With wildcards on, * matches the shortest run inside one line, ? one character, % a run of
  // blanks, # a run of digits and $ an identifier. In "1ab _c9+", $ starts at _ and the + matches
  // itself. A backslash makes the next character literal. Backwards, a match must end before the
  // caret: at 7 in "ab ab ab" the match 6-8 is passed over for 3-5.
  const Case cases[] = {
      {"plain substring", "a foobar", "oba", {}, false, 0, "4-7"},
      {"whole word skips longer identifiers", "foobar barfoo xfoox foo", "foo", {true}, false, 0, "20-23"},
      {"whole word punctuation", "a+=b +=", "+=", {true}, false, 2, "5-7"},
      {"case", "Foo foo", "foo", {}, false, 0, "4-7"},
      {"ignore case", "Foo foo", "FOO", {false, true}, false, 0, "0-3"},
      {"star is shortest", "a(1) b(2)", "a*)", {false, false, true}, false, 0, "0-4"},
      {"star stays in its line", "a\n)", "a*)", {false, false, true}, false, 0, "@0"},
      {"question mark", "cat cut", "c?t", {false, false, true}, false, 1, "4-7"},
      {"blanks", "x \t = 1", "x%=", {false, false, true}, false, 0, "0-5"},
      {"digits", "v12 v7", "v#", {false, false, true}, false, 0, "0-3"},
      {"identifier", "1ab _c9+", "$+", {false, false, true}, false, 0, "4-8"},
      {"wildcards off", "a*b", "a*b", {}, false, 0, "0-3"},
      {"escaped wildcard", "axb a*b", "a\\*b", {false, false, true}, false, 0, "4-7"},
      {"tab escape", "a\tb", "a\\tb", {}, false, 0, "0-3"},
      {"line break escape", "ab\ncd", "b\\nc", {}, false, 0, "1-4"},
      {"line break only before a line", "ab", "b\\n", {}, false, 0, "@0"},
      {"backwards match must end before the start", "ab ab ab", "ab", {}, true, 7, "3-5"},
      {"backwards across lines", "ab\nx\nab", "ab", {}, true, 6, "0-2"},
      {"empty pattern", "abc", "\x01", {}, false, 1, "@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Finder f(c.text);
    f.m.SetCursor(c.cursor);
    Upp::FindPattern(f.m, f.state, c.backwards, c.what, c.options);
    EXPECT_EQ(f.Selection(), c.selection);
  }
}

}  // namespace
