/*
 * Translates the search text into a pattern of literal units and wildcard codes, then tries it at
 * each index from the selection outward, line by line, forwards or backwards, using a recursive
 * Matcher that can cross line breaks. FindState's flags carry across calls: found makes the next
 * search start at the selection's end, and a miss makes the next search start at the text's start
 * after a forward miss or at its end after a backward miss. SelectByFind brackets its own
 * selection changes so that the editor's SelectionChanged hook keeps those flags.
 */
#include "TextFind.h"

#include <QChar>
#include <string>

#include "CodeWords.h"

namespace Upp {

namespace {

// Wildcards are stored as codes that typed text cannot hold (control
// characters are dropped from the pattern).
constexpr char16_t kAnyRun = 16, kOne = 17, kBlanks = 18, kDigits = 19, kIdent = 20;

// The codes 16..20 are contiguous, so one range check tells a wildcard from a literal.
bool IsWildcard(char16_t c) { return c >= kAnyRun && c <= kIdent; }

std::u16string BuildPattern(const QString& what, bool wildcards) {
  std::u16string out;
  for (qsizetype i = 0; i < what.size(); ++i) {
    char16_t c = what[i].unicode();
    if (c == u'\\') {
      // A lone backslash at the end is dropped.
      if (++i >= what.size()) break;
      c = what[i].unicode();
      if (c == u'n')
        out += u'\n';
      else if (c == u't')
        out += u'\t';
      else if (c >= u' ')
        out += c;
      continue;
    }
    // Control characters never reach the pattern as literals, which keeps codes 16..20 free for
    // the wildcards.
    if (c < u' ') continue;
    if (wildcards) {
      switch (c) {
        case u'*':
          c = kAnyRun;
          break;
        case u'?':
          c = kOne;
          break;
        case u'%':
          c = kBlanks;
          break;
        case u'#':
          c = kDigits;
          break;
        case u'$':
          c = kIdent;
          break;
        default:
          break;
      }
    }
    out += c;
  }
  return out;
}

// Case folding upper-cases only units below 2048, so 'a' and 'A' both fold to 'A'; all other units
// compare exactly.
char16_t Fold(char16_t c) { return c < 2048 ? QChar(c).toUpper().unicode() : c; }

bool IsFindBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsFindDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class Matcher {
 public:
  Matcher(const GUI_EX::TextModel& text, const std::u16string& pattern, const FindOptions& options,
          bool wordEnd)
      : text_(text), pattern_(pattern), options_(options), wordEnd_(wordEnd) {}

  // The matched length (line breaks counting one) of the pattern from
  // pattern index pi at (line, index), or -1.
  int Match(size_t pi, int line, int index) const {
    int length = 0;
    for (; pi < pattern_.size(); ++pi) {
      const QString& s = text_.GetLine(line);
      const int n = static_cast<int>(s.size());
      const char16_t p = pattern_[pi];
      auto at = [&](int i) { return i < n ? s[i].unicode() : char16_t(0); };
      // run takes the longest stretch of matching characters, adding it to length and moving
      // index, and fails only when nothing matched. It is greedy with no backtracking, so `#`
      // against `123a` takes all three digits.
      auto run = [&](auto pred) {
        const int start = index;
        while (index < n && pred(s[index].unicode())) ++index;
        length += index - start;
        return index > start;
      };
      if (p == u'\n') {
        // A line break matches only at a line's end when a next line exists, and it adds one to
        // the length, as '\n' does in whole-text positions.
        if (index != n || line + 1 >= text_.GetLineCount()) return -1;
        ++line;
        index = 0;
        ++length;
      } else if (p == kAnyRun) {
        // `*` tries the shortest run first and stops at the line end, so it never crosses a line.
        // For example, `a*c` on `abcbc` matches `abc`, length 3.
        for (int k = index; k <= n; ++k) {
          const int rest = Match(pi + 1, line, k);
          if (rest >= 0) return length + (k - index) + rest;
        }
        return -1;
      } else if (p == kOne) {
        if (index >= n) return -1;
        ++index;
        ++length;
      } else if (p == kBlanks) {
        if (!run(IsFindBlank)) return -1;
      } else if (p == kDigits) {
        if (!run(IsFindDigit)) return -1;
      } else if (p == kIdent) {
        // An identifier cannot start with a digit, so `$` fails at `9x`.
        if (IsFindDigit(at(index)) || !run(IsIdentChar)) return -1;
      } else {
        const char16_t c = at(index);
        if (index >= n || (options_.ignoreCase ? Fold(c) != Fold(p) : c != p)) return -1;
        ++index;
        ++length;
      }
    }
    // With whole word, a match followed by an identifier character is rejected, such as `for`
    // inside `format`.
    if (wordEnd_ &&
        IsIdentChar(text_.GetLine(line).size() > index ? text_.GetLine(line)[index].unicode() : 0))
      return -1;
    return length;
  }

 private:
  const GUI_EX::TextModel& text_;
  const std::u16string& pattern_;
  const FindOptions& options_;
  bool wordEnd_;
};

void SelectByFind(GUI_EX::TextModel& text, FindState& state, int anchor, int cursor) {
  // While this flag is set, the editor's SelectionChanged keeps found and the not-found flags
  // through this selection change.
  state.selectionByFind = true;
  if (anchor < 0)
    text.ClearSelection();
  else
    text.SetSelection(anchor, cursor);
  state.selectionByFind = false;
}

}  // namespace

bool FindPattern(GUI_EX::TextModel& text, FindState& state, bool backwards, const QString& what,
                 const FindOptions& options) {
  const std::u16string pattern = BuildPattern(what, options.wildcards);
  if (pattern.empty()) return false;
  // Word boundaries are checked only at pattern ends that are literal identifier characters, so a
  // pattern starting with a wildcard or `(` gets no start check.
  const bool wordStart = options.wholeWord && !IsWildcard(pattern.front()) && IsIdentChar(pattern.front());
  const bool wordEnd = options.wholeWord && !IsWildcard(pattern.back()) && IsIdentChar(pattern.back());

  // The attempt after a miss wraps around. Moving the caret clears the flags
  // through the selection hook; they are cleared here too, for a caret that
  // was already there.
  if (state.notFoundForwards)
    text.SetCursor(0);
  else if (state.notFoundBackwards)
    text.SetCursor(text.GetLength());
  state.notFoundForwards = state.notFoundBackwards = false;
  int l, h;
  text.GetSelection(l, h);
  // After a match the search starts at its end, otherwise at the selection start, so repeating a
  // forward find moves on instead of selecting the same match again.
  const int c = state.found ? h : l;

  const Matcher matcher(text, pattern, options, wordEnd);
  int index;
  int line = text.GetLinePos(c, &index);
  const int dir = backwards ? -1 : 1;
  for (bool first = true; line >= 0 && line < text.GetLineCount(); line += dir, first = false) {
    const QString& s = text.GetLine(line);
    // Lines after the first are scanned whole: from index 0 going forwards, or from the line end
    // going backwards.
    if (!first) index = backwards ? static_cast<int>(s.size()) : 0;
    const int lineStart = text.GetPos(line);
    // Index may equal the line length, so a pattern starting with a line break can match at a
    // line's end.
    for (; index >= 0 && index <= s.size(); index += dir) {
      // For whole word, a start right after an identifier character is skipped.
      if (wordStart && index > 0 && IsIdentChar(s[index - 1].unicode())) continue;
      const int length = matcher.Match(0, line, index);
      if (length < 0) continue;
      const int p = lineStart + index;
      // Backwards, a match must end before c. With c at 10, a 3-long match at 7 ends at 10 and is
      // skipped.
      if (backwards && p + length >= c) continue;
      SelectByFind(text, state, p, p + length);
      state.found = true;
      return true;
    }
  }
  // On a miss the selection is cleared while the flags are kept, and this direction's not-found
  // flag is set so the next search wraps around.
  SelectByFind(text, state, -1, -1);
  state.found = false;
  (backwards ? state.notFoundBackwards : state.notFoundForwards) = true;
  return false;
}

bool FindWordAtCursor(GUI_EX::TextModel& text, FindState& state, bool backwards) {
  QString what = text.GetSelectedText();
  if (what.isEmpty()) {
    int l, h;
    // With no selection, the identifier around the cursor is taken, with its bounds from
    // IdentifierAt.
    IdentifierAt(text, text.GetCursor(), l, h);
    what = text.GetText(l, h - l);
  }
  const qsizetype lineBreak = what.indexOf(u'\n');
  if (lineBreak >= 0) what.truncate(lineBreak);
  if (what.isEmpty()) return false;
  // The options are whole word and case-sensitive, with no wildcards. The text still passes
  // through BuildPattern, so a backslash in it acts as an escape.
  return FindPattern(text, state, backwards, what, {true, false, false});
}

}  // namespace Upp
