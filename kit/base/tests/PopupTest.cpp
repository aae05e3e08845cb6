// Popups: placement under the owner, flipped above it at the bottom of an
// injected work area; one open at a time; closed on a click outside; full
// opacity on each opening.
#include <gtest/gtest.h>

#include <QTest>

#include "Ctrl.h"
#include "MouseInput.h"
#include "Popup.h"

namespace {

using namespace Upp;

// The popup goes under the owner unless its bottom would pass the work area's bottom. At 380 + 20
// + 200 = 600 it just fits. At 381 its bottom would be 601, so it flips to 381 - 200 = 181. In the
// 480-high work area, 320 + 200 = 520 passes 480, so it goes to 300 - 200 = 100.
TEST(Popup, PlacedUnderTheOwnerAndFlippedAtTheWorkAreasBottom) {
  struct Case {
    const char* name;
    QRect owner;  // on the screen
    QSize size;
    QRect work;
    QRect placed;
  };
  const QRect screen(0, 0, 800, 600);
  const std::vector<Case> cases = {
      {"room below", {100, 100, 80, 20}, {120, 200}, screen, {100, 120, 120, 200}},
      {"bottom exactly on the edge stays below",
       {100, 380, 80, 20},
       {120, 200},
       screen,
       {100, 400, 120, 200}},
      {"one pixel past the edge flips", {100, 381, 80, 20}, {120, 200}, screen, {100, 181, 120, 200}},
      {"near the bottom: above, its bottom at the owner's top",
       {10, 560, 80, 20},
       {50, 100},
       screen,
       {10, 460, 50, 100}},
      {"a work area that ends above the taskbar",
       {100, 300, 80, 20},
       {120, 200},
       {0, 0, 800, 480},
       {100, 100, 120, 200}},
      {"a second screen's work area",
       {900, 500, 80, 20},
       {120, 200},
       {800, 0, 1024, 768},
       {900, 520, 120, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // PlacePopup is given the work area directly. PlacePopupUnder must reach the same rectangle
    // through the injected area.
    EXPECT_EQ(PlacePopup(c.owner.x(), c.owner.y(), c.owner.y() + c.owner.height(), c.size, c.work), c.placed);
    // For its scope, GetWorkArea answers with c.work for the owner's point.
    ScopedWorkArea area(c.work);
    EXPECT_EQ(GetWorkArea(c.owner.topLeft()), c.work);
    EXPECT_EQ(PlacePopupUnder(c.owner, c.size), c.placed);
  }
}

TEST(Popup, InjectedWorkAreaEndsWithItsScope) {
  QRect before = GetWorkArea(QPoint(1, 1));
  {
    ScopedWorkArea area(QRect(0, 0, 10, 10));
    EXPECT_EQ(GetWorkArea(QPoint(1, 1)), QRect(0, 0, 10, 10));
  }
  EXPECT_EQ(GetWorkArea(QPoint(1, 1)), before);
}

// A popup that notes its Deactivate calls.
class Menu : public Ctrl {
 public:
  void Deactivate() override { ++deactivated; }
  int deactivated = 0;
};

// The area member is declared first, so it is injected before the window opens and removed only
// after everything else. Each popup is then placed against 800x600, whatever the real screen is.
struct PopupDesk {
  ScopedWorkArea area{QRect(0, 0, 800, 600)};
  Ctrl window, button;
  PopupDesk() {
    window.SetRect(100, 300, 300, 200);
    button.SetRect(20, 150, 60, 20);
    window.Add(button);
    window.Open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void Open(Menu& m, QSize sz) {
    // The button lies at (120, 450) on the screen, from the window's (100, 300) plus the button's
    // (20, 150). Its bottom is at 470.
    m.SetRect(PlacePopupUnder(button.GetScreenRect(), sz));
    m.PopUp(&window);
  }
};

TEST(Popup, OpensAsAWindowAtThePlacedRectangle) {
  PopupDesk d;
  Menu below, above;
  d.Open(below, {100, 50});  // button bottom 470 + 50 fits
  EXPECT_TRUE(below.IsOpen());
  EXPECT_TRUE(below.IsPopUp());
  EXPECT_EQ(below.GetScreenRect(), QRect(120, 470, 100, 50));
  // Here 450 - 200 = 250.
  d.Open(above, {100, 200});  // 470 + 200 passes 600: above
  EXPECT_EQ(above.GetScreenRect(), QRect(120, 250, 100, 200));
}

// Opening a second popup closes the first and calls its Deactivate exactly once. After the second
// closes, no popup is open.
TEST(Popup, OneAtATime) {
  PopupDesk d;
  Menu first, second;
  d.Open(first, {100, 50});
  EXPECT_EQ(GetOpenPopup(), &first);
  d.Open(second, {100, 50});
  EXPECT_EQ(GetOpenPopup(), &second);
  EXPECT_FALSE(first.IsOpen()) << "opening a popup closes the one open";
  EXPECT_EQ(first.deactivated, 1);
  second.Close();
  EXPECT_EQ(GetOpenPopup(), nullptr);
}

// A click on the popup's own item keeps it open. A click on the owner window outside it closes it
// and deactivates it once.
TEST(Popup, AClickOutsideClosesIt) {
  PopupDesk d;
  Menu menu;
  Ctrl item;
  item.SetRect(0, 0, 100, 20);
  menu.Add(item);
  d.Open(menu, {100, 50});
  kittest::MouseInput inside(menu);
  inside.Click({5, 5});
  EXPECT_TRUE(menu.IsOpen()) << "a click on the popup's own item";
  kittest::MouseInput outside(d.window);
  outside.Click({250, 20});
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(menu.deactivated, 1);
  EXPECT_EQ(GetOpenPopup(), nullptr);
}

// The opacity is left at 0.25 on Close, and PopUp must bring it back to 1.
TEST(Popup, OpacityIsResetOnEachOpening) {
  PopupDesk d;
  Menu menu;
  d.Open(menu, {100, 50});
  menu.setWindowOpacity(0.25);  // a fade-out stopped half-way
  menu.Close();
  d.Open(menu, {100, 50});
  EXPECT_DOUBLE_EQ(menu.windowOpacity(), 1.0);
}

// Skipped where the platform does not move the activation, so the test never fails on the platform
// alone.
TEST(Popup, ClosedWhenItLosesActivation) {
  PopupDesk d;
  Menu menu;
  d.Open(menu, {100, 50});
  if (!QTest::qWaitForWindowActive(&menu)) GTEST_SKIP() << "the platform does not activate popups";
  d.window.activateWindow();
  QTest::qWait(10);
  if (!d.window.isActiveWindow()) GTEST_SKIP() << "the platform did not move the activation";
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(menu.deactivated, 1);
}

}  // namespace

namespace {

// Adding the open popup to the window as a child clears the open popup. The control stops being a
// popup and stops being a window.
TEST(Popup, APopupAddedAsAChildIsNoLongerThePopup) {
  PopupDesk d;
  Menu menu;
  d.Open(menu, {100, 50});
  d.window.Add(menu);
  EXPECT_EQ(Upp::GetOpenPopup(), nullptr);
  EXPECT_FALSE(menu.IsPopUp());
  EXPECT_FALSE(menu.isWindow());
}

}  // namespace
