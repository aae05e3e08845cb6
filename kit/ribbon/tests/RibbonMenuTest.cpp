// The application menu: where it opens on an injected work area and at what
// size, opening by the application button, closing by an outside click, a
// chosen row and Escape, reopening visible after a fade-out, its keys, its
// buttons and what it paints.
#include <gtest/gtest.h>

#include <string>

#include "GUI_EX_O2010B.h"
#include "Popup.h"
#include "RibbonFixture.h"
#include "SkinProbe.h"

namespace GUI_EX {
namespace {

using kittest::SkinAt;
using ribbontest::InTop;
using ribbontest::RibbonWindow;
using ribbontest::TwoTabs;

// Injected through ScopedWorkArea so placement does not depend on the real screen. Its 800-pixel
// height decides when the menu flips above its owner.
const QRect kWorkArea(0, 0, 1000, 800);

// The main window's ribbon: application button, three rows, no fades.
struct MainRibbon {
  // The tabs go in before InitMenuButton. Fades are off, so Deactivate closes the menu at once.
  MainRibbon() {
    tabs = std::make_unique<TwoTabs>(win.ribbon);
    win.ribbon.InitMenuButton();
    RibbonMenu& m = win.ribbon.menu;
    m.fadeMs = 0;
    m.list.Add(QStringLiteral("New"));
    m.list.Add(QStringLiteral("Open"));
    m.list.Add(QStringLiteral("Save"));
    m.WhenClose = [this] { log += "close,"; };
    // The pick entry records the list cursor at the moment the row is chosen, so choosing the
    // second row logs "pick 1".
    m.list.WhenPick = [this] { log += "pick " + std::to_string(win.ribbon.menu.list.GetCursor()) + ","; };
    win.ShowNow();
  }
  ~MainRibbon() { win.ribbon.menu.Close(); }
  RibbonMenu& menu() { return win.ribbon.menu; }
  QPoint Button() { return InTop(win.ribbon.menuButton, QPoint(28, 13)); }

