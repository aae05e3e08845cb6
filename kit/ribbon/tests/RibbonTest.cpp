// The ribbon: its minimise and restore animation as exact height sequences on
// the steppable scheduler, what toggles it (Ctrl+F1, a double click on the
// strip, the arrow), tab switching by click and by the wheel over a page, and
// a ribbon without tabs or with an empty page.
#include <gtest/gtest.h>

#include "DEF.h"
#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "RibbonFixture.h"
#include "Scheduler.h"

namespace GUI_EX {
namespace {

using ribbontest::InTop;
using ribbontest::RibbonWindow;
using ribbontest::ShownTwoTabs;

// Steps the scheduler one tick at a time until the ribbon stops asking for
// steps, recording the docked height after each step.
std::vector<int> RunAnimation(Upp::TestScheduler& clock, Ribbon& r) {
  // Ends when the ribbon has no time callback left or after 100 ticks, so an empty result means
  // nothing was scheduled.
  std::vector<int> heights;
  for (int i = 0; i < 100 && r.ExistsTimeCallback(); ++i) {
    clock.Advance(Upp::Scheduler::kTickMs);
    // r.size is read after each tick, so the first entry is the height left by the first step.
    heights.push_back(r.size);
  }
  return heights;
}

// Both ends are included and the sign of step picks the direction: Range(117, 27, -5) gives 117,
// 112, ... 27, nineteen values.
std::vector<int> Range(int from, int to, int step) {
  std::vector<int> v;
  for (int h = from; step > 0 ? h <= to : h >= to; h += step) v.push_back(h);
  return v;
}

TEST(RibbonTest, HeightsComeFromTheApplicationButtonImage) {
  // The strip is exactly as high as the application button image I_MMB0.
  EXPECT_EQ(Ribbon::StripHeight(), DEF::List().SizeOf(DEF::I_MMB0).height());
  EXPECT_EQ(Ribbon::StripHeight(), 26);
  EXPECT_EQ(Ribbon::FullHeight(), 117);
}

TEST(RibbonTest, MinimiseAndRestoreStepFivePixelsATick) {
  Upp::TestScheduler clock;
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  Ribbon& r = win.ribbon;
  int finished = 0;
  r.WhenMinimize = [&] { ++finished; };
  ASSERT_EQ(r.size, 117);
  ASSERT_EQ(win.GetView().top(), 117) << "the ribbon takes its height off the window's view";

  r.Command(Ribbon::TOGGLE);
  EXPECT_EQ(r.size, 117) << "a toggle only schedules the first step";
  // Going down, the height falls from 117 by 5 to 27, and the last step is clamped to 26, the
  // strip height.
  std::vector<int> down = Range(117, 27, -5);
  down.push_back(26);
  EXPECT_EQ(RunAnimation(clock, r), down);
  EXPECT_TRUE(r.minimized);
  // WhenMinimize runs once at the end of each animation in either direction, so the count is 1
  // here and 2 after the restore.
  EXPECT_EQ(finished, 1);
  // The window's view begins right under the docked ribbon, so its top follows the ribbon's
  // height.
  EXPECT_EQ(win.GetView().top(), 26);
  EXPECT_FALSE(r.pages[0]->IsShown()) << "the page goes with the minimise";

  r.Command(Ribbon::TOGGLE);
  std::vector<int> up{26};  // the last minimise step left 22: the strip is never cut
  // Going up, the height starts at 26, rises from 27 by 5 to 112, then jumps to 117, the full
  // height.
  for (int h : Range(27, 112, 5)) up.push_back(h);
  up.push_back(117);
  EXPECT_EQ(RunAnimation(clock, r), up);
  EXPECT_FALSE(r.minimized);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(r.pages[0]->IsShown());
  EXPECT_EQ(win.GetView().top(), 117);
}

TEST(RibbonTest, ToggleDuringAnAnimationContinuesIt) {
  Upp::TestScheduler clock;
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  Ribbon& r = win.ribbon;
  // Ctrl+F1 twice in quick succession, delivered as a key press.
  r.Command(Ribbon::TOGGLE);
  // 30 ms leaves the minimise part way through when the second toggle arrives.
  clock.Advance(30);
  // HotKey returns whether the ribbon consumed the key.
  EXPECT_TRUE(r.HotKey(Upp::K_CTRL | Upp::K_F1));
  EXPECT_FALSE(r.HotKey(Upp::K_F1)) << "other keys are not the ribbon's";
  RunAnimation(clock, r);
  EXPECT_TRUE(r.minimized);
  // Despite the second toggle, the ribbon still ends minimised at the strip height.
  EXPECT_EQ(r.size, 26);
}

TEST(RibbonTest, CtrlF1DoubleClickAndArrowToggle) {
  Upp::TestScheduler clock;
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  Ribbon& r = win.ribbon;
  kittest::MouseInput in(win);

  // Ctrl+F1 through the window's key dispatch.
  win.activateWindow();
  // Key events reach the window only once it is active, so the test waits up to a second for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&win, 1000));
  QTest::keyClick(&win, Qt::Key_F1, Qt::ControlModifier);
  RunAnimation(clock, r);
  EXPECT_TRUE(r.minimized) << "Ctrl+F1 minimises";

  // A double click on the strip right of the tabs restores.
  const QPoint empty = InTop(r.tabBar, QPoint(400, 10));
  // The point (400, 10) in the tab bar lies to the right of every tab.
  in.DoubleClick(empty);
  RunAnimation(clock, r);
  EXPECT_FALSE(r.minimized) << "a double click on the strip restores";
  EXPECT_EQ(r.GetTab(), 0) << "and picks no tab";
  EXPECT_EQ(r.tabBar.arrow.label.image, GUI_EX_O2010B::RTBHUP()) << "only the arrow's own clicks turn it";

  // The arrow minimises and turns down; again restores and turns up.
  const QPoint arrow = InTop(r.tabBar.arrow, QPoint(8, 8));
  in.Click(arrow);
  RunAnimation(clock, r);
  EXPECT_TRUE(r.minimized);
  EXPECT_EQ(r.tabBar.arrow.label.image, GUI_EX_O2010B::RTBHDOWN());
  in.Click(arrow);
  RunAnimation(clock, r);
  EXPECT_FALSE(r.minimized);
  EXPECT_EQ(r.tabBar.arrow.label.image, GUI_EX_O2010B::RTBHUP());
}

TEST(RibbonTest, ClickingATabShowsItsPage) {
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  Ribbon& r = win.ribbon;
  kittest::MouseInput in(win);
  // After the click, shown must hold just the index 1.
  const QRect second = r.tabBar.tabs[1].label.rect;
  in.Click(InTop(r.tabBar, second.center()));
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_FALSE(r.pages[0]->IsShown());
  EXPECT_TRUE(r.pages[1]->IsShown());
  // tabs[2] sits on the second page, as PagesLineBoxes checks, so its button becomes visible and
  // the first page's buttons are hidden.
  EXPECT_TRUE(tabs[2].big.IsVisible());
  EXPECT_FALSE(tabs[0].big.IsVisible());

  // Right of the last tab: no tab, no callback.
  in.Click(InTop(r.tabBar, QPoint(second.right() + 20, 10)));
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_EQ(r.GetTab(), 1);
}

TEST(RibbonTest, WheelOverAPageStepsThroughTheTabs) {
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  Ribbon& r = win.ribbon;
  kittest::MouseInput in(win);
  struct Case {
    const char* name;
    Upp::Ctrl* over;
    QPoint at;
    int delta;
    int tab;
    std::vector<int> shown;
  };
  // The cases run in order and each starts from the tab the previous one left, giving 0, 1, 1, 0,
  // 0, 0, 1. A positive delta steps forward and a negative one steps back.
  const Case cases[] = {
      {"over a group box's background: next tab", &tabs[0].box, {60, 50}, 120, 1, {1}},
      {"at the last tab the last stays, and the page is shown again",
       r.pages[1].get(),
       {500, 50},
       120,
       1,
       {1}},
      {"over the page itself: back", r.pages[1].get(), {500, 50}, -120, 0, {0}},
      {"at the first tab back stays", r.pages[0].get(), {500, 50}, -120, 0, {0}},
      {"over a button inside a box: the box keeps it", &tabs[0].small, {20, 10}, 120, 0, {}},
      {"over the strip itself", &r.tabBar, {300, 10}, 120, 1, {1}},
  };
  for (const Case& c : cases) {
    // shown is cleared so each case sees only its own callbacks; at either end the tab does not
    // change, but the callback still fires with the same index.
    shown.clear();
    in.Wheel(InTop(*c.over, c.at), c.delta);
    EXPECT_EQ(r.GetTab(), c.tab) << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
    // pages are indexed by the expected tab, so this checks that the page shown is that tab's
    // page.
    EXPECT_TRUE(r.pages[size_t(c.tab)]->IsShown()) << c.name;
  }
}

TEST(RibbonTest, PagesLineBoxesUpByTheirWidths) {
  ShownTwoTabs f;
  auto& [win, tabs, shown] = f;
  // Boxes on a page sit side by side in the order they were added. The first is 158 wide at x 0,
  // so the second starts at 158. The third, on the second page, starts at 0 again. All of them are
  // 90 high.
  EXPECT_EQ(tabs[0].box.GetRect(), QRect(0, 0, 158, 91 - 1));
  EXPECT_EQ(tabs[1].box.GetRect(), QRect(158, 0, 262, 91 - 1));
  EXPECT_EQ(tabs[2].box.GetRect(), QRect(0, 0, 200, 91 - 1));
  EXPECT_EQ(tabs[0].big.GetRect(), QRect(110, 4, 42, 66)) << "a control keeps its place in its box";
}

// Whether any pixel of the rectangle has the colour.
bool HasColour(const QImage& img, const QRect& r, QColor c) {
  // The bounds are inclusive and the colour must match exactly; the scan returns at the first hit.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (QColor(img.pixel(x, y)) == c) return true;
  return false;
}

TEST(RibbonTest, StripPaintsTabsLineAndPage) {
  TestSkinScope skin;
  using I = GUI_EX_O2010B;
  RibbonWindow win;
  win.ribbon.AddTab(QStringLiteral("Home"));
  win.ribbon.AddTab(QStringLiteral("Run"), 1);
  win.ribbon.AddTab(QStringLiteral("View"));
  win.ShowNow();
  RibbonTabBar& bar = win.ribbon.tabBar;
  const QRect home = bar.tabs[0].label.rect, run = bar.tabs[1].label.rect, view = bar.tabs[2].label.rect;
  // A tab is as wide as its text plus 30 pixels, and the next tab starts on the pixel right after
  // it.
  EXPECT_EQ(home.width(), GetTextWidth(bar.tabs[0].label.font, QStringLiteral("Home")) + 30);
  EXPECT_EQ(run.left(), home.right() + 1);
  // Sets the hot tab directly instead of moving the mouse.
  bar.hot = 2;
  // skinAt maps a pixel back to the index, in the skin list, of the image it came from.
  auto skinAt = [](const QImage& img, QPoint p) { return I::List().TestIndexOf(img.pixel(p)); };
  QImage img = kittest::Grab(bar);
  // This is the bottom row of the strip, y 25. Under the selected tab it takes the tab's image,
  // I_item190; elsewhere it shows I_item191.
  const int line = Ribbon::StripHeight() - 1;
  EXPECT_EQ(skinAt(img, {home.left() + 1, 1}), I::I_item190) << "the selected tab";
  EXPECT_EQ(skinAt(img, {view.left() + 1, 1}), I::I_item192) << "the tab under the mouse";
  EXPECT_EQ(skinAt(img, {run.left() + 1, 1}), I::I_i0) << "another tab: the strip's background";
  EXPECT_EQ(skinAt(img, {home.center().x(), line}), I::I_item190) << "the selected tab opens into the page";
  EXPECT_EQ(skinAt(img, {run.center().x(), line}), I::I_item191);
  EXPECT_EQ(skinAt(img, {500, line}), I::I_item191);
  EXPECT_FALSE(HasColour(img, home, QColor(0, 255, 0)));
  EXPECT_TRUE(HasColour(img, run, QColor(0, 255, 0))) << "the value 1 draws green";
  // Selecting Run moves the opening away from Home, so Home's bottom row goes back to I_item191.
  win.ribbon.SetTab(1);
  img = kittest::Grab(bar);
  EXPECT_TRUE(HasColour(img, run, QColor(0, 255, 0))) << "green also when selected";
  EXPECT_EQ(skinAt(img, {home.center().x(), line}), I::I_item191);
  const QImage page = kittest::Grab(*win.ribbon.pages[1]);
  // The point (300, 40) on the empty page hits the page's own background image.
  EXPECT_EQ(skinAt(page, {300, 40}), I::I_item193);
}

TEST(RibbonTest, WithoutTabsOrWithAnEmptyPageNothingBreaks) {
  Upp::TestScheduler clock;
  {
    // First case: a ribbon with no tabs at all.
    RibbonWindow win;
    win.ShowNow();
    Ribbon& r = win.ribbon;
    int tabRuns = 0;
    r.WhenTab = [&] { ++tabRuns; };
    EXPECT_FALSE(kittest::Grab(win).isNull());
    kittest::MouseInput in(win);
    // The wheel, the click, TAB_PICKED, the out-of-range SetTab calls and Add to a tab that does
    // not exist all run without calling WhenTab.
    in.Wheel(QPoint(100, 10), 120);
    in.Wheel(QPoint(100, 60), -120);
    in.Click(QPoint(10, 10));
    r.Command(Ribbon::TAB_PICKED);
    r.SetTab(0);
    r.SetTab(-1);
    r.Add(0, win);
    EXPECT_EQ(tabRuns, 0);
    // Minimise and restore still animate with no tabs.
    r.Command(Ribbon::TOGGLE);
    RunAnimation(clock, r);
    EXPECT_TRUE(r.minimized);
    r.Command(Ribbon::TOGGLE);
    RunAnimation(clock, r);
    EXPECT_FALSE(r.minimized);
    // A window shrunk to 20 by 20 still paints.
    win.resize(20, 20);
    win.SyncLayout();
    EXPECT_FALSE(kittest::Grab(win).isNull());
  }
  {
    // Second case: a single tab whose page holds nothing.
    RibbonWindow win;
    win.ribbon.AddTab(QStringLiteral("Empty"));
    win.ShowNow();
    const QImage img = kittest::Grab(win);
    EXPECT_FALSE(img.isNull());
    kittest::MouseInput in(win);
    // A forward wheel step with a single tab stays on tab 0.
    in.Wheel(QPoint(100, 60), 120);
    EXPECT_EQ(win.ribbon.GetTab(), 0);
    win.ribbon.SetTab(1);
    EXPECT_EQ(win.ribbon.GetTab(), 0) << "an index past the tabs is ignored";
  }
}

}  // namespace
}  // namespace GUI_EX
