// The frame list on its own: keys and scrolling, clicks on cells, borders
// and gaps, the double click, the menu on a right click, swapping and
// removing items, and what it paints.
#include <gtest/gtest.h>

#include <QTest>

#include "GUI_EX_O2010B.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "SpriteListView.h"

namespace ORV {
namespace {

// A 300 x 160 list of "Frame i" items, scrolled to the start with item 0 selected. The callbacks
// are set last, so the setup itself counts nothing.
struct Strip {
  explicit Strip(int items, int width = 300) {
    list.SetRect(0, 0, width, 160);
    list.show();
    for (int i = 0; i < items; ++i) list.Add(QStringLiteral("Frame %1").arg(i));
    list.SyncLayout();
    list.ScrollTo(0);
    list.SetCursor(items > 0 ? 0 : -1);
    list.WhenAction = [this] { ++actions; };
    list.WhenLeftDouble = [this] { ++doubles; };
    list.WhenLeftClick = [this] { ++emptyClicks; };
    list.WhenEnter = [this] { ++enters; };
  }
  SpriteListView list;
  int actions = 0, doubles = 0, emptyClicks = 0, enters = 0;
};

// Pitch 116 per cell: Right from 1 scrolls by one pitch to 116, and Left onto item 2 scrolls to 2
// x 116 = 232. On a 3-item list, Right on the last item stops at 48.
TEST(SpriteListViewTest, KeysMoveTheCursorAndScrollTheStrip) {
  struct Case {
    const char* name;
    int items, from;
    Qt::Key key;
    int cursor, scroll, actions, enters;
  } cases[] = {
      {"Right from 1 to 2 reaches the edge: one pitch", 10, 1, Qt::Key_Right, 2, 116, 1, 0},
      {"Right from 0 to 1 stays in view", 10, 0, Qt::Key_Right, 1, 0, 1, 0},
      {"Right on the last item still shows its cell whole", 3, 2, Qt::Key_Right, 2, 48, 1, 0},
      {"Left from 3 scrolls to its cell", 10, 3, Qt::Key_Left, 2, 232, 1, 0},
      {"Left on the first item", 10, 0, Qt::Key_Left, 0, 0, 1, 0},
      {"Enter with a cursor", 3, 1, Qt::Key_Return, 1, 0, 0, 1},
      {"Right on an empty list", 0, -1, Qt::Key_Right, -1, 0, 1, 0},
      {"Enter on an empty list", 0, -1, Qt::Key_Return, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strip s(c.items);
    // A start at item 3 or later is first scrolled to that item's cell, 3 x 116 = 348 for Left
    // from 3.
    if (c.from >= 3) s.list.ScrollTo(c.from * SpriteListView::kPitch);
    s.list.SetCursor(c.from);
    // SetCursor may fire WhenAction; resetting means only the key's action is counted.
    s.actions = 0;
    const bool handled = s.list.Key(c.key == Qt::Key_Right  ? Upp::K_RIGHT
                                    : c.key == Qt::Key_Left ? Upp::K_LEFT
                                                            : Upp::K_ENTER,
                                    1);
    EXPECT_TRUE(handled) << "reported as handled whether anything changed or not";
    EXPECT_EQ(s.list.GetCursor(), c.cursor);
    EXPECT_EQ(s.list.GetScroll(), c.scroll);
    EXPECT_EQ(s.actions, c.actions);
    EXPECT_EQ(s.enters, c.enters);
  }
  Strip s(3);
  EXPECT_FALSE(s.list.Key(Upp::K_DELETE, 1)) << "other keys go on to the window";
  EXPECT_FALSE(s.list.Key(Upp::K_CTRL | Upp::K_LEFT, 1));
}

// A real key event on the focused list takes the same path as Key: Right from 1 gives cursor 2 and
// scroll 116.
TEST(SpriteListViewTest, RealKeyEventsReachTheList) {
  Strip s(10);
  s.list.SetCursor(1);
  s.list.SetFocus();
  QTest::keyClick(&s.list, Qt::Key_Right);
  EXPECT_EQ(s.list.GetCursor(), 2);
  EXPECT_EQ(s.list.GetScroll(), 116);
}

// x = 10 + 116 + 48 = 174 is the middle of cell 1, x = 116 is the gap after cell 0 and x = 126 is
// cell 1's border. y = 120 is in cell 0's label strip and y = 135 is below the cells. Border, gap
// and below each clear the cursor and fire WhenLeftClick once.
TEST(SpriteListViewTest, ClicksSelectCellsAndEmptySpaceClearsTheSelection) {
  struct Case {
    const char* name;
    QPoint at;
    int cursor, emptyClicks;
  } cases[] = {
      {"the middle of cell 1", {10 + 116 + 48, 60}, 1, 0},
      {"the label strip of cell 0", {50, 10 + 110}, 0, 0},
      {"the left border line of cell 1", {10 + 116, 60}, -1, 1},
      {"the gap between cells 0 and 1", {10 + 96 + 10, 60}, -1, 1},
      {"below the cells", {50, 135}, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strip s(2);
    s.list.SetCursor(0);
    kittest::MouseInput(s.list).Click(c.at);
    EXPECT_EQ(s.list.GetCursor(), c.cursor);
    EXPECT_EQ(s.emptyClicks, c.emptyClicks);
    // Every click fires WhenAction, whether it lands on a cell or not.
    EXPECT_GE(s.actions, 1);
  }
}

// A double click on a cell selects it and fires WhenLeftDouble once; on empty space it clears the
// cursor without firing.
TEST(SpriteListViewTest, DoubleClickOnACellOnlyFiresTheDoubleClick) {
  Strip s(3);
  kittest::MouseInput mouse(s.list);
  mouse.DoubleClick(s.list.CellRect(2).center());
  EXPECT_EQ(s.list.GetCursor(), 2);
  EXPECT_EQ(s.doubles, 1);
  mouse.DoubleClick(QPoint(290, 135));
  EXPECT_EQ(s.list.GetCursor(), -1);
  EXPECT_EQ(s.doubles, 1);
}

// WhenBar builds the menu on each right click: on empty space the cursor stays at 1, and on a cell
// it moves there, so built reaches 2.
TEST(SpriteListViewTest, RightClickOpensTheOwnersMenuAndKeepsTheSelectionOnEmptySpace) {
  Strip s(3);
  int built = 0;
  s.list.WhenBar = [&](GUI_EX::BarEx& bar) {
    ++built;
    bar.Add(QStringLiteral("Open"), [] {});
  };
  s.list.menu.fadeMs = 0;
  s.list.SetCursor(1);
  kittest::MouseInput mouse(s.list);
  mouse.Click(QPoint(290, 135), Qt::RightButton);
  EXPECT_EQ(s.list.GetCursor(), 1);
  EXPECT_TRUE(s.list.menu.IsMenuOpen());
  s.list.menu.Close();
  mouse.Click(s.list.CellRect(2).center(), Qt::RightButton);
  EXPECT_EQ(s.list.GetCursor(), 2);
  EXPECT_EQ(built, 2);
  s.list.menu.Close();
}

// Swap exchanges the thumbnails of items 0 and 1, while each label stays with its position.
TEST(SpriteListViewTest, SwapMovesPicturesAndKeepsLabelsAndRemovingMovesTheCursor) {
  Strip s(3);
  QImage a(4, 4, QImage::Format_RGBA8888), b(6, 6, QImage::Format_RGBA8888);
  s.list.SetThumbnail(0, a);
  s.list.SetThumbnail(1, b);
  s.list.Swap(0, 1);
  EXPECT_EQ(s.list.Item(0).label, "Frame 0");
  EXPECT_EQ(s.list.Item(0).thumbnail.size(), QSize(6, 6));
  EXPECT_EQ(s.list.Item(1).label, "Frame 1");
  EXPECT_EQ(s.list.Item(1).thumbnail.size(), QSize(4, 4));

  // RemoveCursor on the last item moves to the new last and elsewhere keeps the index. It gives -1
  // once the list empties and changes nothing on an empty list.
  s.list.SetCursor(2);
  s.list.RemoveCursor();
  EXPECT_EQ(s.list.GetCursor(), 1) << "the last removed: the new last";
  s.list.SetCursor(0);
  s.list.RemoveCursor();
  EXPECT_EQ(s.list.GetCursor(), 0);
  s.list.RemoveCursor();
  EXPECT_EQ(s.list.GetCursor(), -1);
  EXPECT_EQ(s.list.GetCount(), 0);
  s.list.RemoveCursor();
  EXPECT_EQ(s.list.GetCount(), 0);
}

TEST(SpriteListViewTest, PaintsCellsOnTheGreyStripWithTheSelectionImage) {
  Strip s(2);
  QImage thumb(20, 10, QImage::Format_RGBA8888);
  thumb.fill(QColor(0, 0, 255));
  s.list.SetThumbnail(1, thumb);
  s.list.SetCursor(0);
  const QImage shot = kittest::Grab(s.list);
  // Grey shows at (5, 5), outside every cell.
  EXPECT_EQ(kittest::PixelHex(shot, 5, 5), "#e6e6e6");
  // The thumbnail centred in the 96 x 96 area of cell 1.
  const int x = 10 + 116 + 48 - 10, y = 10 + 48 - 5;
  // 164 = 174 - 10 and 53 = 58 - 5 give the top-left of the 20 x 10 thumbnail centred on cell 1.
  // (183, 62) is its last pixel and (184, 63) lies past it.
  EXPECT_EQ(kittest::PixelHex(shot, x, y), "#0000ff");
  EXPECT_EQ(kittest::PixelHex(shot, x + 19, y + 9), "#0000ff");
  EXPECT_NE(kittest::PixelHex(shot, x + 20, y + 10), "#0000ff");
  // The selected cell shows the selection image, the other one does not.
  EXPECT_NE(kittest::PixelHex(shot, 10 + 48, 10 + 48), "#e6e6e6");
  // (131, 15) lies inside the unselected cell 1, which shows only the grey.
  EXPECT_EQ(kittest::PixelHex(shot, 10 + 116 + 5, 10 + 5), "#e6e6e6");
}

}  // namespace
}  // namespace ORV
