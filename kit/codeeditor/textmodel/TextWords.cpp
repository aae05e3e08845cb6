/*
 * Sorts each character as blank, word, line break or other, and steps over runs of one class to
 * find word boundaries and the double-click word. The scans read only GetChar, which gives '\n' at
 * a line break and 0 at the text's end.
 */
#include "TextWords.h"

#include <QChar>

namespace GUI_EX {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// 0 blank, 1 word, 2 line break, 3 anything else.
int ClassOf(char16_t c) {
  if (IsBlank(c)) return 0;
  if (IsWordChar(c)) return 1;
  return c == u'\n' ? 2 : 3;
}

}  // namespace

bool IsWordChar(char16_t ch) { return ch == u'_' || QChar(ch).isLetterOrNumber(); }

int NextWordPos(const TextModel& text, int pos) {
  const int n = text.GetLength();
  if (pos >= n) return n;
  const int cls = ClassOf(text.GetChar(pos));
  // A line break is passed alone, and a blank start skips no run. From 0 in "ab  cd" the run "ab"
  // ends at 2 and the blanks end at 4.
  if (cls == 2)
    ++pos;
  else if (cls != 0)
    while (pos < n && ClassOf(text.GetChar(pos)) == cls) ++pos;
  while (pos < n && IsBlank(text.GetChar(pos))) ++pos;
  return pos;
}

int PrevWordPos(const TextModel& text, int pos) {
  while (pos > 0 && IsBlank(text.GetChar(pos - 1))) --pos;
  if (pos <= 0) return 0;
  const int cls = ClassOf(text.GetChar(pos - 1));
  if (cls == 2) return pos - 1;
  while (pos > 0 && ClassOf(text.GetChar(pos - 1)) == cls) --pos;
  return pos;
}

bool GetWordSelection(const TextModel& text, int pos, int& l, int& h) {
  // At the text's end GetChar gives 0, which is no word character, so these loops stop there
  // without a length check.
  if (!IsWordChar(text.GetChar(pos))) return false;
  l = h = pos;
  while (l > 0 && IsWordChar(text.GetChar(l - 1))) --l;
  while (IsWordChar(text.GetChar(h))) ++h;
  while (text.GetChar(h) == u' ') ++h;
  return true;
}

}  // namespace GUI_EX
