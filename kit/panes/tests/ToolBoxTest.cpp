// The tool box: the panes' slides as exact height sequences on the steppable
// scheduler, the stack following a sliding pane, tool choice by the mouse
// (the active pane and its cursor, none before anything was chosen), double
// clicks, and the wheel over a pane scrolling the whole stack.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "MouseInput.h"
#include "Scheduler.h"
#include "SkinProbe.h"
#include "ToolBox.h"

namespace GUI_EX {
namespace {

// A top-level tool box 180 x `height` with panes of the given tool counts.
struct Box : ToolBox {
  explicit Box(std::vector<int> tools, int height = 300) {
    for (size_t p = 0; p < tools.size(); ++p) {
      ToolBoxPane& pane = AddPane();
      pane.SetTitle(QStringLiteral("Group %1").arg(p));
      for (int t = 0; t < tools[p]; ++t) pane.Add(QStringLiteral("tool%1").arg(t));
    }
    WhenSelect = [this] { events += "select,"; };
    WhenDouble = [this] { events += "double,"; };
    SetRect(0, 0, 180, height);
    show();
    SyncLayout();
  }
  ToolBoxPane& Pane(int i) { return *panes[size_t(i)]; }
  // Clicks the pane's title strip.
  void ClickTitle(int i) { QTest::mouseClick(&Pane(i).title, Qt::LeftButton, {}, QPoint(40, 10)); }
  // Runs every step of the slides, recording one pane's height after each.
  std::vector<int> Slide(Upp::TestScheduler& s, int pane) {
    std::vector<int> heights;
    while (s.PendingCount() > 0 && heights.size() < 100) {
      s.Advance(Upp::Scheduler::kTickMs);
      heights.push_back(Pane(pane).height);
    }
    return heights;
  }
  std::string events;
};

TEST(ToolBoxTest, PaneSlidesOpenAndClosedStepByStep) {
  struct Case {
    const char* name;
    int tools;
    std::vector<int> open, close;
  };
  const Case cases[] = {
      // Steps of 10 plus a pixel per tool; the last step only ends the slide.
      {"five tools", 5, {35, 50, 65, 80, 95, 110, 125, 130, 130}, {115, 100, 85, 70, 55, 40, 25, 20, 20}},
      {"one tool", 1, {31, 42, 42}, {31, 20, 20}},
      {"no tools", 0, {20}, {20}},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler scheduler;
    Box box({c.tools});
    ToolBoxPane& pane = box.Pane(0);
    EXPECT_EQ(pane.height, 20) << c.name;
    EXPECT_FALSE(pane.list.IsShown()) << c.name;
    box.ClickTitle(0);
    EXPECT_TRUE(pane.expanded) << c.name;
    EXPECT_EQ(box.Slide(scheduler, 0), c.open) << c.name;
    EXPECT_FALSE(pane.sliding) << c.name;
    EXPECT_TRUE(pane.list.IsShown()) << c.name;
    EXPECT_EQ(pane.GetRect().height(), 20 + 22 * c.tools) << c.name;
    box.ClickTitle(0);
    EXPECT_EQ(box.Slide(scheduler, 0), c.close) << c.name;
    EXPECT_FALSE(pane.list.IsShown()) << c.name;
    EXPECT_EQ(pane.GetRect().height(), 20) << c.name;
  }
}

TEST(ToolBoxTest, StackFollowsASlidingPaneAtEveryStep) {
  Upp::TestScheduler scheduler;
  Box box({3, 2});
  box.ClickTitle(0);
  for (int step = 0; step < 3; ++step) {
    scheduler.Advance(Upp::Scheduler::kTickMs);
    EXPECT_EQ(box.Pane(1).GetRect().top(), box.Pane(0).height) << step;
  }
}

TEST(ToolBoxTest, SecondClickDuringASlideOnlyFlipsTheFlag) {
  Upp::TestScheduler scheduler;
  Box box({5});
  box.ClickTitle(0);
  scheduler.Advance(Upp::Scheduler::kTickMs);
  box.ClickTitle(0);
  EXPECT_FALSE(box.Pane(0).expanded);
  EXPECT_EQ(box.Slide(scheduler, 0), (std::vector<int>{50, 65, 80, 95, 110, 125, 130, 130}));
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(ToolBoxTest, ChoosingAToolMakesItsPaneActive) {
  Upp::TestScheduler scheduler;
  Box box({2, 3});
  // Nothing chosen yet: no active pane and no cursor.
  EXPECT_EQ(box.GetActivePane(), -1);
  EXPECT_EQ(box.GetCursor(), -1);
  box.ClickTitle(0);
  box.ClickTitle(1);
  scheduler.RunAll();
  ASSERT_EQ(box.Pane(1).GetRect().top(), 20 + 2 * 22);
  ListEx& second = box.Pane(1).list;
  QTest::mouseClick(&second, Qt::LeftButton, {}, QPoint(30, 22 + 11));
  EXPECT_EQ(box.GetActivePane(), 1);
  EXPECT_EQ(box.GetCursor(), 1);
  EXPECT_EQ(box.events, "select,");
  kittest::MouseInput in(box);
  in.DoubleClick(QPoint(30, 20 + 11));  // the first tool of the first pane
  EXPECT_EQ(box.GetActivePane(), 0);
  EXPECT_EQ(box.GetCursor(), 0);
  EXPECT_EQ(box.events, "select,select,double,");
}

TEST(ToolBoxTest, WheelOverAnyToolScrollsTheWholeStack) {
  Upp::TestScheduler scheduler;
  Box box({4, 4, 4}, 200);
  EXPECT_FALSE(box.scroll.IsShown());
  for (int i = 0; i < 3; ++i) box.ClickTitle(i);
  scheduler.RunAll();
  EXPECT_TRUE(box.scroll.IsShown());
  EXPECT_EQ(box.scroll.GetTotal(), 3 * (20 + 4 * 22));
  kittest::MouseInput in(box);
  in.Wheel(QPoint(50, 60), -120);
  EXPECT_EQ(box.scroll.Get(), 48);
  EXPECT_EQ(box.Pane(0).GetRect().top(), -48);
  EXPECT_EQ(box.Pane(1).GetRect().top(), 108 - 48);
  // Over a title strip too.
  in.Wheel(QPoint(50, box.Pane(1).GetRect().top() + 5), 120);
  EXPECT_EQ(box.scroll.Get(), 0);
}

}  // namespace
}  // namespace GUI_EX
