#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "SyntaxState.h"
#include "TextModel.h"

namespace {

using GUI_EX::TextModel;
using Upp::SyntaxCache;
using Upp::SyntaxState;

SyntaxState StateBefore(const char* text, int line) {
  TextModel m;
  m.SetText(text);
  SyntaxCache cache;
  return cache.Scan(m, line, 0);
}

TEST(SyntaxState, ScanningLines) {
  struct Case {
    const char* name;
    const char* text;  // the state is taken after all its lines
    int round, square, brace;
    std::vector<char16_t> closers;
    std::vector<int> blockLines, blockIndents;
    std::vector<std::pair<int, int>> openBrackets;
    bool comment, string, lineComment, continued;
    int statementEnd;
  };
  const Case cases[] = {
      {"open call", "f(a,", 1, 0, 0, {u')'}, {}, {0}, {{0, 2}}, false, false, false, false, -1},
      {"brace on a tabbed line",
       "f()\n\t\t{",
       0,
       0,
       1,
       {u'}'},
       {1},
       {0, 3},
       {},
       false,
       false,
       false,
       false,
       -1},
      {"brace empties the open brackets",
       "x = (a,\n {",
       1,
       0,
       1,
       {u')', u'}'},
       {1},
       {0, 1},
       {},
       false,
       false,
       false,
       false,
       -1},
      {"closing brace", "f()\n{\n\t{\n\t}", 0, 0, 1, {u'}'}, {1}, {0, 1}, {}, false, false, false, false, -1},
      {"statement end outside brackets",
       "{\n a;\n f(b;",
       1,
       0,
       1,
       {u'}', u')'},
       {0},
       {0, 1},
       {{2, 3}},
       false,
       false,
       false,
       false,
       1},
      {"identifier at column 0 resets",
       "f(a,\n{ [\ng",
       0,
       0,
       0,
       {},
       {},
       {0},
       {},
       false,
       false,
       false,
       false,
       -1},
      {"a label does not", "f(a,\nlab:", 1, 0, 0, {u')'}, {}, {0}, {{0, 2}}, false, false, false, false, -1},
      {"brackets in strings and comments do not count",
       " \"(\\\"(\" '[' // {\n",
       0,
       0,
       0,
       {},
       {},
       {0},
       {},
       false,
       false,
       false,
       false,
       -1},
      {"open block comment", " /* ( ", 0, 0, 0, {}, {}, {0}, {}, true, false, false, false, -1},
      {"block comment closed on the next line",
       " /* (\n x */ (",
       1,
       0,
       0,
       {u')'},
       {},
       {0},
       {{1, 7}},
       false,
       false,
       false,
       false,
       -1},
      {"open string", " x = \"ab", 0, 0, 0, {}, {}, {0}, {}, false, true, false, false, -1},
      {"line comment continued", " // a \\", 0, 0, 0, {}, {}, {0}, {}, false, false, true, true, -1},
      {"continued flags end with the next line",
       " // a \\\n b",
       0,
       0,
       0,
       {},
       {},
       {0},
       {},
       false,
       false,
       true,
       false,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.text);
    const SyntaxState s = StateBefore(c.text, m.GetLineCount());
    EXPECT_EQ(s.line, m.GetLineCount());
    EXPECT_EQ(s.roundLevel, c.round);
    EXPECT_EQ(s.squareLevel, c.square);
    EXPECT_EQ(s.braceLevel, c.brace);
    EXPECT_EQ(s.closers, c.closers);
    EXPECT_EQ(s.openBlockLines, c.blockLines);
    EXPECT_EQ(s.blockIndents, c.blockIndents);
    EXPECT_EQ(s.openBrackets, c.openBrackets);
    EXPECT_EQ(s.comment, c.comment);
    EXPECT_EQ(s.string, c.string);
    EXPECT_EQ(s.lineComment, c.lineComment);
    EXPECT_EQ(s.continued, c.continued);
    EXPECT_EQ(s.statementEndLine, c.statementEnd);
  }
}

// The cache must give exactly what a scan from the first line gives, while
// the view moves and the text changes under it.
TEST(SyntaxState, CachedStatesAgreeWithAFullScanThroughEdits) {
  const char* pieces[] = {"f(a,\n", "\t{\n",     "  x = [1, 2];\n", "/* (\n", " */ }\n",
                          "g()\n",  "\t\"(\"\n", "lab:\n",          " )\n",   "// {\n"};
  std::mt19937 rng(162);
  QString text;
  for (int i = 0; i < 3000; ++i) text += pieces[rng() % 10];
  TextModel m;
  m.SetText(text);
  SyntaxCache cache;
  for (int round = 0; round < 60; ++round) {
    const int firstVisible = static_cast<int>(rng() % static_cast<unsigned>(m.GetLineCount()));
    for (int line : {firstVisible, firstVisible + 5, firstVisible - 150, firstVisible + 40}) {
      if (line < 0 || line > m.GetLineCount()) continue;
      SyntaxCache fresh;
      ASSERT_EQ(cache.Scan(m, line, firstVisible), fresh.Scan(m, line, -1)) << "round " << round;
    }
    // An edit somewhere, as the editor reports it.
    const int line = static_cast<int>(rng() % static_cast<unsigned>(m.GetLineCount()));
    const int pos = m.GetPos(line);
    if (rng() % 2)
      m.Insert(pos, pieces[rng() % 10]);
    else
      m.Remove(pos, 1 + static_cast<int>(rng() % 8));
    cache.DirtyFrom(line);
  }
}

}  // namespace