  // Declared first, so the work area is in place before the window is built and is restored only
  // after the window goes.
  Upp::ScopedWorkArea area{kWorkArea};
  RibbonWindow win;
  std::unique_ptr<TwoTabs> tabs;
  std::string log;
};

TEST(RibbonMenuTest, PlacedUnderItsOwnerOrFlippedAboveAtItsSize) {
  Upp::ScopedWorkArea area(kWorkArea);
  struct Case {
    const char* name;
    bool autoSize;
    int ownerTop, ownerBottom;
    QRect expected;
  };
  // With autoSize the height is three rows of 44 + 30, plus the 1-pixel frame;
  // without it the height field (330) plus the frame. The width is always the
  // width field.
  const Case cases[] = {
      {"under the owner", false, 100, 126, {40, 126, 330, 331}},
      {"bottom exactly at the work area's", false, 443, 469, {40, 469, 330, 331}},
      {"one pixel past: flipped above", false, 444, 470, {40, 444 - 331, 330, 331}},
      {"near the bottom edge", false, 760, 786, {40, 760 - 331, 330, 331}},
      {"auto size: rows and frame", true, 100, 126, {40, 126, 126, 3 * 44 + 30 + 1}},
      {"auto size flipped", true, 700, 726, {40, 700 - 163, 126, 163}},
  };
  for (const Case& c : cases) {
    RibbonMenu m;
    m.fadeMs = 0;
    m.autoSize = c.autoSize;
    // Only the fixed-size cases widen the menu to 330. Auto size keeps the default width 126 and
    // computes just the height.
    if (!c.autoSize) m.width = 330;
    for (const char* row : {"New", "Open", "Save"}) m.list.Add(QString::fromLatin1(row));
    Button2 owner;
    // The last argument, 423, is ignored and the width comes from m.width. With a 331-high menu,
    // an owner bottom of 469 gives 469 + 331 = 800, which fits. At 470 the bottom would be 801, so
    // the menu moves above to 444 - 331 = 113.
    m.PopUp(owner, 40, c.ownerTop, c.ownerBottom, 423);
    EXPECT_TRUE(m.open) << c.name;
    EXPECT_EQ(m.GetScreenRect(), c.expected) << c.name;
    EXPECT_FALSE(owner.pushed) << c.name << ": the opening is over";
    m.Close();
  }
}

TEST(RibbonMenuTest, OpenedByTheApplicationButtonUnderIt) {
  MainRibbon r;
  r.menu().cursorAtOpening = 1;
  kittest::MouseInput in(r.win);
  in.Click(r.Button());
  ASSERT_TRUE(r.menu().open);
  EXPECT_TRUE(r.menu().isVisible());
  const QRect button = r.win.ribbon.menuButton.GetScreenRect();
  // The expected rectangle is the fixed 330 x 331 size, not the 163-high auto size.
  EXPECT_EQ(r.menu().GetScreenRect(), QRect(button.x(), button.y() + button.height(), 330, 331));
  EXPECT_EQ(r.menu().list.GetCursor(), 1) << "the row chosen for openings is selected";
  EXPECT_FALSE(r.win.ribbon.menuButton.pushed);
  EXPECT_EQ(r.win.ribbon.tabBar.GetRect().x(), 58) << "the tabs start right of the button";
}

TEST(RibbonMenuTest, ClosedByAnOutsideClickARowOrEscape) {
  struct Case {
    const char* name;
    std::function<void(MainRibbon&, kittest::MouseInput&)> close;
    std::string log;
  };
  // Each case opens a fresh ribbon and closes the menu one way. The logs show WhenClose running
  // before the list's pick handler when a row is chosen.
  const Case cases[] = {
      {"a click outside, on the window",
       [](MainRibbon&, kittest::MouseInput& in) { in.Click(QPoint(400, 200)); }, "close,"},
      {"a row chosen",
       [](MainRibbon& r, kittest::MouseInput&) {
         kittest::MouseInput inMenu(r.menu());
         // (40, 64) lies in the second 44-pixel row (44 to 87), so the pick logs cursor 1.
         const QPoint row = InTop(r.menu().list, QPoint(40, 44 + 20));
         inMenu.Click(row);
       },
       "close,pick 1,"},
      {"Escape", [](MainRibbon& r, kittest::MouseInput&) { QTest::keyClick(&r.menu(), Qt::Key_Escape); },
       "close,"},
  };
  for (const Case& c : cases) {
    MainRibbon r;
    kittest::MouseInput in(r.win);
    in.Click(r.Button());
    ASSERT_TRUE(r.menu().open) << c.name;
    c.close(r, in);
    EXPECT_FALSE(r.menu().open) << c.name;
    EXPECT_FALSE(r.menu().isVisible()) << c.name;
    EXPECT_EQ(r.log, c.log) << c.name;
    EXPECT_EQ(Upp::GetOpenPopup(), nullptr) << c.name;
  }
}

TEST(RibbonMenuTest, ItsButtonClosesTheOpenMenuAndOpensItAgainNextTime) {
  MainRibbon r;
  kittest::MouseInput in(r.win);
  in.Click(r.Button());
  ASSERT_TRUE(r.menu().open);
  // Moving onto the button first makes it hot. The deactivation caused by the press is then
  // remembered for TakeClosedOverOwner, and the click closes the menu instead of reopening it.
  in.Move(r.Button());
  in.Click(r.Button());
  EXPECT_FALSE(r.menu().open) << "the press closes it and the click does not reopen it";
  EXPECT_EQ(r.log, "close,");
  // The flag answers once, so the next click opens the menu normally.
  in.Click(r.Button());
  EXPECT_TRUE(r.menu().open);
}

TEST(RibbonMenuTest, ReopensVisibleAfterAFadeOut) {
  MainRibbon r;
  kittest::MouseInput in(r.win);
  for (int i = 0; i < 2; ++i) {
    in.Click(r.Button());
    ASSERT_TRUE(r.menu().open);
    // Opacity must be back to full at each opening, including the one after a fade to nothing.
    EXPECT_EQ(r.menu().windowOpacity(), 1.0) << "opening " << i;
    in.Move(QPoint(400, 200));
    // Called directly with the mouse away from the button, so this close is not remembered as one
    // over the owner.
    r.menu().Deactivate();  // fades out to nothing
    EXPECT_FALSE(r.menu().isVisible());
  }
  EXPECT_EQ(r.log, "close,close,");
}

TEST(RibbonMenuTest, AWindowMayGoWithItsMenuOpen) {
  Upp::ScopedWorkArea area(kWorkArea);
  // The window is held by a unique_ptr so it can be destroyed while the popup is up. The menu's
  // destructor then clears `owner` and closes the popup.
  auto win = std::make_unique<RibbonWindow>();
  win->ribbon.AddTab(QStringLiteral("Home"));
  win->ribbon.InitMenuButton();
  win->ribbon.menu.list.Add(QStringLiteral("New"));
  win->ShowNow();
  kittest::MouseInput in(*win);
  in.Click(InTop(win->ribbon.menuButton, QPoint(28, 13)));
  ASSERT_TRUE(win->ribbon.menu.open);
  win.reset();
  EXPECT_EQ(Upp::GetOpenPopup(), nullptr);
}

TEST(RibbonMenuTest, UpAndDownMoveTheRows) {
  MainRibbon r;
  kittest::MouseInput in(r.win);
  in.Click(r.Button());
  ASSERT_TRUE(r.menu().open);
  QTest::keyClick(&r.menu(), Qt::Key_Down);
  QTest::keyClick(&r.menu(), Qt::Key_Down);
  EXPECT_EQ(r.menu().list.GetCursor(), 1);
  QTest::keyClick(&r.menu(), Qt::Key_Up);
  EXPECT_EQ(r.menu().list.GetCursor(), 0);
  EXPECT_TRUE(r.menu().open);
}

TEST(RibbonMenuTest, ExitAndOptionsButtonsReachTheRibbon) {
  MainRibbon r;
  std::string ran;
  r.win.ribbon.WhenExit = [&] { ran += "exit,"; };
  r.win.ribbon.WhenOptions = [&] { ran += "options,"; };
  r.menu().ShowOptions().ShowExit();
  kittest::MouseInput in(r.win);
  in.Click(r.Button());
  ASSERT_TRUE(r.menu().open);
  // Inside the 1-pixel frame the menu's view is 328 x 329.
  EXPECT_EQ(r.menu().list.GetRect(), QRect(5, 10, 111, 329 - 10 - 31)) << "room for the buttons";
  // The pane is expected to start where the list ends (5 + 111 = 116) and to keep a 5-pixel right
  // margin: 328 - 116 - 5 = 207 wide.
  EXPECT_EQ(r.menu().pane.GetRect(), QRect(116, 10, 328 - 116 - 5, 329 - 10 - 31));
  kittest::MouseInput inMenu(r.menu());
  // The menu is a separate popup window, so clicks on its buttons go through an input bound to the
  // menu, not to the main window.
  inMenu.Click(InTop(r.menu().options, QPoint(30, 12)));
  inMenu.Click(InTop(r.menu().exit, QPoint(22, 12)));
  EXPECT_EQ(ran, "options,exit,");
}

TEST(RibbonMenuTest, PaintsItsBackgroundPaneAndFrame) {
  TestSkinScope skin;
  MainRibbon r;
  QRect painted;
  r.menu().pane.display = [&](Upp::Draw&, const QRect& area, const QImage& back) {
    painted = area;
    EXPECT_EQ(back, GUI_EX_O2010B::SBB2());
  };
  r.menu().list.items.clear();
  kittest::MouseInput in(r.win);
  in.Click(r.Button());
  const QImage img = kittest::Grab(r.menu());
  EXPECT_EQ(SkinAt(img, 0, 0), GUI_EX_O2010B::I_Border2);
  // (3, 200) lies left of the list, inside the menu's frame, where the menu's own Paint draws SBB.
  EXPECT_EQ(SkinAt(img, 3, 200), GUI_EX_O2010B::I_SBB);
  // (200, 100) falls in the pane, whose Paint draws SBB2 before calling the display.
  EXPECT_EQ(SkinAt(img, 200, 100), GUI_EX_O2010B::I_SBB2);
  // The display gets the pane's area inside its own frame: 207 x 288 less 2 each way, at the
  // origin.
  EXPECT_EQ(painted, QRect(0, 0, 328 - 116 - 5 - 2, 329 - 10 - 31 - 2)) << "the pane's area inside its frame";
}

}  // namespace
}  // namespace GUI_EX
