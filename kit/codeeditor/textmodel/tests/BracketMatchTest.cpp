/*
 * Tests bracket matching on small texts loaded into a TextModel: partners found by
 * FindBracketPartner, the line and character bounds of its search, the pair FindBracketPair picks
 * at the cursor, and the NextBracketPos and PrevBracketPos moves. Each test is a table of cases
 * run under SCOPED_TRACE with the case name, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "BracketMatch.h"
#include "TextModel.h"

namespace {

using GUI_EX::TextModel;

TEST(BracketMatch, PartnerOfTheBracketAtAPosition) {
  struct Case {
    const char* name;
    const char* text;
    int q, partner;
  };
  const Case cases[] = {
      {"forwards", "f(a(b)c)", 1, 7},
      {"backwards", "f(a(b)c)", 7, 1},
      {"inner pair", "f(a(b)c)", 3, 5},
      {"any kind counts for the depth", "(a]", 0, 2},
      {"not a bracket", "f(a)", 0, -1},
      {"no partner", "((a)", 0, -1},
      {"across lines", "{\n  x;\n}", 0, 7},
      {"across lines backwards", "{\n  x;\n}", 7, 0},
      {"string skipped", "f(\")\" )", 1, 6},
      {"escaped quote inside the string", "f(\"\\\")\" )", 1, 8},
      {"quote after a single quote starts nothing", "f('\"' )", 1, 6},
      {"quoted bracket skipped", "f(')' )", 1, 6},
      {"quote at a line start starts nothing", "f(\n\")", 1, 4},
      {"comment on a later line skipped", "f(\n// )\n)", 1, 8},
      {"comment on the start line is read", "f( // )", 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.text);
    EXPECT_EQ(Upp::FindBracketPartner(m, c.q), c.partner);
  }
}

TEST(BracketMatch, SearchGivesUpMoreThanThreeThousandLinesAway) {
  // The gap is tried exactly at the bound and one past it. The text is '(' then gap line breaks
  // then ')', so ')' sits at gap + 1 on line gap. It is found from either end only when gap <=
  // kBracketSearchLines.
  for (int gap : {Upp::kBracketSearchLines, Upp::kBracketSearchLines + 1}) {
    TextModel m;
    m.SetText("(" + QString(gap, u'\n') + ")");
    const bool near = gap <= Upp::kBracketSearchLines;
    EXPECT_EQ(Upp::FindBracketPartner(m, 0), near ? gap + 1 : -1) << gap;
    EXPECT_EQ(Upp::FindBracketPartner(m, gap + 1), near ? 0 : -1) << gap;
  }
}

// Read characters bound the search as lines do: a long line is not read
// to its end for a bracket at its start, nor from its start for one below.
TEST(BracketMatch, SearchGivesUpAfterReadingItsCharacterBound) {
  constexpr int kBound = Upp::kBracketSearchChars;
  struct Case {
    const char* name;
    QString text;
    int q, partner;
  };
  // near and far lie 10 characters either side of the bound. For "(" + near + ")" the ')' is at 1
  // + kBound - 10 = kBound - 9. With far it is at kBound + 11, or kBound + 12 when a line break
  // comes before it.
  const QString near = QString(kBound - 10, u'x'), far = QString(kBound + 10, u'x');
  const Case cases[] = {
      {"forwards within the bound", "(" + near + ")", 0, kBound - 9},
      {"forwards past it", "(" + far + ")", 0, -1},
      {"backwards within the bound", "(" + near + ")", kBound - 9, 0},
      {"backwards past it", "(" + far + ")", kBound + 11, -1},
      {"a string read counts", "(\"" + far + "\")", 0, -1},
      {"a long line above is read whole backwards", "(" + far + "\n)", kBound + 12, -1},
      {"a long line below is read only to its partner", "(\n)" + far, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.text);
    EXPECT_EQ(Upp::FindBracketPartner(m, c.q), c.partner);
  }
}

TEST(BracketMatch, PairAtTheCursor) {
  struct Case {
    const char* name;
    const char* text;
    int cursor, anchor;
    int bracket, partner;
  };
  // In "(a)(b)" the cursor at 3 touches both the ')' at 2 and the '(' at 3, and the '(' at the
  // caret wins. bracket and partner start unset, so the table requires -1 in both whenever the
  // call returns false.
  const Case cases[] = {
      {"caret before an opening bracket", "a(b)", 1, -1, 1, 3},
      {"caret just after an opening bracket", "a(b)", 2, -1, 1, 3},
      {"caret just after a closing bracket", "a(b)", 4, -1, 3, 1},
      {"the bracket at the caret comes first", "(a)(b)", 3, -1, 3, 5},
      {"no bracket near", "a(b)", 0, -1, -1, -1},
      {"a selection shows none", "a(b)", 2, 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.text);
    if (c.anchor >= 0)
      m.SetSelection(c.anchor, c.cursor);
    else
      m.SetCursor(c.cursor);
    int bracket, partner;
    EXPECT_EQ(Upp::FindBracketPair(m, bracket, partner), c.bracket >= 0);
    EXPECT_EQ(bracket, c.bracket);
    EXPECT_EQ(partner, c.partner);
  }
}

TEST(BracketMatch, BracketMoves) {
  struct Case {
    const char* name;
    const char* text;
    int from, next, prev;
  };
  // Each row gives the result of both moves from one position. In "(a[b])x" NextBracketPos from 0
  // jumps past the ')' matching the '(' to 6. In "(a)bc" PrevBracketPos from 5 lands at 3, just
  // after the last closer.
  const Case cases[] = {
      {"over a pair", "(a[b])x", 0, 6, 0},
      {"to the next opening bracket", "ab(c)", 0, 2, 0},
      {"no opening bracket ahead", "a)b", 0, 3, 0},
      {"inner pair", "(a[b])x", 2, 5, 0},
      {"after a pair starting at 0", "(ab)", 4, 4, 0},
      {"before a closing bracket", "(ab)", 3, 4, 0},
      {"back to after the previous closer", "(a)bc", 5, 5, 3},
      {"before position 2 nothing moves back", "()", 1, 2, 1},
      {"unmatched closer goes to the start", "ab)c", 3, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.text);
    EXPECT_EQ(Upp::NextBracketPos(m, c.from), c.next);
    EXPECT_EQ(Upp::PrevBracketPos(m, c.from), c.prev);
  }
}

}  // namespace
