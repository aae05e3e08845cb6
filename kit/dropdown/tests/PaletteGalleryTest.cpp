// The palette gallery: its grid and minimum size, the row scroll as an exact
// sequence of 5-pixel steps on the steppable scheduler (buttons, wheel,
// requests that replace a pending step), the scroll buttons' images, and its
// popup: size and placement on an injected work area, choosing an item with
// the mouse, closing, and enabling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MouseInput.h"
#include "Popup.h"
#include "RibbonPaletteButton.h"
#include "Scheduler.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using I = GUI_EX_O2010B;
// The work area the popup cases inject, 1000 x 800 from the origin. With the window at (50, 50), a
// popup that would reach below screen y 800 does not fit.
const QRect kGalleryScreen(0, 0, 1000, 800);

// A solid 32 x 32 image in one colour, which is enough to tell the items apart.
QImage Swatch(QColor c) {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

// A window at (50, 50) holding a gallery of n items at (10, 10); item i's
// action appends "i," to the log.
struct GalleryFixture {
  kittest::Host host{QSize(900, 740)};
  RibbonPaletteButton gallery;
  std::string log;

  // All n items are added before the gallery is placed, so it is placed at the minimum size for
  // the full set. `at` is in window coordinates.
  explicit GalleryFixture(int n, QPoint at = QPoint(10, 10)) {
    // Hues step by 20 so each swatch differs. Each action logs its own index, so the log shows
    // which item ran and how many times.
    for (int i = 0; i < n; ++i)
      gallery.Add(Swatch(QColor::fromHsv(i * 20, 200, 220)), QStringLiteral("Item %1").arg(i),
                  [this, i] { log += std::to_string(i) + ","; });
    host.Place(gallery, QRect(at, gallery.GetMinSize()));
  }
  // The popup is closed on teardown so none stays open past the fixture. This also holds when a
  // failed ASSERT ends a case early.
  ~GalleryFixture() { gallery.popup.Close(); }
  // The popup counts as open only when its own flag and Qt's visibility agree.
  bool PopupOpen() const { return gallery.popup.open && gallery.popup.isVisible(); }
};

// The scroll offsets the steps lay out, one per tick, until the scroll ends.
std::vector<int> RunScroll(Upp::TestScheduler& clock, RibbonPaletteButton& g) {
  std::vector<int> offsets;
  // The loop stops when the gallery reports the scroll over. The guard caps a scroll that never
  // ends at 100 ticks rather than hanging.
  for (int guard = 0; g.IsScrolling() && guard < 100; ++guard) {
    clock.Advance(Upp::Scheduler::kTickMs);
    offsets.push_back(g.scrollOffset);
    // Item 0 rests at y 2, so at offset 15 it must sit at -13. This checks that every step lays
    // out the rows, not just the last one.
    EXPECT_EQ(g.items[0]->GetRect().y(), 2 - g.scrollOffset) << "each step lays the rows out";
  }
  return offsets;
}

// The row pitch is 58 (item 56 plus 2). Steps of 5 reach 55 after eleven ticks, and the twelfth is
// cut to the remaining 3, ending exactly on row 1.
const std::vector<int> kDownFromRow0 = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 58};
// The reverse path from offset 58 takes eleven steps of 5 down to 3, then a last step of 3 to 0.
const std::vector<int> kUpFromRow1 = {53, 48, 43, 38, 33, 28, 23, 18, 13, 8, 3, 0};

