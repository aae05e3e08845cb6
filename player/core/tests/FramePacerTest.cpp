#include "FakeClock.h"
#include "core/FramePacer.h"

#include <gtest/gtest.h>

namespace {

// Runs turns until `frames` frames ran (or `turns` turns passed) and gives
// the clock readings at which they began.
std::vector<uint32_t> RunFrames(FramePacer& pacer, FakeClock& clock, int frames, int turns = 1000000) {
  std::vector<uint32_t> starts;
  for (int t = 0; t < turns && static_cast<int>(starts.size()) < frames; ++t)
    if (pacer.Turn(clock)) starts.push_back(pacer.LastFrameTime());
  return starts;
}

}  // namespace

struct PacingCase {
  const char* name;
  int maxFps;
  uint32_t startMs;
  uint32_t interval;      // between consecutive frames
  uint32_t lastSleepGap;  // largest time since the last frame at which it still sleeps
};

void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class Pacing : public testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, FramesRunAtTheFirstTurnThatReachesThePeriod) {
  const PacingCase& c = GetParam();
  FakeClock clock(c.startMs);
  FramePacer pacer;
  pacer.SetMaxFps(c.maxFps);
  const std::vector<uint32_t> starts = RunFrames(pacer, clock, 40);
  ASSERT_EQ(starts.size(), 40u);
  EXPECT_EQ(starts[0], c.startMs);  // the first turn is long past the last frame time 0
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_EQ(static_cast<uint32_t>(starts[i] - starts[i - 1]), c.interval) << "frame " << i;
  // It idles with sleeps while more than 3 ms of the period remain, then polls.
  uint32_t frameStart = starts[0];
  size_t next = 1;
  uint32_t largestGap = 0;
  for (uint32_t at : clock.sleeps) {
    while (next < starts.size() && static_cast<uint32_t>(at - starts[next]) < 0x80000000u)
      frameStart = starts[next++];
    largestGap = std::max(largestGap, static_cast<uint32_t>(at - frameStart));
  }
  EXPECT_EQ(largestGap, c.lastSleepGap);
}

INSTANTIATE_TEST_SUITE_P(Table, Pacing,
                         testing::Values(PacingCase{"fps60", 60, 5000, 17, 13},
                                         PacingCase{"fps60AcrossTheWrap", 60, 0xFFFFFF00u, 17, 13},
                                         PacingCase{"fps30", 30, 5000, 34, 30},
                                         PacingCase{"fps1000", 1000, 5000, 1, 0},
                                         PacingCase{"negativeEveryTick", -5, 5000, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pacing, ZeroMaxFpsNeverRunsAFrameAndAlwaysSleeps) {
  FakeClock clock(5000);
  FramePacer pacer;
  pacer.SetMaxFps(0);
  EXPECT_TRUE(RunFrames(pacer, clock, 1, 5000).empty());
  EXPECT_EQ(clock.sleeps.size(), 5000u);
}

TEST(Pacing, FpsCounterClosesOnTheFirstFrameMoreThanASecondLater) {
  FakeClock clock(5000, 1);
  FramePacer pacer;
  pacer.SetMaxFps(100);
  std::vector<std::pair<uint32_t, int>> seen;  // frame time, FPS after it
  while (seen.size() < 205) {
    if (pacer.Turn(clock)) seen.emplace_back(pacer.LastFrameTime(), pacer.Fps());
  }
  // First frame at 5000 closes the counter (5000 - 0 > 1000) with nothing counted.
  EXPECT_EQ(seen[0], std::make_pair(5000u, 0));
  // Frames every 10 ms; the one at 6000 is exactly 1000 ms later and is still counted.
  EXPECT_EQ(seen[100], std::make_pair(6000u, 0));
  // The frame at 6010 closes it with the 100 frames 5010 ... 6000; it is not counted.
  EXPECT_EQ(seen[101], std::make_pair(6010u, 100));
  EXPECT_EQ(seen[201], std::make_pair(7010u, 100));
  EXPECT_EQ(seen[202], std::make_pair(7020u, 100));
}
