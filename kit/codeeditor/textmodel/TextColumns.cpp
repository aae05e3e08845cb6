#include "TextColumns.h"

#include <algorithm>

namespace GUI_EX {

bool IsDoubleWidth(char16_t ch) { return (ch >= 0x2E80 && ch <= 0xDFAF) || (ch >= 0xF900 && ch <= 0xFAFF); }

int NextColumn(int column, char16_t ch, int tabSize) {
  if (ch == u'\t') return tabSize > 0 ? (column + tabSize) / tabSize * tabSize : column + 1;
  return column + (IsDoubleWidth(ch) ? 2 : 1);
}

int ColumnOfIndex(const QString& line, int index, int tabSize) {
  index = std::clamp(index, 0, static_cast<int>(line.size()));
  int column = 0;
  for (int i = 0; i < index; ++i) column = NextColumn(column, line[i].unicode(), tabSize);
  return column;
}

int IndexAtColumn(const QString& line, int column, int tabSize) {
  int end = 0;
  for (int i = 0; i < line.size(); ++i) {
    end = NextColumn(end, line[i].unicode(), tabSize);
    if (end > column) return i;
  }
  return static_cast<int>(line.size());
}

}  // namespace GUI_EX
