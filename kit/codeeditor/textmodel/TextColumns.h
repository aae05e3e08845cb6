#pragma once
// Character-cell geometry of a line of text: how many columns each character
// takes. A tab advances to the next multiple of the tab size; a character in
// U+2E80..U+DFAF or U+F900..U+FAFF (wide East Asian text) takes two columns;
// every other character one. A character above U+FFFF (its two UTF-16
// units) takes two columns: such characters (emoji, the rarer CJK
// ideographs) are drawn wide. Pure functions; the editor control paints and
// hit-tests with them.
#include <QString>

namespace GUI_EX {

// The column after `ch` when it starts at `column`.
int NextColumn(int column, char16_t ch, int tabSize);
bool IsDoubleWidth(char16_t ch);
// The column at which the character at `index` starts (index clamped to the line).
int ColumnOfIndex(const QString& line, int index, int tabSize);
// The index of the first character whose end column is greater than
// `column`; the line's length when the column is at or beyond its width.
int IndexAtColumn(const QString& line, int column, int tabSize);

}  // namespace GUI_EX
