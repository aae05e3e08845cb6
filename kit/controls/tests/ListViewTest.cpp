// The icon list view: the grid layout, the cursor by mouse and keys, the
// Ctrl+click selection, removal, swaps and moves keeping the selection on its
// items, the modified underline, clipped names, and the in-place rename.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "DrawHelpers.h"
#include "Font.h"
#include "ListView.h"
#include "Look.h"
#include "MouseInput.h"
#include "PixelProbe.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using kittest::MouseInput;

// A filled square used as each item's icon.
QImage Square(int size = 16) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(QColor(200, 40, 40));
  return img;
}

// A view of `n` items ("item0", ...) with 32-pixel icons (cells of 52) at
// (10, 10, 400, 300) in a host window: seven items a row.
struct Fixture {
  // A 420 x 320 host around a 400 x 300 view placed at (10, 10), so host points are view points
  // plus 10 on each axis.
  kittest::Host host{QSize(420, 320)};
  ListView view;
  std::string events;

  // events collects one tag plus a comma per callback, so a test compares the whole sequence as
  // one string. WhenRemove appends the removed indexes after its tag.
  explicit Fixture(int n) {
    view.iconsize = 32;
    for (int i = 0; i < n; ++i) view.Add(QStringLiteral("item%1").arg(i), Square());
    host.Place(view, QRect(10, 10, 400, 300));
    kittest::Grab(host);
    // The callbacks are attached after the items are added and first grabbed, so nothing done
    // during setup shows in events.
    view.WhenSel = [this] { events += "sel,"; };
    view.WhenDeselect = [this] { events += "deselect,"; };
    view.WhenLeftDouble = [this] { events += "double,"; };
    view.WhenStartRename = [this] { events += "start,"; };
    view.WhenRename = [this] { events += "rename,"; };
    view.WhenEnter = [this] { events += "enter,"; };
    view.WhenRemove = [this](std::vector<int> r) {
      events += "remove";
      for (int i : r) events += " " + std::to_string(i);
      events += ",";
    };
  }
  // Host points on item i's icon and on its name.
  QPoint OnIcon(int i) const {
    // The item rectangle is iconsize wide and iconsize + 20 high, with the icon square at its top,
    // so half the width down from its top is the icon's centre.
    const QRect it = view.ItemRect(i);
    return QPoint(10 + it.x() + it.width() / 2, 10 + it.y() + it.width() / 2);
  }
  QPoint OnName(int i) const {
    const QRect it = view.ItemRect(i);
    const int fh = Upp::GetFontHeight(Upp::StdFontBold(12));
    // The centre of the name line: 5 pixels above the item's bottom, minus half the height of the
    // bold 12-point font.
    return QPoint(10 + it.x() + it.width() / 2, 10 + it.y() + it.height() - 5 - fh / 2);
  }
  std::vector<QString> Names() const {
    std::vector<QString> names;
    for (const ListView::ITEM& it : view.items) names.push_back(it.name);
    return names;
  }
};

TEST(ListViewTest, GridPlacesItemsInRowsAndCountsColumns) {
  struct Case {
    int width, iconsize, count;
    int columns;
    QPoint last;  // the last item's top left
    int total;    // content height
  };
  // Cells are iconsize + 20 on each side (52 for 32-pixel icons, 116 for 96-pixel ones), after a
  // 10-pixel margin. Ten items in seven columns put item 9 in row 1, column 2. The content height
  // counts count / columns + 1 rows, so 10 / 7 + 1 = 2 and 7 / 7 + 1 = 2. A 50-wide view still
  // gets one column, and even no items leaves one row, 10 + 52.
  const Case cases[] = {
      {400, 32, 10, 7, {10 + 2 * 52, 10 + 52}, 10 + 2 * 52},
      {400, 32, 7, 7, {10 + 6 * 52, 10}, 10 + 2 * 52},   // a full row is followed by an empty one
      {50, 96, 3, 1, {10, 10 + 2 * 116}, 10 + 4 * 116},  // narrower than a cell: one a row
      {400, 32, 0, 0, {0, 0}, 10 + 52},
  };
  for (const Case& c : cases) {
    ListView view;
    view.iconsize = c.iconsize;
    for (int i = 0; i < c.count; ++i) view.Add(QStringLiteral("n"), Square());
    view.SetRect(0, 0, c.width, 300);
    EXPECT_EQ(view.ContentHeight(), c.total) << c.width << " " << c.count;
    EXPECT_EQ(view.Columns(), c.columns) << c.width << " " << c.count;
    if (c.count == 0) continue;
    const QRect last = view.ItemRect(c.count - 1);
    EXPECT_EQ(last.topLeft(), c.last) << c.width << " " << c.count;
    // The item is smaller than its cell: it keeps the icon's width, with 20 more for the name.
    EXPECT_EQ(last.size(), QSize(c.iconsize, c.iconsize + 20));
    // Every item is found where it lies, and nothing on a cell's edge.
    for (int i = 0; i < c.count; ++i) {
      const QRect r = view.ItemRect(i);
      EXPECT_EQ(view.ItemAt(r.center()), i) << c.width << " " << i;
      EXPECT_EQ(view.ItemAt(r.topLeft()), -1) << c.width << " " << i;
    }
  }
}

