// The item list: which row a point hits, the cursor by mouse and keys,
// scrolling to the cursor, swapping, clearing, the images of the hot and the
// selected row, and the scroll bar shown only while the rows overflow.
#include <gtest/gtest.h>

#include <string>

#include "ListEx.h"
#include "MouseInput.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;
using kittest::MouseInput;
using kittest::SkinAt;

// A top-level list of `rows` rows, 200 x `height`.
struct List : ListEx {
  // Rows are named "Row 0", "Row 1" and so on. The list is shown, laid out and grabbed once, so
  // that its scroll bar and sizes are settled before a test acts.
  explicit List(int rows, int height = 200) {
    for (int i = 0; i < rows; ++i) Add(QStringLiteral("Row %1").arg(i));
    SetRect(0, 0, 200, height);
    show();
    SyncLayout();
    kittest::Grab(*this);
  }
};

TEST(ListExTest, ClickSelectsTheRowUnderTheMouseTopEdgeBelongsAbove) {
  struct Case {
    int y, cursor;
    int picks;
  };
  // Rows are 32 pixels, and a row's top edge counts for the row above: y 32 still hits row 0 and y
  // 33 hits row 1. Below the last row, at y 150, the cursor keeps the 3 it was given, yet
  // WhenLeftDown and WhenPick each still fire once.
  const Case cases[] = {{1, 0, 1},  {32, 0, 1}, {33, 1, 1},
                        {64, 1, 1}, {65, 2, 1}, {150, 3, 1} /* none hit */};
  for (const Case& c : cases) {
    List list(3);
    list.SetCursor(3);
    int downs = 0, picks = 0;
    list.WhenLeftDown = [&] { ++downs; };
    list.WhenPick = [&] { ++picks; };
    MouseInput in(list);
    in.Click(QPoint(50, c.y));
    EXPECT_EQ(list.cursor, c.cursor) << c.y;
    EXPECT_EQ(picks, c.picks) << c.y;
    EXPECT_EQ(downs, 1) << c.y;
  }
}

TEST(ListExTest, MouseCallbacksRunOnlyWhileEnabledAndEditable) {
  struct Case {
    const char* name;
    bool enabled, editable;
    std::string events;
  };
  // A fresh list of three rows starts with its cursor at 0, and the cursor moves to row 1 (y 40)
  // only in the case where the callbacks run.
  const Case cases[] = {
      // The second press of a double click arrives as the double click.
      {"enabled", true, true, "down,pick,double,right,"},
      {"read-only", true, false, ""},
      {"disabled", false, true, ""},
  };
  for (const Case& c : cases) {
    List list(3);
    std::string events;
    list.WhenLeftDown = [&] { events += "down,"; };
    list.WhenPick = [&] { events += "pick,"; };
    list.WhenLeftDouble = [&] { events += "double,"; };
    list.WhenRightUp = [&] { events += "right,"; };
    list.Enable(c.enabled);
    list.SetEditable(c.editable);
    MouseInput in(list);
    in.DoubleClick(QPoint(50, 40));
    in.Click(QPoint(50, 40), Qt::RightButton);
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_EQ(list.cursor, c.events.empty() ? 0 : 1) << c.name;
  }
}

TEST(ListExTest, KeysMoveTheCursorWithinTheRows) {
  struct Case {
    int rows, from;
    Upp::dword key;
    bool handled;
    int to;
  };
  // Up on the first row and Down on the last are handled but leave the cursor where it is. Enter
  // keeps the cursor and fires WhenEnter and WhenPick once each. Left is not handled. On an empty
  // list, Down is handled and the cursor stays at -1.
  const Case cases[] = {
      {3, 0, Upp::K_UP, true, 0},     {3, 1, Upp::K_UP, true, 0},    {3, 2, Upp::K_DOWN, true, 2},
      {3, 0, Upp::K_DOWN, true, 1},   {3, 1, Upp::K_ENTER, true, 1}, {3, 1, Upp::K_LEFT, false, 1},
      {0, -1, Upp::K_DOWN, true, -1},
  };
  for (const Case& c : cases) {
    List list(c.rows);
    list.SetCursor(c.from);
    int enters = 0, picks = 0;
    list.WhenEnter = [&] { ++enters; };
    list.WhenPick = [&] { ++picks; };
    EXPECT_EQ(list.Key(c.key, 1), c.handled) << c.key;
    EXPECT_EQ(list.cursor, c.to) << c.key;
    EXPECT_EQ(enters, c.key == Upp::K_ENTER ? 1 : 0);
    EXPECT_EQ(picks, enters);
  }
}

// Cursor 5 scrolls to 115, that is five lines of 23 (the set 22 plus one). Cursor -1 leaves the
// scroll where it was. The last row asks for more than the range allows, so the scroll stops at
// the end value shown, and GetData then reports the cursor row.
TEST(ListExTest, SetCursorScrollsByTheLineSizeWhichIsOneMoreThanTheRow) {
  List list(40, 100);
  list.SetLineCy(22);
  list.SetCursor(5);
  EXPECT_EQ(list.scroll.Get(), 115);
  list.SetCursor(0);
  EXPECT_EQ(list.scroll.Get(), 0);
  list.SetCursor(-1);
  EXPECT_EQ(list.scroll.Get(), 0);
  list.SetCursor(39);
  EXPECT_EQ(list.scroll.Get(), 40 * 22 - 100) << "clamped to the end";
  EXPECT_EQ(list.GetData(), Upp::Value(39));
}

