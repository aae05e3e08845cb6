/*
 * Colours the cells of one line of code from the syntax state at its start. A Painter maps line
 * indexes onto the cells held, which start at `from`, and ignores writes outside them. The main
 * loop reads tokens (comments, quoted literals, brackets, numbers, words) and updates the bracket
 * levels and the closers stack in its own copy of the state. A HighlightResume saved during one
 * call lets a later call for the same line begin near `from` instead of at index 0.
 */
#include "SyntaxHighlight.h"

#include <algorithm>

#include "CodeWords.h"

namespace Upp {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsIdentStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }

// Walks a line's cells, applying styles to the cells held: those of the
// indexes [lo, hi).
class Painter {
 public:
  Painter(std::vector<GUI_EX::HighlightCell>& cells, int lo)
      : cells_(cells), lo_(lo), hi_(lo + static_cast<int>(cells.size())) {}

  int End() const { return hi_; }
  void Style(int from, int to, const TextStyle& style) {
    // Clipped to the held cells, so a range up to n + 1 reaches the line-end cell only when that
    // cell is held.
    for (int i = std::max(from, lo_); i < std::min(to, hi_); ++i) {
      GUI_EX::HighlightCell& cell = At(i);
      cell.ink = style.colour;
      // Ink is replaced but font flags are ORed, so a later style never clears a flag set earlier.
      cell.bold |= style.bold;
      cell.italic |= style.italic;
      cell.underline |= style.underline;
    }
  }
  void Ink(int i, const QColor& ink) {
    if (Holds(i)) At(i).ink = ink;
  }
  void Paper(int from, int to, const QColor& paper) {
    for (int i = std::max(from, lo_); i < std::min(to, hi_); ++i) At(i).paper = paper;
  }
  void Mark(int i, const TextStyle& style) {
    if (!Holds(i)) return;
    Paper(i, i + 1, style.colour);
    GUI_EX::HighlightCell& cell = At(i);
    cell.bold |= style.bold;
    cell.italic |= style.italic;
    cell.underline |= style.underline;
  }
  bool Holds(int i) const { return i >= lo_ && i < hi_; }
  GUI_EX::HighlightCell& At(int i) { return cells_[static_cast<size_t>(i - lo_)]; }

 private:
  std::vector<GUI_EX::HighlightCell>& cells_;
  int lo_, hi_;
};

// Set 1 gives keywords, 2 to 4 the extra sets, and any other value the plain identifier style.
const TextStyle& WordStyle(const SyntaxStyles& styles, int set) {
  switch (set) {
    case 1:
      return styles.keyword;
    case 2:
      return styles.set2;
    case 3:
      return styles.set3;
    case 4:
      return styles.set4;
    default:
      return styles.identifier;
  }
}

}  // namespace

