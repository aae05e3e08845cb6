/*
 * Builds the state that holds before a line by scanning the lines above it. ScanLine first lets
 * ResetAtTopLevel drop every open nesting, then walks the line's characters, updating the comment,
 * string, bracket and brace records. SyntaxCache::Scan starts from the nearest cached state at or
 * above the requested line, calls ScanLine once per line and advances line itself. DirtyFrom
 * discards the cached states an edit makes stale, so it has to run after each text change for
 * Scan's results to stay exact.
 */
#include "SyntaxState.h"

#include <algorithm>

namespace Upp {

namespace {

// Only ASCII letters count, so a line starting with any other character, even a non-ASCII letter,
// never triggers the top-level reset.
bool IsLetterOrUnderscore(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}

}  // namespace

void SyntaxState::ResetAtTopLevel(const QString& text) {
  // Inside an open block comment the line is comment text, so nothing resets. An empty line, an
  // indented line, or one starting with a digit or symbol keeps the nesting.
  if (comment || text.isEmpty() || !IsLetterOrUnderscore(text[0])) return;
  qsizetype last = text.size() - 1;
  while (last >= 0 && (text[last] == u' ' || text[last] == u'\t')) --last;
  // A trailing colon, ignoring trailing blanks, keeps the state, so a line such as `default:` does
  // not close the open blocks.
  if (last >= 0 && text[last] == u':') return;
  braceLevel = squareLevel = roundLevel = bracketDepth = 0;
  closers.clear();
  openBlockLines.clear();
  openBrackets.clear();
  // The top-level indent 0 stays as the one entry, so blockIndents never empties; the
  // closing-brace branch of ScanLine pops only while more than one entry is left.
  blockIndents.assign(1, 0);
}

void SyntaxState::ScanLine(const QString& text) {
  ResetAtTopLevel(text);
  // The string and line-comment flags carry into this line only when the previous line ended in a
  // backslash.
  if (!continued) lineComment = string = false;
  const int n = static_cast<int>(text.size());
  // This is set before scanning, so it describes this line for the next call.
  continued = n > 0 && text[n - 1] == u'\\';
  int i = 0;
  // Only the tabs before the first space count, so `\t\t x` gives tabs 2.
  int tabs = 0;
  while (i < n && text[i] == u'\t') ++i, ++tabs;
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  while (i < n) {
    if (comment) {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i);
      // The comment runs past the line end: the rest of the line is not scanned, and comment stays
      // set for the next line.
      if (end < 0) return;
      comment = false;
      i = static_cast<int>(end) + 2;
      continue;
    }
    const char16_t c = text[i].unicode();
    const char16_t c2 = i + 1 < n ? text[i + 1].unicode() : 0;
    // i now points past c, so openBrackets records the index after the bracket.
    ++i;
    switch (c) {
      case u'"':
      case u'\'':
        for (;;) {
          // An unclosed quote ends the scan with string set. A backslash skips the next unit, so
          // an escaped quote does not close the string.
          if (i >= n) {
            string = true;
            return;
          }
          const char16_t s = text[i++].unicode();
          if (s == u'\\')
            ++i;
          else if (s == c)
            break;
        }
        break;
      case u'/':
        if (c2 == u'/') {
          // Nothing after `//` is scanned.
          lineComment = true;
          return;
        }
        if (c2 == u'*') {
          comment = true;
          ++i;
        }
        break;
      case u'(':
      case u'[':
        (c == u'(' ? roundLevel : squareLevel)++;
        closers.push_back(c == u'(' ? u')' : u']');
        openBrackets.emplace_back(line, i);
        ++bracketDepth;
        break;
      case u')':
      case u']':
        if (!closers.empty()) {
          (c == u')' ? roundLevel : squareLevel)--;
          closers.pop_back();
        }
        if (!openBrackets.empty()) openBrackets.pop_back();
        --bracketDepth;
        break;
      case u'{':
        ++braceLevel;
        closers.push_back(u'}');
        blockIndents.push_back(tabs + 1);
        openBlockLines.push_back(line);
        // A brace starts a new context: the positions of open ( and [ are forgotten, while their
        // levels and closers stay.
        openBrackets.clear();
        break;
      case u'}':
        if (!closers.empty()) {
          --braceLevel;
          // The base indent entry stays, so an extra } at top level keeps blockIndents non-empty.
          if (blockIndents.size() > 1) blockIndents.pop_back();
          closers.pop_back();
        }
        if (!openBlockLines.empty()) openBlockLines.pop_back();
        openBrackets.clear();
        break;
      case u';':
        // Only a ';' outside ( and [ counts, so the semicolons in `for (a; b; c)` do not move
        // statementEndLine.
        if (bracketDepth == 0) statementEndLine = line;
        break;
      default:
        break;
    }
  }
}

SyntaxState SyntaxCache::Scan(const GUI_EX::TextModel& text, int line, int firstVisibleLine) {
  // Every cached state is exact for its line, so the nearest one above the
  // requested line gives the same result as any other, with the least scanning.
  const SyntaxState* start = nullptr;
  for (const SyntaxState& cached : cache_)
    if (cached.line <= line && (!start || cached.line > start->line)) start = &cached;
  SyntaxState state = start ? *start : SyntaxState();
  const int n = std::min(line, text.GetLineCount());
  // A mark at or below 0 never matches, because the comparison follows the increment.
  const int marks[3] = {firstVisibleLine, firstVisibleLine - 100, firstVisibleLine - 2000};
  while (state.line < n) {
    state.ScanLine(text.GetLine(state.line));
    ++state.line;
    ++linesScanned_;
    for (int k = 0; k < 3; ++k)
      if (state.line == marks[k]) cache_[k] = state;
  }
  // Slot 3 always holds the latest result, so asking again for the same or a following line
  // rescans little.
  cache_[3] = state;
  return state;
}

void SyntaxCache::DirtyFrom(int line) {
  for (SyntaxState& cached : cache_)
    if (cached.line >= line) cached = SyntaxState();
}

}  // namespace Upp