TEST(PaletteGalleryTest, GridAndMinimumSize) {
  GalleryFixture f(14);
  // Six columns of 72 plus 17 (a 1-pixel margin, the 15-pixel buttons and 1 more) give 449. One
  // 56-pixel row plus 2 above and 2 below gives 60.
  EXPECT_EQ(f.gallery.GetMinSize(), QSize(6 * 72 + 17, 56 + 4));
  // 14 items in six columns fill rows 0 to 2.
  EXPECT_EQ(f.gallery.lastRow, 2);
  EXPECT_EQ(f.gallery.items[0]->GetRect(), QRect(1, 2, 72, 56));
  EXPECT_EQ(f.gallery.items[5]->GetRect(), QRect(1 + 5 * 72, 2, 72, 56));
  // Item 6 starts the second row, one pitch of 58 below the first.
  EXPECT_EQ(f.gallery.items[6]->GetRect(), QRect(1, 2 + 58, 72, 56));
  // The three buttons stack 20 pixels each down the rightmost 15 pixels, from x 434 to 449.
  EXPECT_EQ(f.gallery.up.GetRect(), QRect(449 - 15, 0, 15, 20));
  EXPECT_EQ(f.gallery.down.GetRect(), QRect(449 - 15, 20, 15, 20));
  EXPECT_EQ(f.gallery.expand.GetRect(), QRect(449 - 15, 40, 15, 20));
  // With three columns the width shrinks to 233, and 14 items take five rows (0 to 4). The popup
  // takes the same column count.
  f.gallery.SetColumns(0, 3);
  EXPECT_EQ(f.gallery.GetMinSize(), QSize(3 * 72 + 17, 60));
  EXPECT_EQ(f.gallery.lastRow, 4);
  EXPECT_EQ(f.gallery.popup.columns, 3);
}

TEST(PaletteGalleryTest, RowScrollIsAnExactSequenceOfSteps) {
  Upp::TestScheduler clock;
  GalleryFixture f(14);
  kittest::MouseInput in(f.host);
  // These points are in host coordinates, with the gallery at (10, 10). x 442 lies inside the
  // button column; y 30 falls in the down button (20 to 40) and y 10 in the up button.
  const QPoint downButton(10 + 449 - 7, 10 + 30);
  const QPoint upButton(10 + 449 - 7, 10 + 10);

  in.Click(downButton);
  EXPECT_EQ(RunScroll(clock, f.gallery), kDownFromRow0);
  EXPECT_EQ(f.gallery.row, 1);
  // Once the scroll ends, no step remains scheduled.
  EXPECT_EQ(clock.PendingCount(), 0);

  in.Click(upButton);
  EXPECT_EQ(RunScroll(clock, f.gallery), kUpFromRow1);
  EXPECT_EQ(f.gallery.row, 0);

  in.Click(upButton);
  EXPECT_FALSE(f.gallery.IsScrolling()) << "up at row 0 does nothing";

  // Two scrolls down from row 0 reach row 2 at offset 2 x 58 = 116, the last of three rows.
  in.Click(downButton);
  RunScroll(clock, f.gallery);
  in.Click(downButton);
  std::vector<int> second = RunScroll(clock, f.gallery);
  EXPECT_EQ(second.back(), 116);
  EXPECT_EQ(f.gallery.row, 2);
  in.Click(downButton);
  EXPECT_FALSE(f.gallery.IsScrolling()) << "down at the last row does nothing";
}

TEST(PaletteGalleryTest, RequestsDuringAScrollReplaceThePendingStep) {
  Upp::TestScheduler clock;
  GalleryFixture f(14);
  // This starts a scroll without the mouse. Each request made after a tick replaces the pending
  // step instead of adding another, so exactly one stays scheduled.
  f.gallery.DoRequest(RibbonPaletteButton::SCROLL_DOWN);
  std::vector<int> offsets;
  for (int i = 0; i < 3; ++i) {
    clock.Advance(Upp::Scheduler::kTickMs);
    offsets.push_back(f.gallery.scrollOffset);
    f.gallery.DoRequest(RibbonPaletteButton::SCROLL_DOWN);  // as the held button repeats
    EXPECT_EQ(clock.PendingCount(), 1);
  }
  for (int v : RunScroll(clock, f.gallery)) offsets.push_back(v);
  EXPECT_EQ(offsets, kDownFromRow0) << "one step a tick however often it is asked";
}

TEST(PaletteGalleryTest, HoldingTheDownButtonKeepsScrolling) {
  Upp::TestScheduler clock;
  GalleryFixture f(14);
  kittest::MouseInput in(f.host);
  const QPoint downButton(10 + 449 - 7, 10 + 30);
  // The button is pressed and not released, so its repeats drive the scroll.
  in.Press(downButton);
  // 390 ms is not enough for the row to change.
  clock.Advance(390);
  EXPECT_EQ(f.gallery.row, 0) << "nothing before the auto-repeat starts";
  // A further second carries the scroll through both remaining rows and stops there, since row 2
  // is the last.
  clock.Advance(1000);
  EXPECT_EQ(f.gallery.row, 2);
  EXPECT_EQ(f.gallery.scrollOffset, 2 * 58);
  in.Release(downButton);
  EXPECT_FALSE(f.gallery.IsScrolling());
}

