/*
 * Tests the indentation commands the way the editor runs them: a TextModel whose hooks tell a
 * SyntaxCache which lines changed. Each case marks the cursor and anchor in its text, fills the
 * cache, and runs one command inside a fresh undo step. It then compares the marked result and
 * checks that a single Undo gives back the original bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Indentation.h"
#include "TextModel.h"

namespace {

using GUI_EX::TextModel;

// Texts are written with the cursor as '|' and the anchor, when there is a
// selection, as '^' (positions count characters, not bytes).
void Load(TextModel& m, const char* text) {
  // '|' is removed first, so the anchor index is already right. The cursor index, though, was
  // taken while '^' was still there. In "a^bc|d" the cursor is found at 4 and the anchor at 1,
  // which leaves the text "abcd" with the anchor at 1 and the cursor at 3. Each text must hold a
  // '|'.
  QString s = QString::fromUtf8(text);
  const int cursor = static_cast<int>(s.indexOf(u'|'));
  s.remove(cursor, 1);
  const int anchor = static_cast<int>(s.indexOf(u'^'));
  if (anchor >= 0) s.remove(anchor, 1);
  m.SetText(s);
  if (anchor >= 0)
    m.SetSelection(anchor, anchor < cursor ? cursor - 1 : cursor);
  else
    m.SetCursor(cursor);
}

// Does the inverse of Load. The anchor is whichever end of the selection is not the cursor. The
// loop runs one past the last character so that marks at the text's end are written, and
// toStdString gives UTF-8 to match the UTF-8 literals of the cases.
std::string Show(const TextModel& m) {
  const QString s = m.GetText();
  int l, h;
  const bool selection = m.GetSelection(l, h);
  const int cursor = m.GetCursor();
  const int anchor = selection ? (cursor == l ? h : l) : -1;
  QString out;
  for (int i = 0; i <= s.size(); ++i) {
    if (i == anchor) out += u'^';
    if (i == cursor) out += u'|';
    if (i < s.size()) out += s[i];
  }
  return out.toStdString();
}

// The cache follows the model through its hooks, as in the editor.
class CacheHooks : public GUI_EX::TextModelHooks {
 public:
  // Only DirtyFrom is forwarded, which is all the cache needs to drop the states of the lines an
  // edit touched.
  explicit CacheHooks(Upp::SyntaxCache& cache) : cache_(cache) {}
  void DirtyFrom(int line) override { cache_.DirtyFrom(line); }

 private:
  Upp::SyntaxCache& cache_;
};

struct Case {
  const char* name;
  const char* before;
  // "enter" followed by a number repeats the line break that many times, read by std::stoi from
  // the characters after the fifth, so "enter3" means three.
  const char* action;  // "enter", "enter3", "tab", "untab", "align", "{", "}"
  const char* after;
  Upp::IndentOptions options = {};
};

void RunCase(const Case& c) {
  SCOPED_TRACE(c.name);
  TextModel m;
  Upp::SyntaxCache cache;
  CacheHooks hooks(cache);
  m.SetHooks(&hooks);
  Load(m, c.before);
  cache.Scan(m, m.GetLineCount(), 0);  // a cache filled before the edit must not mislead
  const std::string action = c.action;
  // A new step starts here, so every change the command makes lands in one step that the single
  // Undo below must reverse.
  m.NextUndo();
  if (action.rfind("enter", 0) == 0)
    Upp::NewLine(m, cache, 0, action == "enter" ? 1 : std::stoi(action.substr(5)), c.options);
  else if (action == "tab")
    Upp::IndentLines(m);
  else if (action == "untab")
    Upp::UnindentLines(m, 4);
  else if (action == "align")
    GUI_EX::AlignWithLineAbove(m, 4);
  else
    EXPECT_TRUE(Upp::InsertBrace(m, cache, 0, static_cast<char16_t>(action[0])));
  EXPECT_EQ(Show(m), c.after);
  // The whole command is one undo step.
  m.Undo();
  // Only the text is compared after Undo, through GetBytes, because a freshly loaded model has no
  // undo history to match.
  TextModel before;
  Load(before, c.before);
  EXPECT_EQ(m.GetBytes(), before.GetBytes());
}

TEST(Indentation, EnterIndentsFromTheSyntaxState) {
  // The cases that use these show what the flags do: the first indents with spaces where a tab
  // would go ("\t{" gives "\t" plus four spaces), and the second drops alignment under an open
  // bracket.
  const Upp::IndentOptions spaces{true};
  const Upp::IndentOptions noAlign{false, true};
  const Case cases[] = {
      {"after a brace indented by a tab", "\tif (x) {|", "enter", "\tif (x) {\n\t\t|"},
      {"after a brace indented by spaces", "    if (x) {|", "enter", "    if (x) {\n        |"},
      {"after a brace, indenting with spaces", "\t{|", "enter", "\t{\n\t    |", spaces},
      {"under an open bracket, tabs copied", "\tf(a,|", "enter", "\tf(a,\n\t  |"},
      {"no alignment under brackets", "\tf(a,|", "enter", "\tf(a,\n\t|", noAlign},
      {"plain line keeps its blanks", "  x|", "enter", "  x\n  |"},
      {"inside the leading blanks", "  |  x", "enter", "  \n|  x"},
      {"text after the cursor: only the blanks", "\t{|x}", "enter", "\t{\n\t|x}"},
      {"repeated", "  x|", "enter3", "  x\n  \n  \n  |"},
      {"repeated under a bracket stops after one", "f(a,|", "enter3", "f(a,\n  |"},
      {"selection replaced by line breaks", "a^bc|d", "enter3", "a\n\n\n|d"},
      {"brace on an earlier line does not count", "{\n  x|", "enter", "{\n  x\n  |"},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(Indentation, BracesOnBlankLines) {
  const Case cases[] = {
      {"closing brace takes its block's indentation", "f()\n{\n\tif (x) {\n\t\ty;\n\t\t|", "}",
       "f()\n{\n\tif (x) {\n\t\ty;\n\t}|"},
      {"cursor anywhere in the blanks", "{\n  {\n    x;\n | \n", "}", "{\n  {\n    x;\n  }|\n"},
      {"no open brace", "  |", "}", "  }|"},
      {"line with text", "\t\tx|", "}", "\t\tx}|"},
      {"opening brace as typed", "\t\t|", "{", "\t\t{|"},
      {"replaces the selection", "a^b|c", "}", "a}|c"},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(Indentation, TabAndShiftTabOverSelectedLines) {
  const Case cases[] = {
      {"tab, the line where the selection ends at its start left out", "^ab\ncd\n|ef", "tab",
       "^\tab\n\tcd\n|ef"},
      {"tab within one line", "a^b|c\nd", "tab", "^\tabc\n|d"},
      {"shift+tab: two spaces and a tab, eight spaces", "^  \tab\n        cd|", "untab", "^ab\n    cd|"},
      {"shift+tab: a tab alone, nothing", "x\n^\tab\nc|d", "untab", "x\n^ab\ncd|"},
      {"shift+tab: spaces then text", "^  ab|", "untab", "^ab|"},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(Indentation, AlignWithLineAbove) {
  // In the first case the '=' is at column 4 of "abc = 1". In "x=" it is at column 1, so three
  // spaces go before it. Matching compares whole 16-bit characters, so a character never matches a
  // byte of another.
  const Case cases[] = {
      {"equals sign under equals sign", "abc = 1\nx=|", "align", "abc = 1\nx   =|"},
      {"first line: nothing", "x=|", "align", "x=|"},
      {"column 0: nothing", "a=b\n|x", "align", "a=b\n|x"},
      {"space: under the next word", "int  value = 1;\nab |", "align", "int  value = 1;\nab   |"},
      {"tabs in the line above count as columns", "\t= 1\nab=|", "align", "\t= 1\nab  =|"},
      {"nearest line with the character", "a=\nbcd\nx=|", "align", "a=\nbcd\nx=|"},
      {"searches further up", "xyz: 1\nab\nx:|", "align", "xyz: 1\nab\nx  :|"},
      {"whole characters: no match on the low byte", "abcQ\nx\xc5\x91|", "align", "abcQ\nx\xc5\x91|"},
      {"whole characters match", "abc\xc5\x91\nx\xc5\x91|", "align", "abc\xc5\x91\nx  \xc5\x91|"},
  };
  for (const Case& c : cases) RunCase(c);
}

}  // namespace
