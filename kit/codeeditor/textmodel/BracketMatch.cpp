#include "BracketMatch.h"

#include <algorithm>
#include <cstdlib>

namespace Upp {

namespace {

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// A character is escaped when an odd number of backslashes stands before it.
bool IsEscaped(const QString& line, int i) {
  int n = 0;
  while (i - 1 - n >= 0 && line[i - 1 - n] == u'\\') ++n;
  return n % 2 == 1;
}

bool StartsString(const QString& line, int i) {
  return IsQuote(line[i].unicode()) && i > 0 && line[i - 1] != u'\'' && !IsEscaped(line, i);
}

// The index of the matching quote of the string starting at i, walking in
// dir within [0, end); -1 or end when the line's readable part ends first.
int SkipString(const QString& line, int i, int dir, int end) {
  const QChar quote = line[i];
  for (int j = i + dir; j >= 0 && j < end; j += dir)
    if (line[j] == quote && !IsEscaped(line, j)) return j;
  return dir > 0 ? end : -1;
}

}  // namespace

bool IsOpeningBracket(char16_t c) { return c == u'(' || c == u'[' || c == u'{'; }
bool IsClosingBracket(char16_t c) { return c == u')' || c == u']' || c == u'}'; }

// Every character read counts against kBracketSearchChars, so that a key
// beside a bracket in a line of millions of characters costs a bounded
// search. A line other than the start line is read up to its first "//":
// backwards, that needs the line read from its start.
int FindBracketPartner(const GUI_EX::TextModel& text, int q) {
  const char16_t c = text.GetChar(q);
  const int dir = IsOpeningBracket(c) ? 1 : IsClosingBracket(c) ? -1 : 0;
  if (dir == 0) return -1;
  int index;
  const int startLine = text.GetLinePos(q, &index);
  const int lastLine = std::min(text.GetLineCount() - 1, startLine + kBracketSearchLines);
  const int firstLine = std::max(0, startLine - kBracketSearchLines);
  int depth = 1;
  int left = kBracketSearchChars;
  index += dir;
  for (int line = startLine; line >= firstLine && line <= lastLine; line += dir) {
    const QString& s = text.GetLine(line);
    int end = static_cast<int>(s.size());
    if (line != startLine) {
      if (dir < 0) {
        left -= end;
        if (left < 0) return -1;
      }
      const qsizetype comment = QStringView(s).left(dir > 0 ? std::min(end, left + 2) : end).indexOf(u"//");
      if (comment >= 0) end = static_cast<int>(comment);
      index = dir > 0 ? 0 : end - 1;
    }
    for (; index >= 0 && index < end; index += dir) {
      if (--left < 0) return -1;
      const char16_t ch = s[index].unicode();
      if (StartsString(s, index)) {
        const int after = SkipString(s, index, dir, end);
        left -= std::abs(after - index);
        index = after;
        continue;
      }
      if (IsOpeningBracket(ch)) depth += dir;
      if (IsClosingBracket(ch)) depth -= dir;
      if (depth < 1) return text.GetPos(line, index);
    }
  }
  return -1;
}

bool FindBracketPair(const GUI_EX::TextModel& text, int& bracket, int& partner) {
  bracket = partner = -1;
  if (text.IsSelection()) return false;
  for (int q : {text.GetCursor(), text.GetCursor() - 1}) {
    if (q < 0) continue;
    const int found = FindBracketPartner(text, q);
    if (found >= 0) {
      bracket = q;
      partner = found;
      return true;
    }
  }
  return false;
}

int NextBracketPos(const GUI_EX::TextModel& text, int pos) {
  const int n = text.GetLength();
  if (IsOpeningBracket(text.GetChar(pos))) {
    int depth = 0;
    for (int i = pos; i < n; ++i) {
      const char16_t c = text.GetChar(i);
      depth += IsOpeningBracket(c) - IsClosingBracket(c);
      if (depth == 0) return i + 1;
    }
    return n;
  }
  for (int i = pos + 1; i < n; ++i)
    if (IsOpeningBracket(text.GetChar(i))) return i;
  return n;
}

int PrevBracketPos(const GUI_EX::TextModel& text, int pos) {
  if (pos < 2) return pos;
  int closing = -1;
  if (IsClosingBracket(text.GetChar(pos - 1)))
    closing = pos - 1;
  else if (pos < text.GetLength() && IsClosingBracket(text.GetChar(pos)))
    closing = pos;
  if (closing >= 0) {
    int depth = 1;
    for (int i = closing - 1; i >= 0; --i) {
      const char16_t c = text.GetChar(i);
      depth += IsClosingBracket(c) - IsOpeningBracket(c);
      if (depth == 0) return i;
    }
    return 0;
  }
  for (int i = pos - 2; i >= 0; --i)
    if (IsClosingBracket(text.GetChar(i))) return i + 1;
  return 0;
}

}  // namespace Upp