TEST(PaletteGalleryTest, WheelTowardsTheUserScrollsDown) {
  Upp::TestScheduler clock;
  GalleryFixture f(14);
  kittest::MouseInput in(f.host);
  // This point is over the items and clear of the buttons, so the wheel goes to the gallery
  // itself.
  const QPoint overItem(10 + 100, 10 + 30);
  // A positive delta asks to scroll up, which is refused at row 0. A negative delta scrolls down
  // one whole row.
  in.Wheel(overItem, 120);
  EXPECT_FALSE(f.gallery.IsScrolling()) << "away from the user at row 0";
  in.Wheel(overItem, -120);
  EXPECT_EQ(RunScroll(clock, f.gallery), kDownFromRow0);
  in.Wheel(overItem, 120);
  EXPECT_EQ(RunScroll(clock, f.gallery), kUpFromRow1);
}

TEST(PaletteGalleryTest, ScrollButtonImagesFollowThePosition) {
  struct Case {
    const char* name;
    int items, row;
    int up, down;  // normal images
  };
  const Case cases[] = {
      {"one row: neither", 6, 0, I::I_GLB_UP0, I::I_GLB_CENTER0},
      {"no items: neither", 0, 0, I::I_GLB_UP0, I::I_GLB_CENTER0},
      {"first of three rows: down", 14, 0, I::I_GLB_UP0, I::I_GLB_CENTER1},
      {"middle row: both", 14, 1, I::I_GLB_UP1, I::I_GLB_CENTER1},
      {"last row: up", 14, 2, I::I_GLB_UP1, I::I_GLB_CENTER0},
  };
  for (const Case& c : cases) {
    GalleryFixture f(c.items);
    // The position is set directly and laid out without scrolling, so each case checks the images
    // for one resting row.
    f.gallery.row = c.row;
    f.gallery.scrollOffset = c.row * 58;
    f.gallery.Layout();
    EXPECT_EQ(f.gallery.up.normalImage, I::Get(c.up)) << c.name;
    EXPECT_EQ(f.gallery.down.normalImage, I::Get(c.down)) << c.name;
    // A button that can scroll shows its 1 image at rest and its 2 and 3 images when hot and
    // pressed. A button that cannot keeps its 0 image in all three states.
    const bool canUp = c.up == I::I_GLB_UP1;
    EXPECT_EQ(f.gallery.up.hotImage, canUp ? I::GLB_UP2() : I::GLB_UP0()) << c.name;
    EXPECT_EQ(f.gallery.up.pressedImage, canUp ? I::GLB_UP3() : I::GLB_UP0()) << c.name;
    const bool canDown = c.down == I::I_GLB_CENTER1;
    EXPECT_EQ(f.gallery.down.hotImage, canDown ? I::GLB_CENTER2() : I::GLB_CENTER0()) << c.name;
    EXPECT_EQ(f.gallery.down.pressedImage, canDown ? I::GLB_CENTER3() : I::GLB_CENTER0()) << c.name;
  }
}

TEST(PaletteGalleryTest, PaintsTheItemAreaFromTheSkin) {
  TestSkinScope skin;
  GalleryFixture f(3);
  const QImage img = kittest::Grab(f.gallery);
  EXPECT_EQ(kittest::SkinAt(img, 0, 0), I::I_GALLERIES);
  // x 433 is the last column before the buttons at 434, and y 58 lies below the single row, so the
  // skin covers the whole item area.
  EXPECT_EQ(kittest::SkinAt(img, 433, 58), I::I_GALLERIES) << "under the rows, up to the buttons";
  // x 441, y 50 falls in the expand button's band from 40 to 60.
  EXPECT_EQ(kittest::SkinAt(img, 449 - 8, 50), I::I_GLB_DOWN0);
}