TEST(ListViewTest, ArrowKeysMoveTheCursorByItemsAndRows) {
  struct Case {
    int count, cursor;
    Upp::dword key;
    int expected;
  };
  // Left and Right step by one and stop at the ends. Up and Down step by the seven columns and
  // clamp: 3 up goes to 0 and 5 down goes to 9. With no cursor, Right and Up land on item 0 while
  // Left stays at -1. An empty list keeps -1, and every key here is reported handled.
  const Case cases[] = {
      {10, 3, Upp::K_LEFT, 2},  {10, 0, Upp::K_LEFT, 0},  {10, -1, Upp::K_LEFT, -1},
      {10, 3, Upp::K_RIGHT, 4}, {10, 9, Upp::K_RIGHT, 9}, {10, -1, Upp::K_RIGHT, 0},
      {10, 8, Upp::K_UP, 1},    {10, 3, Upp::K_UP, 0},    {10, -1, Upp::K_UP, 0},
      {10, 1, Upp::K_DOWN, 8},  {10, 5, Upp::K_DOWN, 9},  {0, -1, Upp::K_UP, -1},  // nothing to land on
      {0, -1, Upp::K_DOWN, -1}, {0, -1, Upp::K_LEFT, -1}, {0, -1, Upp::K_RIGHT, -1},
  };
  for (const Case& c : cases) {
    Fixture f(c.count);
    f.view.cursor = c.cursor;
    EXPECT_TRUE(f.view.Key(c.key, 1));
    EXPECT_EQ(f.view.cursor, c.expected) << c.count << " " << c.cursor << " " << c.key;
    EXPECT_EQ(f.events, "sel,");  // even when the cursor stays
  }
}

// Enter with no cursor is still handled but fires nothing. With a cursor it fires WhenEnter, and
// Escape is passed on unhandled.
TEST(ListViewTest, EnterOpensTheCursorItemOnlyAndOtherKeysPassOn) {
  Fixture f(3);
  EXPECT_TRUE(f.view.Key(Upp::K_ENTER, 1));
  f.view.cursor = 1;
  EXPECT_TRUE(f.view.Key(Upp::K_ENTER, 1));
  EXPECT_FALSE(f.view.Key(Upp::K_ESCAPE, 1));
  EXPECT_EQ(f.events, "enter,");
}

