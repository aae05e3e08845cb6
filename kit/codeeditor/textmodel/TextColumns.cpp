/*
 * Computes display columns from UTF-16 units. Each character advances the column through
 * NextColumn, or by 2 for a surrogate pair, and ColumnOfIndex and IndexAtColumn walk a line with
 * that same rule in opposite directions.
 */
#include "TextColumns.h"

#include <algorithm>

namespace GUI_EX {

bool IsDoubleWidth(char16_t ch) { return (ch >= 0x2E80 && ch <= 0xDFAF) || (ch >= 0xF900 && ch <= 0xFAFF); }

int NextColumn(int column, char16_t ch, int tabSize) {
  // With tab size 4, a tab at column 5 moves to 8 and a tab at column 8 moves to 12. A tab size of
  // 0 or less makes a tab one column wide.
  if (ch == u'\t') return tabSize > 0 ? (column + tabSize) / tabSize * tabSize : column + 1;
  return column + (IsDoubleWidth(ch) ? 2 : 1);
}

namespace {

// ColumnUnits of the character at i: 2 for a surrogate pair, else 1.
int ColumnUnits(const QString& line, int i) {
  return line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2 : 1;
}

// The column after the character of `units` units starting with `ch`.
int After(int column, char16_t ch, int units, int tabSize) {
  return units == 2 ? column + 2 : NextColumn(column, ch, tabSize);
}

}  // namespace

int ColumnOfIndex(const QString& line, int index, int tabSize) {
  index = std::clamp(index, 0, static_cast<int>(line.size()));
  int column = 0;
  for (int i = 0; i < index;) {
    const int units = ColumnUnits(line, i);
    column = After(column, line[i].unicode(), units, tabSize);
    i += units;
  }
  return column;
}

int IndexAtColumn(const QString& line, int column, int tabSize) {
  int end = 0;
  for (int i = 0; i < line.size();) {
    const int units = ColumnUnits(line, i);
    end = After(end, line[i].unicode(), units, tabSize);
    // A column inside a wide character or tab gives that character's index. With tab size 4,
    // column 2 in `\tx` gives 0.
    if (end > column) return i;
    i += units;
  }
  return static_cast<int>(line.size());
}

}  // namespace GUI_EX
