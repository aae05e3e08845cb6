/*
 * Tests the conversion between character index and display column with a tab width of 4: a tab
 * advances to the next multiple of 4, and the wide characters in the table take two columns each.
 */
#include <gtest/gtest.h>

#include "TextColumns.h"

namespace {

TEST(TextColumns, TabsAndDoubleWidthCharacters) {
  struct Case {
    const char16_t* line;
    int index, column;
  };
  // For example, in "abcd\tx" index 5 gives column 8: four letters reach column 4 and the tab
  // jumps to 8. An index past the end stops at the line's width, so "ab" with index 9 gives 2.
  const Case columns[] = {
      {u"abc\tx", 3, 3},        {u"abc\tx", 4, 4},        {u"abcd\tx", 5, 8}, {u"\t\tx", 2, 8},
      {u"\x4E2D\x6587x", 1, 2}, {u"\x4E2D\x6587x", 2, 4}, {u"\xF900x", 1, 2}, {u"ab", 9, 2},
  };
  for (const Case& c : columns) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GUI_EX::ColumnOfIndex(QString::fromUtf16(c.line), c.index, 4), c.column);
  }
  // The first character whose end column is past the given column.
  const QString cjk = QString::fromUtf16(u"\x4E2D\x6587");
  EXPECT_EQ(GUI_EX::IndexAtColumn(cjk, 0, 4), 0);
  EXPECT_EQ(GUI_EX::IndexAtColumn(cjk, 1, 4), 0);
  EXPECT_EQ(GUI_EX::IndexAtColumn(cjk, 2, 4), 1);
  EXPECT_EQ(GUI_EX::IndexAtColumn(cjk, 4, 4), 2);
  // Column 3 lies inside the tab spanning columns 1 to 4, so the result is the tab's index 1. A
  // column past the end gives the line length, 3.
  EXPECT_EQ(GUI_EX::IndexAtColumn("a\tb", 3, 4), 1);
  EXPECT_EQ(GUI_EX::IndexAtColumn("a\tb", 4, 4), 2);
  EXPECT_EQ(GUI_EX::IndexAtColumn("a\tb", 40, 4), 3);
}

}  // namespace
