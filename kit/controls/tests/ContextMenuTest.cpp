// The context menu: its size and its own placement (flipped up near the
// screen's bottom, left near its right edge), keys and mouse over items,
// separators and disabled items, closing and losing activation, the images
// it draws, and the two faults mended: an action that opens the same menu
// again while it runs, and items or menu functions left unset.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ContextMenu.h"
#include "MouseInput.h"
#include "Popup.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;
using kittest::SkinAt;

// The work area is fixed at 1000 x 800 for every placement test, so whether the menu flips depends
// only on these numbers.
const QRect kScreen(0, 0, 1000, 800);

struct Menu : ContextMenu {
  // With no fade the menu is shown as soon as PopUp returns, so it can be checked straight away.
  Menu() { fadeMs = 0; }
  // Closing on destruction means a test can end with its menu still open.
  ~Menu() override { Close(); }
};

// Three items and a separator: A, B (disabled), separator, C.
ContextMenu::MenuFn ThreeItems(std::string* ran) {
  // The items sit at indices 0 (Alpha), 1 (Beta, disabled), 2 (separator) and 3 (Gamma). Each
  // action appends its letter through ran, so every test declares ran before the menu, which makes
  // ran outlive it.
  return [ran](BarEx& bar) {
    bar.Add(QStringLiteral("Alpha"), [ran] { *ran += "A"; });
    bar.Add(false, QStringLiteral("Beta"), [ran] { *ran += "B"; });
    bar.Separator();
    bar.Add(QStringLiteral("Gamma"), [ran] { *ran += "C"; });
  };
}

TEST(ContextMenuTest, SizeAndPlacementByItsOwnRule) {
  Upp::ScopedWorkArea area(kScreen);
  struct Case {
    const char* name;
    QPoint at;
    bool up, left;
  };
  // The menu is 78 high. At y 672, 672 + 78 + 50 is exactly 800, so it stays below. At 673 the sum
  // is 801, so it opens above, with its top at 673 - 78 = 595. At x 990, the width would pass
  // 1000, so the menu ends at x and starts at 990 minus its width.
  const Case cases[] = {
      {"room below and right", {100, 100}, false, false},
      {"bottom + 50 passes the screen: above", {100, 700}, true, false},
      {"bottom + 50 exactly at the screen: stays", {100, 800 - 78 - 50}, false, false},
      {"one more: above", {100, 800 - 78 - 49}, true, false},
      {"right edge: to the left", {990, 100}, false, true},
      {"both", {990, 790}, true, true},
  };
  for (const Case& c : cases) {
    std::string ran;
    Menu m;
    m.PopUp(c.at, ThreeItems(&ran));
    ASSERT_TRUE(m.IsMenuOpen()) << c.name;
    // Three rows of 22 plus an 8-pixel separator give 74.
    EXPECT_EQ(m.totalHeight, 22 + 22 + 8 + 22);
    const QRect r = m.GetRect();
    // 78 is the 74 of rows plus the 2-pixel border on the top and on the bottom.
    EXPECT_EQ(r.height(), 78) << c.name;
    EXPECT_EQ(r.width(), m.widest + 30) << c.name;
    EXPECT_EQ(r.y(), c.up ? c.at.y() - 78 : c.at.y()) << c.name;
    EXPECT_EQ(r.x(), c.left ? c.at.x() - r.width() : c.at.x()) << c.name;
    EXPECT_EQ(m.GetSize(), QSize(r.width() - 4, 74)) << "the rows fill the area inside the border";
  }
}

struct KeyCase {
  const char* name;
  std::vector<Upp::dword> keys;
  int cursor;
  std::string ran;
};

TEST(ContextMenuTest, KeyHintsStandAtTheRightOfTheirRows) {
  Upp::ScopedWorkArea area(kScreen);
  Menu m;
  m.PopUp(QPoint(100, 100), [](BarEx& bar) {
    // Key attaches Ctrl+Z as the hint drawn for the first item; the items have no actions.
    bar.Add(QStringLiteral("Undo"), {}).Key(Upp::K_CTRL_('Z'));
    bar.Add(QStringLiteral("Select all"), {});
  });
  // A recording draw keeps every paint call, so the hint's text and position can be looked up
  // without reading pixels.
  Upp::RecordingDraw w;
  m.Paint(w);
  std::optional<QPoint> hint;
  for (const auto& c : w.Drawn())
    if (c.op == Upp::RecordingDraw::Op::Text && c.text == QStringLiteral("Ctrl+Z")) hint = c.rect.topLeft();
  ASSERT_TRUE(hint);
  // The hint's top is above kRowCy, so it lies within the first row.
  EXPECT_LT(hint->y(), ContextMenu::kRowCy) << "in the first row";
  EXPECT_GT(hint->x(), m.items.items[0].label.rect.x() + 32 + m.items.items[0].label.textWidth)
      << "right of the item's text";
  // The menu's widest width is expected to exceed the second item's own width, so the hint adds to
  // the menu's width.
  EXPECT_GT(m.widest, m.items.GetItemWidth(1)) << "the hint widens the menu";
}

