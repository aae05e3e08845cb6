#include "platform/sdl/Clock.h"

#include <gtest/gtest.h>

#include <fstream>

// The real clock counts from the machine's start, not from the program's:
// the random seed taken from it at start-up changes from run to run.
TEST(Clock, CountsMillisecondsSinceTheMachineStarted) {
  double uptimeSeconds = 0;
  std::ifstream("/proc/uptime") >> uptimeSeconds;
  ASSERT_GT(uptimeSeconds, 0);
  const uint32_t expected = static_cast<uint32_t>(static_cast<uint64_t>(uptimeSeconds * 1000));
  const uint32_t ms = GetClock().Milliseconds();
  EXPECT_LT(static_cast<uint32_t>(ms - expected + 2000), 4000u) << ms << " vs " << expected;
}

TEST(Clock, SleepLetsTheClockMove) {
  Clock& clock = GetClock();
  const uint32_t before = clock.Milliseconds();
  clock.Sleep(5);
  EXPECT_GE(static_cast<uint32_t>(clock.Milliseconds() - before), 5u);
}
