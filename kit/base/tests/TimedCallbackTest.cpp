// Timed callbacks on the steppable scheduler: 10 ms ticks, one pending per
// control and id (a second schedule replaces the first), killed with the
// control, repeating with a negative delay.
#include <gtest/gtest.h>

#include <memory>

#include "Ctrl.h"
#include "Scheduler.h"

namespace {

using Upp::Ctrl;
using Upp::TestScheduler;

TEST(TimedCallback, RunsAtTheFirstTickAtOrAfterItsDelay) {
  struct Case {
    int delay;
    int runsAt;
  };
  // Ticks fall every 10 ms, so a callback runs at the first tick not before its delay, and 0 still
  // waits for the first tick: 11 runs at 20, 20 at 20, 150 at 150.
  const std::vector<Case> cases = {{0, 10}, {1, 10}, {10, 10}, {11, 20}, {15, 20}, {20, 20}, {150, 150}};
  for (const Case& c : cases) {
    TestScheduler clock;
    Ctrl ctrl;
    std::int64_t ranAt = -1;
    ctrl.SetTimeCallback(c.delay, [&] { ranAt = clock.Now(); });
    // A fresh scheduler and control per case, so each clock starts afresh and no earlier case's
    // callback is left pending.
    clock.Advance(1000);
    EXPECT_EQ(ranAt, c.runsAt) << "delay " << c.delay;
  }
}

TEST(TimedCallback, ASecondScheduleReplacesTheFirst) {
  TestScheduler clock;
  Ctrl ctrl;
  std::vector<std::string> ran;
  ctrl.SetTimeCallback(50, [&] { ran.push_back("first"); });
  clock.Advance(30);
  ctrl.SetTimeCallback(50, [&] { ran.push_back("second"); });
  // The second schedule takes the first's slot (id 0) instead of adding one, and its delay counts
  // from 30, so it runs at 80.
  EXPECT_EQ(clock.PendingCount(), 1);
  clock.Advance(40);  // 70: the first would have run at 50
  EXPECT_TRUE(ran.empty());
  clock.Advance(10);  // 80
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST(TimedCallback, IdsAndControlsKeepSeparateSlots) {
  TestScheduler clock;
  Ctrl a, b;
  std::vector<std::string> ran;
  a.SetTimeCallback(10, [&] { ran.push_back("a0"); });
  a.SetTimeCallback(
      10, [&] { ran.push_back("a1"); }, 1);
  b.SetTimeCallback(10, [&] { ran.push_back("b0"); });
  EXPECT_TRUE(a.ExistsTimeCallback(1));
  // Killing a's id 0 leaves a's id 1 and b's id 0, since slots are kept per control and id.
  a.KillTimeCallback(0);
  EXPECT_FALSE(a.ExistsTimeCallback(0));
  clock.Advance(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b0"})) << "in the order of setting";
}

TEST(TimedCallback, CancelledWhenItsControlDies) {
  TestScheduler clock;
  int runs = 0;
  auto ctrl = std::make_unique<Ctrl>();
  ctrl->SetTimeCallback(10, [&] { ++runs; });
  ctrl->SetTimeCallback(
      -10, [&] { ++runs; }, 1);
  // Destroying the control removes both its one-shot and its repeating callback from the
  // scheduler.
  ctrl.reset();
  EXPECT_EQ(clock.PendingCount(), 0);
  clock.Advance(100);
  EXPECT_EQ(runs, 0);
}

TEST(TimedCallback, NegativeDelayRepeatsUntilKilled) {
  TestScheduler clock;
  Ctrl ctrl;
  std::vector<std::int64_t> at;
  ctrl.SetTimeCallback(-20, [&] {
    at.push_back(clock.Now());
    // Killing from inside the callback ends the repeats: with -20 it ran at 20, 40 and 60, and
    // nothing follows.
    if (at.size() == 3) ctrl.KillTimeCallback();
  });
  clock.Advance(200);
  EXPECT_EQ(at, (std::vector<std::int64_t>{20, 40, 60}));
}

TEST(TimedCallback, ACallbackSetWhileCallbacksRunWaitsForTheNextTick) {
  TestScheduler clock;
  Ctrl ctrl;
  std::vector<std::int64_t> at;
  // An animation step scheduling its next step 1 ms later, as the kit's do.
  std::function<void()> step = [&] {
    at.push_back(clock.Now());
    // A delay set during a tick's callbacks lands on the next tick: 1 ms after 10 gives 20, not
    // 11.
    if (at.size() < 4) ctrl.SetTimeCallback(1, step);
  };
  ctrl.SetTimeCallback(1, step);
  clock.Advance(100);
  EXPECT_EQ(at, (std::vector<std::int64_t>{10, 20, 30, 40}));
}

TEST(TimedCallback, TheTestSchedulerStandsInOnlyWhileItLives) {
  Ctrl ctrl;
  {
    TestScheduler clock;
    ctrl.SetTimeCallback(10, [] {});
    EXPECT_TRUE(ctrl.ExistsTimeCallback());
  }
  // Pending callbacks live in the scheduler, so once it is destroyed the control reports none.
  EXPECT_FALSE(ctrl.ExistsTimeCallback()) << "the callback went with the test scheduler";
}

}  // namespace