TEST(ContextMenuTest, KeysMoveOverItemsAndSeparatorsAndEnterRuns) {
  Upp::ScopedWorkArea area(kScreen);
  // The cursor starts with nothing highlighted, and Enter then runs the first item. Down goes -1,
  // 0, 1, then skips the separator at 2 to reach 3 and stays there. Up from 3 skips back to 1.
  // Enter on the disabled 1 runs nothing.
  const KeyCase cases[] = {
      {"Enter at once runs the first item", {Upp::K_ENTER}, 0, "A"},
      {"Up on the first item stays", {Upp::K_UP, Upp::K_UP}, 0, ""},
      {"Down steps onto the disabled item", {Upp::K_DOWN, Upp::K_DOWN}, 1, ""},
      {"Enter on a disabled item runs nothing", {Upp::K_DOWN, Upp::K_DOWN, Upp::K_ENTER}, 1, ""},
      {"Down over the separator", {Upp::K_DOWN, Upp::K_DOWN, Upp::K_DOWN}, 3, ""},
      {"Up over the separator", {Upp::K_DOWN, Upp::K_DOWN, Upp::K_DOWN, Upp::K_UP}, 1, ""},
      {"Down past the last stays", {Upp::K_DOWN, Upp::K_DOWN, Upp::K_DOWN, Upp::K_DOWN, Upp::K_DOWN}, 3, ""},
      {"Enter on the last", {Upp::K_DOWN, Upp::K_DOWN, Upp::K_DOWN, Upp::K_ENTER}, 3, "C"},
  };
  for (const KeyCase& c : cases) {
    std::string ran;
    Menu m;
    m.PopUp(QPoint(100, 100), ThreeItems(&ran));
    // Every key is expected to make Key return false, including the Enter that runs an item.
    for (Upp::dword k : c.keys) EXPECT_FALSE(m.Key(k, 1)) << c.name;
    EXPECT_EQ(m.cursor, c.cursor) << c.name;
    EXPECT_EQ(ran, c.ran) << c.name;
    // The menu is expected to stay open only in the cases where nothing ran.
    EXPECT_EQ(m.IsMenuOpen(), c.ran.empty()) << c.name;
  }
}

// Items are "Only" at 0 and the separator at 1. Two Downs are expected to leave the cursor on the
// separator at 1 rather than past the end of the list, and Up brings it back to 0.
TEST(ContextMenuTest, SeparatorThatEndsTheListKeepsTheCursorInside) {
  Upp::ScopedWorkArea area(kScreen);
  Menu m;
  m.PopUp(QPoint(100, 100), [](BarEx& bar) { bar.Add(QStringLiteral("Only"), {}).Separator(); });
  m.Key(Upp::K_DOWN, 1);
  m.Key(Upp::K_DOWN, 1);
  EXPECT_EQ(m.cursor, 1);
  m.Key(Upp::K_UP, 1);
  EXPECT_EQ(m.cursor, 0);
}

TEST(ContextMenuTest, MouseHighlightsEnabledItemsAndReleaseRunsThem) {
  Upp::ScopedWorkArea area(kScreen);
  struct Case {
    const char* name;
    int y;  // in the menu's view
    int cursor;
    std::string ran;
  };
  // Rows in the view run 0-21 for Alpha, 22-43 for Beta, 44-51 for the separator and 52-73 for
  // Gamma. So y 10, 30, 48 and 60 fall in each in turn. A cursor of -1 means no highlight.
  const Case cases[] = {
      {"first item", 10, 0, "A"},
      {"disabled item: neither runs nor closes", 30, -1, ""},
      {"separator", 48, -1, ""},
      {"last item", 60, 3, "C"},
  };
  for (const Case& c : cases) {
    std::string ran;
    Menu m;
    m.PopUp(QPoint(100, 100), ThreeItems(&ran));
    kittest::Grab(m);  // the rows' rectangles come from the last paint
    kittest::MouseInput in(m);
    // x 40 is inside the item column, and both coordinates add the border width to turn view
    // coordinates into the menu's own.
    const QPoint p(2 + 40, 2 + c.y);  // the border frame is 2 wide
    in.Move(p);
    EXPECT_EQ(m.cursor, c.cursor) << c.name;
    in.Press(p);
    in.Release(p);
    EXPECT_EQ(ran, c.ran) << c.name;
    EXPECT_EQ(m.IsMenuOpen(), c.ran.empty()) << c.name;
  }
}

