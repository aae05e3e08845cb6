/*
 * Finds identifier and word edges in a text model for caret moves and word deletes, with ASCII
 * letters, digits and '_' as identifier characters. Two helpers walk forward or back from a
 * position while a predicate holds, forward on the character at the position and back on the one
 * before it, and stop at the text's ends. The public functions choose the predicate by the
 * character at or before the position.
 */
#include "CodeWords.h"

#include <algorithm>

namespace Upp {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

template <typename Pred>
int SkipForward(const GUI_EX::TextModel& text, int pos, Pred pred) {
  const int n = text.GetLength();
  while (pos < n && pred(text.GetChar(pos))) ++pos;
  return pos;
}

template <typename Pred>
int SkipBack(const GUI_EX::TextModel& text, int pos, Pred pred) {
  while (pos > 0 && pred(text.GetChar(pos - 1))) --pos;
  return pos;
}

}  // namespace

bool IsIdentChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

void IdentifierAt(const GUI_EX::TextModel& text, int pos, int& l, int& h) {
  l = h = pos;
  // For a non-identifier character the range stays empty at pos; otherwise it grows both ways,
  // e.g. "foo_bar+" with pos 2 gives [0, 7).
  if (!IsIdentChar(text.GetChar(pos))) return;
  l = SkipBack(text, pos, IsIdentChar);
  h = SkipForward(text, pos, IsIdentChar);
}

int NextIdentBoundary(const GUI_EX::TextModel& text, int pos) {
  if (IsIdentChar(text.GetChar(pos))) return SkipForward(text, pos, IsIdentChar);
  return SkipForward(text, pos, [](char16_t c) { return !IsIdentChar(c); });
}

int PrevIdentBoundary(const GUI_EX::TextModel& text, int pos) {
  if (pos <= 0) return 0;
  if (IsIdentChar(text.GetChar(pos - 1))) return SkipBack(text, pos, IsIdentChar);
  return SkipBack(text, pos, [](char16_t c) { return !IsIdentChar(c); });
}

int DeleteWordEnd(const GUI_EX::TextModel& text, int pos) {
  const char16_t c = text.GetChar(pos);
  if (IsIdentChar(c)) return SkipForward(text, pos, IsIdentChar);
  if (IsBlank(c)) return SkipForward(text, pos, IsBlank);
  // Any other character is deleted alone; the min keeps the end at the text's length when pos is
  // already there.
  return std::min(pos + 1, text.GetLength());
}

int DeleteWordBackStart(const GUI_EX::TextModel& text, int pos) {
  if (pos <= 0) return 0;
  const char16_t c = text.GetChar(pos - 1);
  if (IsIdentChar(c)) return SkipBack(text, pos, IsIdentChar);
  if (IsBlank(c)) return SkipBack(text, pos, IsBlank);
  return pos - 1;
}

}  // namespace Upp
