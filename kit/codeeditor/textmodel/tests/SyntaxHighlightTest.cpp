/*
 * Tests the line colouring of the syntax highlighter. Colour loads a text into a model, takes the
 * state before the chosen line from a fresh SyntaxCache, and runs HighlightLine over one cell per
 * character plus one for the line end. TestStyles gives each role a colour with its own red value
 * for ink or green value for paper. Codes turns the cells back into one letter each, so every
 * expectation reads as a short string. Separate tests cover inks, bold flags, papers with caret
 * and bracket marks, the default style colours and the keyword sets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SyntaxHighlight.h"
#include "TextModel.h"

namespace {

using GUI_EX::HighlightCell;
using GUI_EX::TextModel;
using Upp::BracketMarks;
using Upp::SyntaxStyles;
using Upp::SyntaxWords;

// Styles whose colours all differ, so that each cell's ink names its role:
// i identifier, K keyword (bold), s string or number, c comment, w word of
// set 2, 0-3 bracket levels, ! mismatch, n other (normal ink). Papers:
// L caret line, l other line, N normal paper, B bracket at the caret,
// P its partner.
SyntaxStyles TestStyles() {
  SyntaxStyles st;
  st.identifier.colour = QColor(1, 0, 0);
  st.keyword.colour = QColor(2, 0, 0);
  st.literal.colour = QColor(3, 0, 0);
  st.comment.colour = QColor(4, 0, 0);
  st.set2 = {QColor(5, 0, 0), true};  // bold, to show that '_' never is
  st.normalInk = QColor(6, 0, 0);
  for (int i = 0; i < 4; ++i) st.bracket[i] = QColor(10 + i, 0, 0);
  st.mismatch = QColor(20, 0, 0);
  st.normalPaper = QColor(0, 1, 0);
  st.caretLinePaper = QColor(0, 2, 0);
  st.linePaper = QColor(0, 3, 0);
  st.caretBracket.colour = QColor(0, 4, 0);
  st.partnerBracket.colour = QColor(0, 5, 0);
  return st;
}

// Looks up the red channel of the ink or the green channel of the paper, the only channels
// TestStyles varies. A colour not in the map shows as '?', so an unexpected cell fails visibly.
// For example, ink QColor(10, 0, 0) reads as '0'.
std::string Codes(const std::vector<HighlightCell>& cells, bool paper) {
  static const std::map<int, char> inks = {{1, 'i'},  {2, 'K'},  {3, 's'},  {4, 'c'},  {5, 'w'}, {6, 'n'},
                                           {10, '0'}, {11, '1'}, {12, '2'}, {13, '3'}, {20, '!'}};
  static const std::map<int, char> papers = {{1, 'N'}, {2, 'L'}, {3, 'l'}, {4, 'B'}, {5, 'P'}};
  std::string out;
  for (const HighlightCell& c : cells) {
    const auto& map = paper ? papers : inks;
    const auto it = map.find(paper ? c.paper.green() : c.ink.red());
    out += it == map.end() ? '?' : it->second;
  }
  return out;
}

struct Colouring {
  std::string ink, paper, bold;
};

// Colours line `line` of `text` as the editor would: the state comes from
// scanning the lines above.
Colouring Colour(const char* text, int line, int caret = -1, BracketMarks marks = {}) {
  TextModel m;
  m.SetText(text);
  SyntaxWords words;
  words.LoadScriptKeywords();
  words.AddHighlightWord("draw_text");
  Upp::SyntaxCache cache;
  const SyntaxStyles styles = TestStyles();
  const QString& s = m.GetLine(line);
  // One cell more than the line has characters, for the line end. Every cell starts with normal
  // ink, so characters the highlighter leaves alone read as 'n'.
  std::vector<HighlightCell> cells(static_cast<size_t>(s.size()) + 1);
  for (HighlightCell& c : cells) c.ink = styles.normalInk;
  Upp::HighlightLine(s, m.GetPos(line), cache.Scan(m, line, 0), m.GetLinePos(caret) == line && caret >= 0,
                     words, styles, marks, cells);
  Colouring out{Codes(cells, false), Codes(cells, true), ""};
  for (const HighlightCell& c : cells) out.bold += c.bold ? 'b' : '.';
  return out;
}

TEST(SyntaxHighlight, InksOfCommentsStringsNumbersBracketsAndWords) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* ink;  // one code a character, then the line-end cell
  };
  // For example, "f(g(1))" reads i0i1s10n: each bracket takes the colour of its nesting level and
  // its closer the same one, the digit is a literal, and the line-end cell keeps normal ink.
  const Case cases[] = {
      {"block comment opens", "a /*b\nc*/ d", 0, "incccn"},
      {"block comment closes", "a /*b\nc*/ d", 1, "cccnin"},
      {"quoted character then a line comment", "'a' // x", 0, "sssnccccc"},
      {"nested call", "f(g(1))", 0, "i0i1s10n"},
      {"braces at top level", "{ }", 0, "0n0n"},
      {"braces in a function body", "function f()\n{\n  { }\n}", 2, "nn1n1n"},
      {"closing bracket without an opening one", "a)b", 0, "i!in"},
      {"closing bracket at the line start", ")", 0, "0n"},
      {"a mismatch empties the closers, so the next closer mismatches too", "((a]) (", 0, "01i!!n0n"},
      {"keyword and capitalised word", "while While", 0, "KKKKKniiiiin"},
      {"numbers and $", "x1 12 $3", 0, "iinssnssn"},
      {"no escapes in colouring", "\"a\\\"b\"", 0, "ssssisn"},
      {"unclosed string runs to the end", "x = \"ab", 0, "innnsssn"},
      {"set 2 word", "draw_text(1)", 0, "wwwwwwwww0s0n"},
      {"continued line comment", "// a \\\nb c", 1, "cccc"},
      {"continued string", "x = \"ab\\\ncd\" e", 1, "sssssn"},
      {"comment inside a string is string", "\"/*\" a", 0, "ssssnin"},
      {"levels, per kind, carried from the lines above", "f(a,\n  g(b[c]))", 1, "nni1i0i010n"},
      {"an identifier at column 0 resets the levels", "f(a,\ng[b])", 1, "i0i0!n"},
      {"a label keeps them", "f(a,\nlab:\n)", 2, "0n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Colour(c.text, c.line).ink, c.ink);
  }
}