TEST(PaletteGalleryTest, PopupSizeAndPlacementOnTheWorkArea) {
  Upp::ScopedWorkArea area(kGalleryScreen);
  struct Case {
    const char* name;
    int items;
    QPoint at;  // in the window at (50, 50), 900 x 740, wholly inside it
    QRect popup;
  };
  // The gallery's screen top-left is at + (50, 50). The popup is 436 wide (six 72-pixel columns
  // plus 4) and 56 per row plus 4 high, so 172 for three rows and 60 for one. At y 680 the gallery
  // top is screen 730, and 730 + 172 passes 800, so the popup ends at the gallery's top, at 558.
  // At y 578 it ends exactly at 800 and still fits.
  const Case cases[] = {
      {"14 items over the gallery", 14, {10, 10}, QRect(60, 60, 436, 172)},
      {"6 items: one row", 6, {10, 10}, QRect(60, 60, 436, 60)},
      {"near the bottom: above the gallery", 14, {10, 680}, QRect(60, 730 - 172, 436, 172)},
      {"bottom exactly at the work area: stays", 14, {10, 800 - 50 - 172}, QRect(60, 800 - 172, 436, 172)},
  };
  for (const Case& c : cases) {
    GalleryFixture f(c.items, c.at);
    // Offset (442, 50) from the gallery hits the expand button, whose band runs from 40 to 60.
    kittest::MouseInput(f.host).Click(c.at + QPoint(449 - 7, 50));  // the expand button
    ASSERT_TRUE(f.PopupOpen()) << c.name;
    EXPECT_EQ(f.gallery.popup.GetScreenRect(), c.popup) << c.name;
  }
}

TEST(PaletteGalleryTest, ReleasingOnAnItemOfThePopupRunsItOnceAndCloses) {
  Upp::ScopedWorkArea area(kGalleryScreen);
  GalleryFixture f(14);
  int closes = 0;
  f.gallery.popup.WhenClose = [&] { ++closes; };
  kittest::MouseInput in(f.host);
  in.Click(QPoint(10 + 449 - 7, 10 + 50));
  ASSERT_TRUE(f.PopupOpen());
  EXPECT_EQ(f.log, "");
  PaletteButtonPopUp& popup = f.gallery.popup;
  // Item 8 is row 1, column 2 of six. The popup rows are 56 apart, not the gallery's 58.
  EXPECT_EQ(popup.items[8]->GetRect(), QRect(1 + 2 * 72, 1 + 56, 72, 56));
  kittest::MouseInput pin(popup);
  // This is a popup-local point, 2 pixels past the item's rect origin on each axis and then 30 and
  // 20 into the item.
  const QPoint item8(2 + 1 + 2 * 72 + 30, 2 + 1 + 56 + 20);
  // The pointer moves onto the item first, so the item is under it before the press.
  pin.Move(item8);
  pin.Click(item8);
  // The item runs exactly once, and the popup closes with a single WhenClose.
  EXPECT_EQ(f.log, "8,");
  EXPECT_FALSE(f.PopupOpen());
  EXPECT_EQ(closes, 1);
}

TEST(PaletteGalleryTest, OutsideClickAndReopening) {
  Upp::ScopedWorkArea area(kGalleryScreen);
  GalleryFixture f(14);
  int closes = 0;
  f.gallery.popup.WhenClose = [&] { ++closes; };
  kittest::MouseInput in(f.host);
  for (int round = 0; round < 2; ++round) {
    in.Click(QPoint(10 + 449 - 7, 10 + 50));  // the expand button
    ASSERT_TRUE(f.PopupOpen()) << round;
    // This is checked on both rounds, so the second opening also shows at full opacity.
    EXPECT_DOUBLE_EQ(f.gallery.popup.windowOpacity(), 1.0);
    // (600, 600) lies outside both the gallery and the popup, which spans host y 10 to 182.
    in.Click(QPoint(600, 600));
    EXPECT_FALSE(f.PopupOpen()) << round;
  }
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(f.log, "") << "closing runs no item";
}

TEST(PaletteGalleryTest, DisablingReachesEveryItem) {
  GalleryFixture f(4);
  f.gallery.Disable();
  EXPECT_FALSE(f.gallery.IsEnabled());
  for (const auto& item : f.gallery.items) EXPECT_FALSE(item->IsEnabled());
  f.gallery.Enable();
  for (const auto& item : f.gallery.items) EXPECT_TRUE(item->IsEnabled());
}

}  // namespace
}  // namespace GUI_EX