void HighlightLine(const QString& text, int linePos, SyntaxState s, bool caretLine, const SyntaxWords& words,
                   const SyntaxStyles& styles, const BracketMarks& marks,
                   std::vector<GUI_EX::HighlightCell>& cells, int from, int line, HighlightResume* resume) {
  int n = static_cast<int>(text.size());  // characters left to colour
  Painter paint(cells, from);
  s.ResetAtTopLevel(text);
  // n + 1 includes the line-end cell, so the line's paper runs past its last character.
  paint.Paper(0, n + 1, caretLine ? styles.caretLinePaper : styles.linePaper);

  auto markBracket = [&](int i) {
    const int p = linePos + i;
    // Mode 0 marks nothing. Any other mode marks the caret's bracket, while its partner is marked
    // always in mode 1 and in mode 2 only while flashOn.
    if (p == marks.bracket && marks.mode != 0)
      paint.Mark(i, styles.caretBracket);
    else if (p == marks.partner && (marks.mode == 1 || (marks.mode == 2 && marks.flashOn)))
      paint.Mark(i, styles.partnerBracket);
  };
  // Bracket ink cycles through four colours by nesting level; a negative level uses the first.
  auto bracketInk = [&](int level) { return styles.bracket[std::max(level, 0) % 4]; };

  int depth = static_cast<int>(s.blockIndents.size()) - 1;
  bool comment = s.comment;
  // A line that continues a // comment is comment through its line-end cell. A continued string
  // colours only the characters. Setting n to 0 skips the token loop.
  if (s.continued && s.lineComment) {
    paint.Style(0, n + 1, styles.comment);
    n = 0;  // a continued line comment: the whole line
  } else if (s.continued && s.string) {
    paint.Style(0, n, styles.literal);
    n = 0;  // a continued string: the whole line
  }
  int i = 0;
  bool normalPaperOn = false;
  // A saved resume point is used only for the same non-negative line, at or before `from`, and
  // only when the line still needs a scan. Its state replaces the one computed from the line
  // start.
  if (resume && resume->line == line && line >= 0 && resume->index <= from && n > 0) {
    i = resume->index;
    s = resume->state;
    comment = resume->comment;
    depth = resume->depth;
    normalPaperOn = resume->normalPaperOn;
    if (normalPaperOn) paint.Paper(i, n + 1, styles.normalPaper);
  }
  constexpr int kResumeBefore = 4096;  // a resume point at most this far before `from`
  bool saved = false;
  // The scan stops at the end of the held cells; nothing after them is coloured.
  while (i < n && i < paint.End()) {
    // The first token start within 4096 units before `from` is saved for the next call on this
    // line. With from 10000, that is the first token boundary at or after 5904.
    if (resume && line >= 0 && !saved && i + kResumeBefore >= from && i <= from) {
      *resume = {line, i, s, comment, depth, normalPaperOn};
      saved = true;
    }
    const char16_t c = text[i].unicode();
    const char16_t c2 = i + 1 < n ? text[i + 1].unicode() : 0;
    if (c == u'/' && c2 == u'/') {
      paint.Style(i, n + 1, styles.comment);
      break;
    }
    if (comment) {
      const int len = c == u'*' && c2 == u'/' ? 2 : 1;
      paint.Style(i, i + len, styles.comment);
      if (len == 2) comment = false;
      i += len;
      continue;
    }
    if (c == u'"' || c == u'\'') {
      // A quote runs to the next quote of the same kind; with none, the literal runs to the line's
      // end.
      const qsizetype close = text.indexOf(QChar(c), i + 1);
      const int end = close < 0 ? n : static_cast<int>(close) + 1;
      paint.Style(i, end, styles.literal);
      i = end;
      continue;
    }
    if (c == u'/' && c2 == u'*') {
      paint.Style(i, i + 2, styles.comment);
      comment = true;
      i += 2;
      continue;
    }
    if (c == u'(' || c == u'[' || c == u'{') {
      int& level = c == u'(' ? s.roundLevel : c == u'[' ? s.squareLevel : s.braceLevel;
      s.closers.push_back(c == u'(' ? u')' : c == u'[' ? u']' : u'}');
      markBracket(i);
      paint.Ink(i, bracketInk(level));
      ++level;
      // An opening brace that is not the last character switches the rest of the line, and its
      // line-end cell, to normal paper.
      if (c == u'{' && i + 1 < n) {
        paint.Paper(i + 1, n + 1, styles.normalPaper);
        normalPaperOn = true;
      }
      ++i;
      continue;
    }
    if (c == u')' || c == u']' || c == u'}') {
      char16_t popped = 0;
      if (!s.closers.empty()) {
        popped = s.closers.back();
        s.closers.pop_back();
      }
      // A '}' that pops a closer while blocks are open lowers the depth and switches to normal
      // paper from itself on.
      if (c == u'}' && depth > 0 && popped != 0) {
        --depth;
        paint.Paper(i, n + 1, styles.normalPaper);
        normalPaperOn = true;
      }
      markBracket(i);
      int& level = c == u')' ? s.roundLevel : c == u']' ? s.squareLevel : s.braceLevel;
      // A matching closer returns to the level its opener had, so both get the same ink. A '}'
      // with nothing open keeps the current level's ink. Any other closer is inked as a mismatch
      // (or as level 0 at index 0) and resets all bracket tracking.
      if (popped == c && level > 0) {
        --level;
        paint.Ink(i, bracketInk(level));
      } else if (popped == 0 && c == u'}') {
        paint.Ink(i, bracketInk(level));
      } else {
        paint.Ink(i, i == 0 ? styles.bracket[0] : styles.mismatch);
        s.closers.clear();
        s.roundLevel = s.squareLevel = s.braceLevel = 0;
      }
      ++i;
      continue;
    }
    // A digit or '$' starts a literal that takes in the digits after it only.
    if (IsDigit(c) || c == u'$') {
      int end = i + 1;
      while (end < n && IsDigit(text[end].unicode())) ++end;
      paint.Style(i, end, styles.literal);
      i = end;
      continue;
    }
    if (IsIdentStart(c)) {
      int end = i + 1;
      while (end < n && IsIdentChar(text[end].unicode())) ++end;
      // A word that ends at or before `from` holds no cells, so it is passed without a lookup.
      if (end > from) paint.Style(i, end, WordStyle(styles, words.SetOf(QStringView(text).mid(i, end - i))));
      i = end;
      continue;
    }
    paint.Ink(i, styles.normalInk);
    ++i;
  }
  // Underscores in the held cells lose bold and italic, whatever style set them.
  for (int k = from; k < std::min(static_cast<int>(text.size()), paint.End()); ++k) {
    if (text[k] == u'_') {
      paint.At(k).bold = false;
      paint.At(k).italic = false;
    }
  }
}

}  // namespace Upp
