/*
 * Tests SyntaxState, the scanner state carried from line to line, and SyntaxCache, which hands out
 * that state for a given line. StateBefore scans a fresh cache up to a line. Describe flattens a
 * state into a compact string, so each table row states the expected levels, closers, open blocks,
 * open brackets and flags. A randomised test checks that one cache, kept across view moves and
 * edits, always matches a scan from scratch.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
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

// The state as "levels round/square/brace", then only what is set:
// closers, block lines, block indents beyond the first, open brackets as
// line.index, the statement end line and the flags.
std::string Describe(const SyntaxState& s) {
  // Fields left at their defaults are omitted, so a row lists only what its text set. bracketDepth
  // appears only when it differs from round plus square, as after a closer with nothing open,
  // which gives "0/0/0 depth-1".
  std::string out =
      std::to_string(s.roundLevel) + "/" + std::to_string(s.squareLevel) + "/" + std::to_string(s.braceLevel);
  if (!s.closers.empty()) {
    out += " closers ";
    for (char16_t c : s.closers) out += static_cast<char>(c);
  }
  for (int line : s.openBlockLines) out += " block@" + std::to_string(line);
  for (size_t i = 1; i < s.blockIndents.size(); ++i) out += " indent" + std::to_string(s.blockIndents[i]);
  for (const auto& [line, index] : s.openBrackets)
    out += " open@" + std::to_string(line) + "." + std::to_string(index);
  if (s.statementEndLine >= 0) out += " end@" + std::to_string(s.statementEndLine);
  if (s.comment) out += " comment";
  if (s.string) out += " string";
  if (s.lineComment) out += " linecomment";
  if (s.continued) out += " continued";
  if (s.bracketDepth != s.roundLevel + s.squareLevel) out += " depth" + std::to_string(s.bracketDepth);
  return out;
}

TEST(SyntaxState, ScanningLines) {
  struct Case {
    const char* name;
    const char* text;  // the state is taken after all its lines
    const char* state;
  };
  const Case cases[] = {
      {"open call", "f(a,", "1/0/0 closers ) open@0.2"},
      {"brace on a tabbed line", "f()\n\t\t{", "0/0/1 closers } block@1 indent3"},
      {"a brace empties the open brackets", "x = (a,\n {", "1/0/1 closers )} block@1 indent1"},
      {"closing brace", "f()\n{\n\t{\n\t}", "0/0/1 closers } block@1 indent1"},
      {"statement end outside brackets", "{\n a;\n f(b;", "1/0/1 closers }) block@0 indent1 open@2.3 end@1"},
      {"an identifier at column 0 resets", "f(a,\n{ [\ng", "0/0/0"},
      {"a label does not", "f(a,\nlab:", "1/0/0 closers ) open@0.2"},
      {"a closer with nothing open", "a)", "0/0/0 depth-1"},
      {"brackets in strings and comments do not count", " \"(\\\"(\" '[' // {\n", "0/0/0"},
      {"open block comment", " /* ( ", "0/0/0 comment"},
      {"block comment closed on the next line", " /* (\n x */ (", "1/0/0 closers ) open@1.7"},
      {"open string", " x = \"ab", "0/0/0 string"},
      {"line comment continued", " // a \\", "0/0/0 linecomment continued"},
      {"continued flags end with the next line", " // a \\\n b", "0/0/0 linecomment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextModel m;
    m.SetText(c.text);
    // Passing the line count asks for the state after the last line; the state's own line field
    // must record that same line.
    const SyntaxState s = StateBefore(c.text, m.GetLineCount());
    EXPECT_EQ(s.line, m.GetLineCount());
    EXPECT_EQ(Describe(s), c.state);
  }
}

// The cache must give exactly what a scan from the first line gives, while
// the view moves and the text changes under it.
TEST(SyntaxState, CachedStatesAgreeWithAFullScanThroughEdits) {
  const char* pieces[] = {"f(a,\n", "\t{\n",     "  x = [1, 2];\n", "/* (\n", " */ }\n",
                          "g()\n",  "\t\"(\"\n", "lab:\n",          " )\n",   "// {\n"};
  // A fixed seed gives every run the same 3000-piece text and the same sequence of views and
  // edits.
  std::mt19937 rng(162);
  QString text;
  for (int i = 0; i < 3000; ++i) text += pieces[rng() % 10];
  TextModel m;
  m.SetText(text);
  SyntaxCache cache;
  for (int round = 0; round < 60; ++round) {
    // The cached scan is told the first visible line; the fresh reference scans pass -1 instead.
    const int firstVisible = static_cast<int>(rng() % static_cast<unsigned>(m.GetLineCount()));
    for (int line : {firstVisible, firstVisible + 5, firstVisible - 150, firstVisible + 40}) {
      // The line may equal the line count, meaning the state after the last line, but may not
      // exceed it or go below zero.
      if (line < 0 || line > m.GetLineCount()) continue;
      SyntaxCache fresh;
      // A new cache for each comparison, so the reference never reuses an earlier state.
      ASSERT_EQ(cache.Scan(m, line, firstVisible), fresh.Scan(m, line, -1)) << "round " << round;
    }
    // An edit somewhere, as the editor reports it.
    const int line = static_cast<int>(rng() % static_cast<unsigned>(m.GetLineCount()));
    // Each edit starts at a line start. A removal takes 1 to 8 characters, so it can join lines.
    const int pos = m.GetPos(line);
    if (rng() % 2)
      m.Insert(pos, pieces[rng() % 10]);
    else
      m.Remove(pos, 1 + static_cast<int>(rng() % 8));
    // The cache is told the first changed line after each edit, as the editor reports it through
    // DirtyFrom. Without this, states cached below the edit would be stale and the next comparison
    // would fail.
    cache.DirtyFrom(line);
  }
}

}  // namespace