TEST(ListExTest, SwapExchangesClampedRowsAndMovesTheCursorOneStep) {
  struct Case {
    int i, j, cursor;
    const char* order;
    int cursorAfter;
  };
  // Indexes are clamped into 0..2 first, so (0, 3) swaps rows 0 and 2 and (-4, 1) swaps rows 0 and
  // 1. A cursor on one swapped row moves one step toward the other row, not onto it: 0 becomes 1
  // and 2 becomes 1. A cursor on neither row stays put.
  const Case cases[] = {
      {0, 3, 0, "Row 2,Row 1,Row 0", 1},
      {2, 0, 2, "Row 2,Row 1,Row 0", 1},
      {-4, 1, 2, "Row 1,Row 0,Row 2", 2},
      {1, 1, 0, "Row 0,Row 1,Row 2", 0},
  };
  for (const Case& c : cases) {
    List list(3);
    list.SetCursor(c.cursor);
    list.Swap(c.i, c.j);
    QStringList order;
    for (const LabelEx& l : list.items) order << l.text;
    EXPECT_EQ(order.join(','), QString::fromLatin1(c.order)) << c.i << "," << c.j;
    EXPECT_EQ(list.cursor, c.cursorAfter) << c.i << "," << c.j;
  }
  List empty(0);
  empty.Swap(0, 1);
  EXPECT_TRUE(empty.items.empty());
}

// maxWidth keeps the widest row measured before the Clear, even though no rows remain.
TEST(ListExTest, ClearLeavesNoSelectionButKeepsTheWidestWidth) {
  List list(3);
  const int widest = list.maxWidth;
  EXPECT_GT(widest, 4);
  list.Clear();
  EXPECT_EQ(list.cursor, -1);
  EXPECT_EQ(list.hot, ListEx::kNoHot);
  EXPECT_EQ(list.maxWidth, widest);
  EXPECT_EQ(list.GetTotalCy(), 0);
}

// Row 1 is selected and row 2 is hot. At x 190, near the right end of each row's middle line, row
// 0 is plain white, the selected row shows I_LB1 and the hot row I_LB0. An empty list is white at
// every probed point and shows no scroll bar.
TEST(ListExTest, HotAndSelectedRowsDrawTheirImagesAndEmptyListIsWhite) {
  TestSkinScope skin;
  List list(4);
  list.SetCursor(1);
  MouseInput in(list);
  in.Move(QPoint(150, 80));  // row 2
  const QImage img = kittest::Grab(list);
  EXPECT_EQ(list.hot, 2);
  EXPECT_EQ(SkinAt(img, 190, 16), -1) << "row 0: plain";
  EXPECT_EQ(QColor(img.pixel(190, 16)), QColor(Qt::white));
  EXPECT_EQ(SkinAt(img, 190, 48), I::I_LB1);
  EXPECT_EQ(SkinAt(img, 190, 80), I::I_LB0);
  in.Move(QPoint(150, 48));  // the hot row is the selected one: LB1 only
  EXPECT_EQ(SkinAt(kittest::Grab(list), 190, 48), I::I_LB1);

  List empty(0);
  const QImage e = kittest::Grab(empty);
  EXPECT_FALSE(empty.scroll.IsShown());
  for (QPoint p : {QPoint(0, 0), QPoint(199, 199), QPoint(100, 50)})
    EXPECT_EQ(QColor(e.pixel(p)), QColor(Qt::white));
}

TEST(ListExTest, ScrollBarShowsOnlyWhileRowsOverflow) {
  // Six rows of 32 make 192 and fit in 200. A seventh row makes 224, which brings up the scroll
  // bar and narrows the rows' area to 184. One notch asks for three lines, 96, but is clamped to
  // 224 - 200 = 24.
  List list(6, 200);  // 192 high: fits
  EXPECT_FALSE(list.scroll.IsShown());
  list.Add(QStringLiteral("Row 6"));
  kittest::Grab(list);
  EXPECT_TRUE(list.scroll.IsShown());
  EXPECT_EQ(list.GetSize().width(), 184);
  MouseInput in(list);
  in.Wheel(QPoint(50, 50), -120);
  EXPECT_EQ(list.scroll.Get(), 224 - 200) << "three lines of 32, clamped";
}

// Adding a narrower text leaves maxWidth as it was. The same text with a 16-pixel image measures
// 32 more. An empty LabelEx still counts 14 wide and 32 high.
TEST(ListExTest, AddRecordsTheWidestRow) {
  ListEx list;
  list.Add(QStringLiteral("ab"));
  const int ab = list.maxWidth;
  list.Add(QStringLiteral("a"));
  EXPECT_EQ(list.maxWidth, ab);
  QImage img(16, 16, QImage::Format_RGBA8888);
  list.Add(QStringLiteral("ab"), img);
  EXPECT_EQ(list.maxWidth, ab + 32);
  ListEx other;
  other.Add(LabelEx());
  EXPECT_EQ(other.maxWidth, 14);
  EXPECT_EQ(other.GetTextSize(), QSize(0, 32));
}

}  // namespace
}  // namespace GUI_EX