TEST(ContextMenuTest, ClosingAndLosingActivation) {
  Upp::ScopedWorkArea area(kScreen);
  std::string ran, events;
  Menu m;
  m.WhenClose = [&] { events += "close,"; };
  m.WhenHide = [&] { events += "hide,"; };
  m.PopUp(QPoint(100, 100), ThreeItems(&ran));
  // Deactivating an open menu is expected to fire hide, close and hide in that order and leave it
  // hidden.
  m.Deactivate();
  EXPECT_EQ(events, "hide,close,hide,");
  EXPECT_FALSE(m.IsMenuOpen());
  EXPECT_FALSE(m.isVisible());
  events.clear();
  m.Deactivate();
  m.Close();
  // A second Deactivate and a Close on a menu that is already shut are expected to fire nothing.
  EXPECT_EQ(events, "") << "a closed menu closes no more";

  m.PopUp(QPoint(100, 100), ThreeItems(&ran));
  m.Key(Upp::K_ENTER, 1);
  // PopUp itself fires no event here; the Enter that runs Alpha gives close then hide.
  EXPECT_EQ(events, "close,hide,");
  EXPECT_EQ(ran, "A");
}

TEST(ContextMenuTest, ImagesOfTheHighlightSeparatorAndBorder) {
  Upp::ScopedWorkArea area(kScreen);
  TestSkinScope skin;
  std::string ran;
  Menu m;
  m.PopUp(QPoint(100, 100), ThreeItems(&ran));
  // The menu is 2 pixels of border on each side, so width - 3 is the last column inside the view.
  const int right = m.GetRect().width() - 3;
  QImage img = kittest::Grab(m);
  EXPECT_EQ(SkinAt(img, 0, 0), I::I_PopUpBorder);
  // (width - 1, 77) is the menu's bottom-right pixel, so the border image reaches that corner.
  EXPECT_EQ(SkinAt(img, right + 2, 77), I::I_PopUpBorder);
  EXPECT_EQ(QColor(img.pixel(right, 3)), QColor(Qt::white)) << "no highlight before a move";
  EXPECT_EQ(QColor(img.pixel(2 + 25, 30)), QColor(226, 228, 231)) << "the image column's line";
  // y 50 is 2 of border plus 44 of rows plus 4, the middle of the 8-pixel separator row.
  EXPECT_EQ(SkinAt(img, 2 + 32, 2 + 44 + 4), I::I_PopUpSeparator);
  // The cursor is set directly and the menu grabbed again. The enabled Alpha at row 0 is expected
  // to get I_LB1, and the disabled Beta at row 1 (y 25 = 2 + 22 + 1) to get I_LB2.
  m.cursor = 0;
  img = kittest::Grab(m);
  EXPECT_EQ(SkinAt(img, right, 3), I::I_LB1);
  m.cursor = 1;
  img = kittest::Grab(m);
  EXPECT_EQ(SkinAt(img, right, 2 + 22 + 1), I::I_LB2);
}

TEST(ContextMenuTest, ActionThatOpensTheSameMenuAgainRunsToItsEnd) {
  Upp::ScopedWorkArea area(kScreen);
  Menu m;
  std::string log;
  // The captured text lives in the action; a rebuild that destroyed the
  // running action would free it under the action's feet.
  auto text = std::make_shared<std::string>("outer action still alive");
  m.PopUp(QPoint(100, 100), [&m, &log, text](BarEx& bar) {
    // The outer action opens the same menu again with 50 items, runs the first inner item with
    // Enter, and only then reads text. That read needs the outer action to survive being replaced
    // while it runs.
    bar.Add(QStringLiteral("Dialog"), [&m, &log, text] {
      // A dialog opened from the menu shows the same menu and picks from it.
      m.PopUp(QPoint(200, 200), [&log](BarEx& inner) {
        for (int i = 0; i < 50; ++i)
          inner.Add(QStringLiteral("Inner %1").arg(i), [&log] { log += "inner,"; });
      });
      EXPECT_TRUE(m.IsMenuOpen());
      m.Key(Upp::K_ENTER, 1);
      log += *text;
    });
  });
  // After this reset the only owners of the string are the copies captured by the lambdas, so the
  // final log shows whether the running action was kept alive.
  text.reset();
  m.Key(Upp::K_ENTER, 1);
  EXPECT_EQ(log, "inner,outer action still alive");
  // The inner Enter closed the menu, and the rest of the outer action does not reopen it.
  EXPECT_FALSE(m.IsMenuOpen());
}

TEST(ContextMenuTest, UnsetItemsAndMenuFunctionsDoNothing) {
  Upp::ScopedWorkArea area(kScreen);
  Menu m;
  // An empty builder, and a builder that adds no items, are both expected to leave the menu
  // unopened.
  m.PopUp(QPoint(100, 100), ContextMenu::MenuFn());
  EXPECT_FALSE(m.IsMenuOpen()) << "no items: nothing shown";
  m.PopUp(QPoint(100, 100), [](BarEx&) {});
  EXPECT_FALSE(m.IsMenuOpen());
  m.PopUp(QPoint(100, 100), [](BarEx& bar) { bar.Add(QStringLiteral("No action"), {}); });
  ASSERT_TRUE(m.IsMenuOpen());
  // An item with no action still opens the menu, and Enter on it is expected to close the menu
  // without error.
  m.Key(Upp::K_ENTER, 1);
  EXPECT_FALSE(m.IsMenuOpen());
}

}  // namespace
}  // namespace GUI_EX