TEST(ListViewTest, CtrlClickAddsToTheSelectionAndAPlainClickStartsAfresh) {
  Fixture f(10);
  MouseInput in(f.host);
  // A plain click sets the cursor, and the Ctrl+clicks only add to sel. IsSelected is true both
  // for the cursor item and for each index in sel.
  in.Click(f.OnIcon(1));
  in.Click(f.OnIcon(4), Qt::LeftButton, Qt::ControlModifier);
  in.Click(f.OnIcon(8), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(f.view.cursor, 1);  // the cursor stays
  EXPECT_EQ(f.view.sel, (std::vector<int>{4, 8}));
  for (int i : {1, 4, 8}) EXPECT_TRUE(f.view.IsSelected(i)) << i;
  EXPECT_FALSE(f.view.IsSelected(2));

  // Host point (300, 250) lies inside the view but below the two rows of ten items.
  in.Click(QPoint(300, 250), Qt::LeftButton, Qt::ControlModifier);  // empty space: nothing
  EXPECT_EQ(f.view.sel.size(), 2u);
  EXPECT_EQ(f.view.cursor, 1);

  in.Click(f.OnIcon(6));
  EXPECT_TRUE(f.view.sel.empty());
  EXPECT_EQ(f.view.cursor, 6);

  in.Click(QPoint(300, 250));
  EXPECT_EQ(f.view.cursor, -1);
  // Four sel tags come from the click on item 1, the two Ctrl+clicks and the click on item 6. The
  // Ctrl+click on empty space fired nothing, and the plain click there cleared the cursor with
  // WhenDeselect.
  EXPECT_EQ(f.events, "sel,sel,sel,sel,deselect,");

  // Without multiselect a Ctrl+click is a plain click.
  f.view.multiselect = false;
  in.Click(f.OnIcon(2), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(f.view.sel.empty());
  EXPECT_EQ(f.view.cursor, 2);
}

TEST(ListViewTest, SelectionShowsAsTheSkinFrameOverTheIcon) {
  TestSkinScope skin;
  Fixture f(4);
  f.view.cursor = 0;
  f.view.sel = {2};
  f.view.hot = 3;
  const QImage img = kittest::Grab(f.view);
  const auto at = [&](int i) {
    const QRect it = f.view.ItemRect(i);
    return kittest::SkinAt(img, it.x() + 2, it.y() + 2);
  };
  // The probe is two pixels inside each item's corner. The cursor item and the Ctrl-selected item
  // show the same frame, the hot item shows I_xx2, and a plain item shows no skin part at all.
  EXPECT_EQ(at(0), GUI_EX_O2010B::I_xx);
  EXPECT_EQ(at(1), -1);
  EXPECT_EQ(at(2), GUI_EX_O2010B::I_xx);
  EXPECT_EQ(at(3), GUI_EX_O2010B::I_xx2);
}

TEST(ListViewTest, ModifiedUnderlineShowsUntilClearModify) {
  Fixture f(3);
  f.view.SetItemModify(1, true);
  const QRect it = f.view.ItemRect(1);
  // The underline lies two pixels above the item's bottom and is probed both at the item's middle
  // and one pixel in from its left.
  const QPoint line(it.x() + it.width() / 2, it.y() + it.height() - 2);
  QImage img = kittest::Grab(f.view);
  EXPECT_EQ(kittest::PixelHex(img, line.x(), line.y()), "#ffaa00");
  EXPECT_EQ(kittest::PixelHex(img, it.x() + 1, line.y()), "#ffaa00");
  const QRect other = f.view.ItemRect(0);
  EXPECT_EQ(kittest::PixelHex(img, other.x() + other.width() / 2, other.y() + other.height() - 2), "#e6e6e6");

  // SetModify first, so that ClearModify has the view's own flag to clear as well as each item's.
  f.view.SetModify();
  f.view.ClearModify();
  EXPECT_FALSE(f.view.items[1].modified);
  EXPECT_FALSE(f.view.IsModified());
  img = kittest::Grab(f.view);
  EXPECT_EQ(kittest::PixelHex(img, line.x(), line.y()), "#e6e6e6");
}

TEST(ListViewTest, NamesWiderThanTheItemAreClippedWithDots) {
  struct Case {
    const char* name;
    bool dots;
  };
  // One 64-pixel item with no image at (10, 10) gives a cell 84 high, and the name line starts at
  // 10 + 84 - 20. When the name is too long, the clip narrows by 7 and the dots are drawn as a 4 x
  // 7 image at x 10 + 64 - 5. The text is centred on the item's middle, 10 + 32, but never starts
  // left of the item's edge at 10.
  const Case cases[] = {{"abc", false}, {"a rather long resource name", true}};
  for (const Case& c : cases) {
    // One item of 64 pixels without an image, at (10, 10).
    ListView view;
    view.iconsize = 64;
    view.SetRect(0, 0, 200, 200);
    view.Add(QString::fromLatin1(c.name), 0);
    Upp::RecordingDraw w;
    view.Paint(w);
    const auto& calls = w.Calls();
    auto clip = std::find_if(calls.begin(), calls.end(),
                             [](auto& k) { return k.op == Upp::RecordingDraw::Op::Clip; });
    ASSERT_NE(clip, calls.end()) << c.name;
    EXPECT_EQ(clip->rect, QRect(10, 10 + 84 - 20, c.dots ? 64 - 7 : 64, 84)) << c.name;
    const int tw = GetTextWidth(Upp::StdFontBold(12), QString::fromLatin1(c.name));
    auto text = std::find_if(calls.begin(), calls.end(),
                             [](auto& k) { return k.op == Upp::RecordingDraw::Op::Text; });
    ASSERT_NE(text, calls.end());
    EXPECT_EQ(text->rect.x(), std::max(10, 10 + 32 - tw / 2)) << c.name;
    auto dots = std::find_if(calls.begin(), calls.end(),
                             [](auto& k) { return k.op == Upp::RecordingDraw::Op::Image; });
    ASSERT_EQ(dots != calls.end(), c.dots) << c.name;
    if (c.dots) {
      EXPECT_EQ(dots->rect, QRect(10 + 64 - 5, 10 + 84 - 13, 4, 7));
    }
  }
}

TEST(ListViewTest, RemoveSelectedTakesValidSelectedItemsOnceOrTheCursorItem) {
  struct Case {
    const char* name;
    std::vector<int> sel;
    int cursor;
    std::string events;
    std::vector<QString> left;
    int cursorAfter;
  };
  // The selection is sorted and de-duplicated, and indexes outside the list are dropped. What
  // remains is removed and reported in ascending order, and the cursor is cleared. With no valid
  // selected index, the cursor item is removed instead, and the cursor keeps its index or drops to
  // the new last item. With neither, nothing is removed and nothing is reported.
  const Case cases[] = {
      {"selection, repeats and unordered", {3, 1, 3}, 0, "remove 1 3,", {"item0", "item2"}, -1},
      {"out-of-range indexes ignored", {7, 2, -1}, 0, "remove 2,", {"item0", "item1", "item3"}, -1},
      {"only invalid: the cursor item", {9}, 1, "remove 1,", {"item0", "item2", "item3"}, 1},
      {"cursor item", {}, 1, "remove 1,", {"item0", "item2", "item3"}, 1},
      {"last item: cursor to the new last", {}, 3, "remove 3,", {"item0", "item1", "item2"}, 2},
      {"nothing chosen", {}, -1, "", {"item0", "item1", "item2", "item3"}, -1},
  };
  for (const Case& c : cases) {
    Fixture f(4);
    f.view.sel = c.sel;
    f.view.cursor = c.cursor;
    f.view.RemoveSelected();
    EXPECT_EQ(f.events, c.events) << c.name;
    EXPECT_EQ(f.Names(), c.left) << c.name;
    EXPECT_EQ(f.view.cursor, c.cursorAfter) << c.name;
    EXPECT_TRUE(f.view.sel.empty()) << c.name;
  }
  // Removing the only item leaves no item to land on, so the cursor becomes -1.
  Fixture one(1);
  one.view.cursor = 0;
  one.view.RemoveSelected();
  EXPECT_EQ(one.view.cursor, -1);
}

TEST(ListViewTest, SwapAndMoveKeepTheCursorAndSelectionOnTheirItems) {
  struct Case {
    const char* name;
    int cursor;
    std::vector<int> sel;
    void (*op)(ListView&);
    std::vector<QString> names;
    int cursorAfter;
    std::vector<int> selAfter;
  };
  // A swap carries the cursor and each selected index along with their items: in "swap up", cursor
  // 2 becomes 1 and sel {0, 2} becomes {0, 1}. A swap reaching past the end changes nothing.
  // MoveLastTo makes the moved item the cursor and clears sel, and a target past the end is
  // clamped to the last index, 3.
  const Case cases[] = {
      {"swap up",
       2,
       {0, 2},
       [](ListView& v) { v.Swap(2, 1); },
       {"item0", "item2", "item1", "item3"},
       1,
       {0, 1}},
      {"swap down",
       1,
       {1, 3},
       [](ListView& v) { v.Swap(1, 2); },
       {"item0", "item2", "item1", "item3"},
       2,
       {2, 3}},
      {"swap past the end",
       3,
       {},
       [](ListView& v) { v.Swap(3, 4); },
       {"item0", "item1", "item2", "item3"},
       3,
       {}},
      {"swap elsewhere",
       0,
       {3},
       [](ListView& v) { v.Swap(1, 2); },
       {"item0", "item2", "item1", "item3"},
       0,
       {3}},
      {"swap without cursor",
       -1,
       {},
       [](ListView& v) { v.Swap(0, 1); },
       {"item1", "item0", "item2", "item3"},
       -1,
       {}},
      {"move last",
       0,
       {0, 2},
       [](ListView& v) { v.MoveLastTo(1); },
       {"item0", "item3", "item1", "item2"},
       1,
       {}},
      {"move last past the end",
       0,
       {},
       [](ListView& v) { v.MoveLastTo(9); },
       {"item0", "item1", "item2", "item3"},
       3,
       {}},
  };
  for (const Case& c : cases) {
    Fixture f(4);
    f.view.cursor = c.cursor;
    f.view.sel = c.sel;
    c.op(f.view);
    EXPECT_EQ(f.Names(), c.names) << c.name;
    EXPECT_EQ(f.view.cursor, c.cursorAfter) << c.name;
    EXPECT_EQ(f.view.sel, c.selAfter) << c.name;
  }
  // On an empty view neither call finds an item, and the cursor stays at -1.
  ListView empty;
  empty.Swap(0, 1);
  empty.MoveLastTo(0);
  EXPECT_EQ(empty.cursor, -1);
}

// The resource pane duplicates the cursor item by appending a copy and
// moving it after the original; a Delete then must take the copy, whatever
// was Ctrl+clicked before.
TEST(ListViewTest, DeleteAfterDuplicateRemovesTheCopy) {
  Fixture f(5);
  MouseInput in(f.host);
  // Traced: the cursor is on 1 and sel is {3, 4}. The copy is appended at index 5, and
  // MoveLastTo(2) makes it the cursor and empties sel, so RemoveSelected takes index 2, the copy.
  in.Click(f.OnIcon(1));
  in.Click(f.OnIcon(3), Qt::LeftButton, Qt::ControlModifier);
  in.Click(f.OnIcon(4), Qt::LeftButton, Qt::ControlModifier);
  f.events.clear();
  const int at = f.view.cursor + 1;
  f.view.Add(f.view.GetText(f.view.cursor) + "_copy", f.view.GetImage(f.view.cursor));
  f.view.MoveLastTo(at);
  f.view.RemoveSelected();
  EXPECT_EQ(f.events, "remove 2,");
  EXPECT_EQ(f.Names(), (std::vector<QString>{"item0", "item1", "item2", "item3", "item4"}));
}

TEST(ListViewTest, DoubleClickOnANameRenamesOnTheIconOpens) {
  struct Case {
    const char* name;
    bool onName, renameable;
    std::string events;
    bool renaming;
  };
  // A double click on a renameable name fires WhenStartRename instead of WhenLeftDouble. A double
  // click on the icon, or on the name of an item that cannot be renamed, opens the item through
  // WhenLeftDouble.
  const Case cases[] = {
      {"name", true, true, "sel,start,", true},
      {"icon", false, true, "sel,double,", false},
      {"name, not renameable", true, false, "sel,double,", false},
  };
  for (const Case& c : cases) {
    Fixture f(3);
    // The host window is activated so that the edit field can take keyboard focus, which the
    // renaming case checks.
    ASSERT_TRUE(f.host.Activate());
    f.view.renameable = c.renameable;
    MouseInput in(f.host);
    in.DoubleClick(c.onName ? f.OnName(1) : f.OnIcon(1));
    EXPECT_EQ(f.events, c.events) << c.name;
    EXPECT_EQ(f.view.cursor, 1) << c.name;
    EXPECT_EQ(f.view.renaming, c.renaming) << c.name;
    EXPECT_EQ(f.view.edit.isVisible(), c.renaming) << c.name;
    if (!c.renaming) continue;
    EXPECT_EQ(f.view.edit.text(), "item1");
    EXPECT_EQ(f.view.edit.selectedText(), "item1");
    EXPECT_TRUE(f.view.edit.hasFocus());
    const QRect it = f.view.ItemRect(1);
    // The field covers the name line under the icon: it starts at the item's top plus 32, is 32
    // wide and 22 high, and holds the whole name selected.
    EXPECT_EQ(f.view.edit.geometry(), QRect(it.x(), it.y() + 32, 32, 22));
  }
}

// Every way a rename ends stores the text into the item that was being
// renamed, once, and hides the field.
TEST(ListViewTest, RenameEndsOnceIntoTheRenamedItem) {
  struct Case {
    const char* name;
    void (*end)(Fixture&, MouseInput&);
    std::vector<QString> names;
    std::string events;
  };
  // Each ending stores "renamed" into item 1 and fires WhenRename once. A click on another item
  // stores first and selects afterwards. A swap by the owner stores before moving the item, so the
  // new name ends at index 0. When the cursor is gone or the list is cleared, there is nothing to
  // store and nothing is fired.
  const Case cases[] = {
      {"Enter in the field",
       [](Fixture& f, MouseInput&) { QTest::keyClick(&f.view.edit, Qt::Key_Return); },
       {"item0", "renamed", "item2"},
       "rename,"},
      {"Enter reaching the view",
       [](Fixture& f, MouseInput&) { f.view.Key(Upp::K_ENTER, 1); },
       {"item0", "renamed", "item2"},
       "rename,"},
      {"focus lost",
       [](Fixture& f, MouseInput&) { f.view.edit.clearFocus(); },
       {"item0", "renamed", "item2"},
       "rename,"},
      {"click on another item",
       [](Fixture& f, MouseInput& in) { in.Click(f.OnIcon(2)); },
       {"item0", "renamed", "item2"},
       "rename,sel,"},
      {"right click on another item",
       [](Fixture& f, MouseInput& in) { in.Click(f.OnIcon(0), Qt::RightButton); },
       {"item0", "renamed", "item2"},
       "rename,sel,"},
      {"swap by the owner",
       [](Fixture& f, MouseInput&) { f.view.Swap(1, 0); },
       {"renamed", "item0", "item2"},
       "rename,"},
      {"close",
       [](Fixture& f, MouseInput&) { f.view.CloseView(); },
       {"item0", "renamed", "item2"},
       "rename,"},
      // The owner took the item away under the rename: nothing to store.
      {"cursor gone",
       [](Fixture& f, MouseInput&) {
         f.view.cursor = -1;
         f.view.EndRename();
       },
       {"item0", "item1", "item2"},
       ""},
      {"list cleared", [](Fixture& f, MouseInput&) { f.view.Clear(); }, {}, ""},
  };
  for (const Case& c : cases) {
    Fixture f(3);
    ASSERT_TRUE(f.host.Activate());
    MouseInput in(f.host);
    in.DoubleClick(f.OnName(1));
    ASSERT_TRUE(f.view.renaming) << c.name;
    f.view.edit.setText("renamed");
    f.events.clear();
    c.end(f, in);
    EXPECT_FALSE(f.view.renaming) << c.name;
    EXPECT_FALSE(f.view.edit.isVisible()) << c.name;
    EXPECT_EQ(f.Names(), c.names) << c.name;
    EXPECT_EQ(f.events, c.events) << c.name;
    // Once the rename has ended, a further EndRename stores nothing and fires nothing.
    f.view.EndRename();  // a second end does nothing
    EXPECT_EQ(f.events, c.events) << c.name;
    // Posted events are handled here, before the next case builds its own fixture.
    QApplication::processEvents();
  }
}

// Seventy items overflow the view, so the scroll can move. The field stays open and moves up by
// the same 30 pixels the items move.
TEST(ListViewTest, RenameFieldFollowsTheScrolling) {
  Fixture f(70);
  ASSERT_TRUE(f.host.Activate());
  f.view.SetCursor(8);
  f.view.StartRename();
  const int top = f.view.edit.y();
  f.view.scroll.Set(30);
  EXPECT_EQ(f.view.edit.y(), top - 30);
  EXPECT_TRUE(f.view.renaming);
}

// With no cursor, or a cursor at 5 in a list of two items, there is no item to rename, so the
// field stays hidden.
TEST(ListViewTest, StartRenameNeedsACursorItem) {
  Fixture f(2);
  f.view.StartRename();
  EXPECT_FALSE(f.view.renaming);
  f.view.cursor = 5;
  f.view.StartRename();
  EXPECT_FALSE(f.view.renaming);
  EXPECT_FALSE(f.view.edit.isVisible());
}

// SetCursor with an index past the end clears the cursor to -1 rather than leaving it. The other
// setters ignore a bad index, the getters return an empty text or a null image, and no callback
// fires.
TEST(ListViewTest, OwnerCallsWithIndexesOutOfRangeChangeNothing) {
  Fixture f(3);
  f.view.SetCursor(1);
  EXPECT_EQ(f.view.cursor, 1);
  f.view.SetCursor(3);
  EXPECT_EQ(f.view.cursor, -1);
  f.view.SetText(3, "x");
  f.view.Set(-1, "x", QImage());
  f.view.SetItemModify(7, true);
  EXPECT_EQ(f.Names(), (std::vector<QString>{"item0", "item1", "item2"}));
  EXPECT_EQ(f.view.GetText(3), QString());
  EXPECT_TRUE(f.view.GetImage(-1).isNull());
  EXPECT_EQ(f.events, "");
}

TEST(ListViewTest, WheelScrollsThreeLinesOfSixteenANotch) {
  // One notch of -120 scrolls three lines of 16, so 48 pixels, and item 0 is redrawn 48 higher.
  Fixture f(70);  // eleven rows of 52: more than the 300-pixel view
  MouseInput in(f.host);
  in.Wheel(QPoint(100, 100), -120);
  EXPECT_EQ(f.view.scroll.Get(), 48);
  kittest::Grab(f.view);
  EXPECT_EQ(f.view.ItemRect(0).y(), 10 - 48);
}

// Every paint names the items it shows before it draws them, so that what
// the owner sets there is what that paint draws. Seven items a row of 52
// pixels in a 300-pixel view; an item shows while any of its pixels does.
TEST(ListViewTest, EachPaintNamesTheItemsItShowsBeforeDrawingThem) {
  struct Case {
    const char* what;
    int count, notches;
    bool end;
    int first, last;
  };
  // Rows are 52 pixels after a 10-pixel margin in a 300-pixel view. At the top, row 5 starts at
  // 270, so items 0 to 41 show. One notch shows content from 48, where row 0 still ends at 62 and
  // row 6 starts at 322 below 348, giving items 0 to 48. Two notches start at 96, past row 0's
  // end, so item 7 is the first shown.
  const Case cases[] = {
      {"at the top: six rows", 100, 0, false, 0, 41},
      {"one notch: the first row's names still show", 100, 1, false, 0, 48},
      {"two notches: the first row gone", 100, 2, false, 7, 55},
      {"End: the last rows", 100, 0, true, 63, 99},
      {"fewer than a screenful", 10, 0, false, 0, 9},
      {"no items: nothing named", 0, 0, false, -1, -1},
  };
  QImage green = Square();
  green.fill(Qt::green);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(c.count);
    std::vector<std::pair<int, int>> named;
    f.view.WhenShowItems = [&](int first, int last) {
      named.emplace_back(first, last);
      // The callback swaps every named item's icon for the green one during the paint. The grab
      // then shows green in the middle of the named range, and the item just below it keeps its
      // own icon.
      for (int i = first; i <= last; ++i) f.view.Set(i, f.view.GetText(i), green);
    };
    MouseInput in(f.host);
    for (int n = 0; n < c.notches; ++n) in.Wheel(QPoint(100, 100), -120);
    if (c.end) {
      // The click gives the view a cursor and focus, so that the End key reaches it.
      in.Click(f.OnIcon(0));
      QTest::keyClick(&f.view, Qt::Key_End);
    }
    const QImage shot = kittest::Grab(f.host);
    if (c.first < 0) {
      EXPECT_TRUE(named.empty());
      continue;
    }
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.back(), std::make_pair(c.first, c.last));
    const int middle = (c.first + c.last) / 2;
    EXPECT_EQ(kittest::PixelHex(shot, f.OnIcon(middle).x(), f.OnIcon(middle).y()), "#00ff00");
    if (c.last + 1 < c.count) {
      EXPECT_NE(f.view.GetImage(c.last + 1), green) << "an item below the view";
    }
  }
}

// A view that is not editable ignores the click, and its cursor stays at -1.
TEST(ListViewTest, MouseActsOnlyWhileEnabledAndEditable) {
  for (const bool editable : {false, true}) {
    Fixture f(3);
    f.view.SetEditable(editable);
    MouseInput in(f.host);
    in.Click(f.OnIcon(2));
    EXPECT_EQ(f.view.cursor, editable ? 2 : -1);
  }
}

}  // namespace
}  // namespace GUI_EX