TEST(SyntaxHighlight, FontFlags) {
  // "while x" has seven characters plus the line-end cell: only the five keyword letters are bold.
  EXPECT_EQ(Colour("while x", 0).bold, "bbbbb...");
  // '_' loses bold even inside a bold word.
  EXPECT_EQ(Colour("draw_text", 0).bold, "bbbb.bbbb.");
}

TEST(SyntaxHighlight, PapersOfTheCaretLineBlocksAndBrackets) {
  struct Case {
    const char* name;
    const char* text;
    int line, caret;
    BracketMarks marks;
    const char* paper;
  };
  // Marks give the bracket position and partner position as model positions (the second-line row
  // uses 2 and 4), then a mode and a phase. As the rows show, mode 1 paints both, mode 2 paints
  // the partner only in the on phase, and mode 0 paints neither. After an opening brace the rest
  // of the caret line gets normal paper.
  const Case cases[] = {
      {"caret line", "ab\ncd", 0, 1, {}, "LLL"},
      {"other line", "ab\ncd", 1, 1, {}, "lll"},
      {"after an opening brace", "{ a", 0, 0, {}, "LNNN"},
      {"opening brace at the line end", "a {", 0, 0, {}, "LLLL"},
      {"closing brace inside a block", "f()\n{\n x }", 2, 8, {}, "LLLNN"},
      {"closing brace at top level", "x }", 0, 0, {}, "LLLL"},
      {"bracket pair", "(a)", 0, -1, {0, 2, 1, false}, "BlPl"},
      {"flashing partner, phase off", "(a)", 0, -1, {0, 2, 2, false}, "Blll"},
      {"flashing partner, phase on", "(a)", 0, -1, {0, 2, 2, true}, "BlPl"},
      {"marks off", "(a)", 0, -1, {0, 2, 0, true}, "llll"},
      {"marks on the second line", "x\n[a]", 1, -1, {2, 4, 1, false}, "BlPl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Colour(c.text, c.line, c.caret, c.marks).paper, c.paper);
  }
}

TEST(SyntaxHighlight, DefaultColoursAreTheScriptEditors) {
  // Default-constructed rather than taken from TestStyles, so these check the built-in values.
  const SyntaxStyles st;
  EXPECT_EQ(st.keyword.colour, QColor(0, 0, 128));
  EXPECT_TRUE(st.keyword.bold);
  EXPECT_EQ(st.literal.colour, QColor(0, 0, 255));
  EXPECT_EQ(st.comment.colour, QColor(0, 128, 0));
  EXPECT_EQ(st.set2.colour, QColor(128, 0, 0));
  EXPECT_EQ(st.bracket[2], QColor(128, 0, 255));
  EXPECT_EQ(st.mismatch, QColor(255, 0, 0));
  EXPECT_EQ(st.caretLinePaper, QColor(250, 250, 224));
}

TEST(SyntaxWords, EachSetHoldsAWordOnceHoweverOftenItIsFilled) {
  SyntaxWords words;
  for (int editor = 0; editor < 3; ++editor) {  // every script pane that opens fills set 2 again
    words.LoadScriptKeywords();
    for (const char* w : {"draw_text", "sprite_add", "draw_text"}) words.AddHighlightWord(w);
  }
  // Set 1 keeps each script keyword once however often LoadScriptKeywords ran. Set 2 keeps two
  // distinct words although they were added six times.
  EXPECT_EQ(words.Set(1).Count(), 11);
  EXPECT_EQ(words.Set(2).Count(), 2);
  // Lookups are case-sensitive and whole-word: "While" and the prefix "sprite" are in no set,
  // reported as 0.
  EXPECT_EQ(words.SetOf(u"while"), 1);
  EXPECT_EQ(words.SetOf(u"While"), 0);
  EXPECT_EQ(words.SetOf(u"sprite_add"), 2);
  EXPECT_EQ(words.SetOf(u"sprite"), 0);
  EXPECT_TRUE(words.Set(3).IsEmpty());
  // Shared returns the same instance on each call.
  EXPECT_EQ(&SyntaxWords::Shared(), &SyntaxWords::Shared());
}

}  // namespace
