// The progress window: its delayed opening, the display updated at most
// once a granularity, the scaled totals, the text line filled by our own
// code, Cancel shown once asked for, and the other windows blocked while it
// is open and given back whatever way the job ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <stdexcept>

#include "ButtonEx.h"
#include "MouseInput.h"
#include "Progress.h"
#include "Scheduler.h"

namespace GUI_EX {
namespace {

TEST(ProgressTest, OpensOnlyOnceItsDelayHasPassed) {
  struct Case {
    std::vector<int> setPosAt;  // scheduler times of the SetPos calls
    bool open;
  };
  const Case cases[] = {
      {{0, 10, 30, 49}, false},  // a short job never shows it
      {{0, 50}, true},
      {{120}, true},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler clock;
    Progress p;
    p.text = "Save...";
    int now = 0;
    for (int t : c.setPosAt) {
      clock.Advance(t - now);
      now = t;
      p.SetPos(t, 100);
    }
    EXPECT_EQ(p.IsOpen(), c.open) << c.setPosAt.back();
    EXPECT_EQ(p.windowModality(), Qt::ApplicationModal);
  }
}

TEST(ProgressTest, DisplayChangesAtMostOnceAGranularity) {
  Upp::TestScheduler clock;
  Progress p;
  p.text = "Step %d";
  clock.Advance(50);
  p.SetPos(10, 20);
  ASSERT_TRUE(p.IsOpen());
  EXPECT_EQ(p.info.Label().text, "Step 10");
  EXPECT_EQ(p.indicator.actual, 10);
  clock.Advance(20);
  p.SetPos(15, 20);
  EXPECT_EQ(p.pos, 15);                       // stored...
  EXPECT_EQ(p.info.Label().text, "Step 10");  // ...but not shown yet
  EXPECT_EQ(p.indicator.actual, 10);
  clock.Advance(30);
  p.SetPos(16, 20);
  EXPECT_EQ(p.info.Label().text, "Step 16");
  EXPECT_EQ(p.indicator.actual, 16);
}

TEST(ProgressTest, TotalsAbove30000AreShiftedRightByEightBits) {
  struct Case {
    int pos, total;
    int barPos, barTotal;
  };
  const Case cases[] = {
      {1000000, 2000000, 3906, 7812},  // half full after one shift
      {15000, 30000, 15000, 30000},    // exactly the limit: as it is
      {30001, 30001, 117, 117},
      {2147483647, 2147483647, 127, 127},  // three shifts
      {-256, 60000, -1, 234},              // arithmetic shift
      {5, 0, 5, 0},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler clock;
    Progress p;
    clock.Advance(50);
    p.SetPos(c.pos, c.total);
    EXPECT_EQ(p.indicator.actual, c.barPos) << c.total;
    EXPECT_EQ(p.indicator.total, c.barTotal) << c.total;
    EXPECT_EQ(p.pos, c.pos);  // the stored values stay unscaled
    EXPECT_EQ(p.total, c.total);
  }
}

TEST(ProgressTest, TextLineFillsItsOneIntegerPlaceholder) {
  struct Case {
    const char* format;
    int value;
    const char* line;
  };
  const Case cases[] = {
      {"Save...", 5, "Save..."},
      {"Writing %d", 42, "Writing 42"},
      {"%i files", -3, "-3 files"},
      {"%d of %d", 3, "3 of %d"},  // one placeholder only
      {"100%% done at %d", 7, "100% done at 7"},
      {"%s %n %x %", 1, "%s %n %x %"},  // never reaches printf
      {"", 9, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatProgressText(QString::fromLatin1(c.format), c.value), QString::fromLatin1(c.line))
        << c.format;
}

TEST(ProgressTest, CancelShowsOnlyOnceAStepAsksAndEndsTheWindowForGood) {
  Upp::TestScheduler clock;
  Progress p;
  clock.Advance(50);
  p.SetPos(1, 10);
  ASSERT_TRUE(p.IsOpen());
  EXPECT_FALSE(p.cancel.IsShown());
  EXPECT_FALSE(p.StepCanceled());
  EXPECT_TRUE(p.cancel.IsShown());
  EXPECT_EQ(p.pos, 2);

  p.SyncLayout();
  kittest::ClickOn(p, p.cancel);
  EXPECT_TRUE(p.canceled);
  EXPECT_FALSE(p.IsOpen());
  clock.Advance(100);
  EXPECT_TRUE(p.StepCanceled());
  p.Process();
  EXPECT_FALSE(p.IsOpen());  // Create refuses after a cancel
}

// A job that asked before the window opened gets its Cancel button at once.
TEST(ProgressTest, CancelShowsWhenTheFirstStepThatAsksOpensTheWindow) {
  Upp::TestScheduler clock;
  Progress p;
  p.total = 10;
  EXPECT_FALSE(p.StepCanceled());
  EXPECT_FALSE(p.IsOpen());
  clock.Advance(50);
  EXPECT_FALSE(p.StepCanceled());
  ASSERT_TRUE(p.IsOpen());
  EXPECT_TRUE(p.cancel.IsShown());
}

TEST(ProgressTest, ClosedAnotherWayItOpensAgainAfterItsDelay) {
  Upp::TestScheduler clock;
  Progress p;
  clock.Advance(50);
  p.Process();
  ASSERT_TRUE(p.IsOpen());
  p.SyncLayout();
  kittest::ClickOn(p, p.caption.closeButton);
  EXPECT_FALSE(p.IsOpen());
  EXPECT_FALSE(p.canceled);
  clock.Advance(20);
  p.Process();
  EXPECT_FALSE(p.IsOpen());
  clock.Advance(30);
  p.Process();
  EXPECT_TRUE(p.IsOpen());
  EXPECT_FALSE(p.cancel.IsShown());  // hidden again by the new opening
}

// The editor's main window stand-in: a window with a Save button.
struct MainWindow : Upp::Ctrl {
  ButtonEx save;
  int saves = 0;
  MainWindow() {
    SetRect(20, 20, 200, 100);
    Add(save);
    save.SetRect(10, 10, 80, 24);
    save.WhenClick = [this] { ++saves; };
    show();
    SyncLayout();
  }
};

TEST(ProgressTest, OtherWindowsTakeNoInputWhileOpenAndGetItBackWhateverHappens) {
  struct Case {
    const char* name;
    void (*end)(std::optional<Progress>&);
  };
  const Case cases[] = {
      {"Close", [](std::optional<Progress>& p) { p->Close(); }},
      {"Cancel",  // shown once a step asks
       [](std::optional<Progress>& p) {
         EXPECT_FALSE(p->StepCanceled());
         p->SyncLayout();
         kittest::ClickOn(*p, p->cancel);
       }},
      {"caption close",
       [](std::optional<Progress>& p) {
         p->SyncLayout();
         kittest::ClickOn(*p, p->caption.closeButton);
       }},
      {"window manager close", [](std::optional<Progress>& p) { p->close(); }},
      {"destroyed open", [](std::optional<Progress>& p) { p.reset(); }},
  };
  for (const Case& c : cases) {
    Upp::TestScheduler clock;
    MainWindow main;
    kittest::MouseInput in(main);
    std::optional<Progress> p(std::in_place);
    clock.Advance(50);
    p->Process();
    ASSERT_TRUE(p->IsOpen()) << c.name;
    EXPECT_FALSE(main.isEnabled()) << c.name;
    EXPECT_TRUE(p->isEnabled()) << c.name;
    in.Click(QPoint(30, 20));  // a second Save cannot start
    EXPECT_EQ(main.saves, 0) << c.name;

    c.end(p);
    EXPECT_TRUE(main.isEnabled()) << c.name;
    in.Click(QPoint(30, 20));
    EXPECT_EQ(main.saves, 1) << c.name;
  }
}

TEST(ProgressTest, AJobThatThrowsLeavesTheOtherWindowsEnabled) {
  Upp::TestScheduler clock;
  MainWindow main;
  try {
    Progress p;
    clock.Advance(50);
    p.Process();
    ASSERT_FALSE(main.isEnabled());
    throw std::runtime_error("disk full");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(main.isEnabled());
}

TEST(ProgressTest, GivesTheFocusBackToTheControlThatHadIt) {
  Upp::TestScheduler clock;
  MainWindow main;
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 1000));
  main.save.SetFocus();
  ASSERT_TRUE(main.save.HasFocus());
  {
    Progress p;
    clock.Advance(50);
    p.Process();
    EXPECT_FALSE(main.save.HasFocus());
    p.Close();
  }
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 1000));
  EXPECT_TRUE(main.save.HasFocus());
}

TEST(ProgressTest, BuiltAsAToolWindowWithItsLayout) {
  Progress p;
  EXPECT_TRUE(p.IsToolWindow());
  EXPECT_EQ(p.GetTitle(), "Working...");
  EXPECT_EQ(p.geometry().size(), QSize(328, 105));
  p.SyncLayout();
  const QRect client = p.GetView();
  EXPECT_EQ(p.info.GetRect(), QRect(4, 4, client.width() - 8, 15));
  EXPECT_EQ(p.indicator.GetRect(), QRect(4, 28, client.width() - 8, 12));
  EXPECT_EQ(p.cancel.GetRect(), QRect((client.width() - 68) / 2, client.height() - 28, 68, 24));
}

}  // namespace
}  // namespace GUI_EX
