/*
 * Checks two sets of word-motion helpers on a TextModel filled from a raw string. One set is the
 * plain editor's NextWordPos, PrevWordPos and double-click GetWordSelection in GUI_EX; the other
 * is the code editor's identifier boundaries, word deletes and IdentifierAt. Each table row builds
 * a fresh model and checks every helper at one position, tracing the text and position on failure.
 */
#include <gtest/gtest.h>

#include "CodeWords.h"
#include "TextModel.h"
#include "TextWords.h"

namespace {

using GUI_EX::TextModel;

TEST(TextWords, PlainEditorWordBoundaries) {
  struct Case {
    const char* text;
    int pos, next, prev;
  };
  // Traced on "foo bar": from 0, next skips the word and its one space to 4; from 7, prev goes
  // back to 4, the start of bar. In "a+=b" the run "+=" is a word of its own (1 to 3), and in
  // "ab\ncd" the line break is a stop of its own.
  const Case cases[] = {
      {"foo bar", 0, 4, 0},  {"foo bar", 1, 4, 0},
      {"foo bar", 4, 7, 0},  {"foo bar", 7, 7, 4},
      {"foo  bar", 3, 5, 0}, {"a+=b", 1, 3, 0},
      {"a+=b", 3, 4, 1},     {"ab\ncd", 2, 3, 0},
      {"ab\ncd", 3, 5, 2},   {"\xc3\xa9t\xc3\xa9 x", 0, 4, 0},  // letters of any script
      {"x_1 y", 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " @" << c.pos);
    TextModel m;
    m.SetBytes(c.text);
    EXPECT_EQ(GUI_EX::NextWordPos(m, c.pos), c.next);
    EXPECT_EQ(GUI_EX::PrevWordPos(m, c.pos), c.prev);
  }
}

// In "say  hello_2 , x" a click at 7 selects 5 to 13: hello_2 with its underscore and digit, plus
// one space, stopping before the comma. A click at 0 takes both spaces after say, ending at 5.
// Position 13 is the comma, so there is nothing to select and the call returns false.
TEST(TextWords, DoubleClickSelectsTheWordAndTheSpacesAfterIt) {
  TextModel m;
  m.SetText("say  hello_2 , x");
  int l = -1, h = -1;
  ASSERT_TRUE(GUI_EX::GetWordSelection(m, 7, l, h));
  EXPECT_EQ(l, 5);
  EXPECT_EQ(h, 13);
  ASSERT_TRUE(GUI_EX::GetWordSelection(m, 0, l, h));
  EXPECT_EQ(h, 5);
  EXPECT_FALSE(GUI_EX::GetWordSelection(m, 13, l, h));
}

// These rules count only ASCII identifier characters, so in the non-ASCII row next moves one
// position. Traced on "foo_1 + bar" at 5: next skips to 8, DeleteWordEnd takes only the space (to
// 6), and IdentifierAt gives the empty range 5..5 because no identifier starts there.
TEST(TextWords, CodeEditorIdentifierRules) {
  struct Case {
    const char* text;
    int pos;
    int next, prev, deleteEnd, deleteBackStart, identL, identH;
  };
  const Case cases[] = {
      {"foo_1 + bar", 0, 5, 0, 5, 0, 0, 5}, {"foo_1 + bar", 2, 5, 0, 5, 0, 0, 5},
      {"foo_1 + bar", 5, 8, 0, 6, 0, 5, 5}, {"foo_1 + bar", 8, 11, 5, 11, 7, 8, 11},
      {"foo_1 + bar", 6, 8, 5, 7, 5, 6, 6}, {"a\n\nb", 1, 3, 0, 2, 0, 1, 1},
      {"word", 4, 4, 0, 4, 0, 4, 4},        {"x\t  y", 1, 4, 0, 4, 0, 1, 1},
      {"x\t  y", 4, 5, 1, 5, 1, 4, 5},      {"\xc3\xa9t\xc3\xa9", 0, 1, 0, 1, 0, 0, 0}  // only ASCII letters,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " @" << c.pos);
    TextModel m;
    m.SetBytes(c.text);
    EXPECT_EQ(Upp::NextIdentBoundary(m, c.pos), c.next);
    EXPECT_EQ(Upp::PrevIdentBoundary(m, c.pos), c.prev);
    EXPECT_EQ(Upp::DeleteWordEnd(m, c.pos), c.deleteEnd);
    EXPECT_EQ(Upp::DeleteWordBackStart(m, c.pos), c.deleteBackStart);
    int l, h;
    Upp::IdentifierAt(m, c.pos, l, h);
    EXPECT_EQ(l, c.identL);
    EXPECT_EQ(h, c.identH);
  }
}

}  // namespace
