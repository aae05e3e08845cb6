#include "platform/sdl/Clock.h"

#include <gtest/gtest.h>

#include <fstream>

// The machine's time since it started, in milliseconds, as the system says.
uint32_t UptimeMs() {
  double uptimeSeconds = 0;
  std::ifstream("/proc/uptime") >> uptimeSeconds;
  return static_cast<uint32_t>(static_cast<uint64_t>(uptimeSeconds * 1000));
}

// The real clock counts from the machine's start, not from the program's:
// the random seed taken from it at start-up changes from run to run. Read
// between two readings of the system's count, however long a loaded
// machine keeps this thread between them; within two seconds of them, for
// the two counts' rounding and the time the machine slept.
TEST(Clock, CountsMillisecondsSinceTheMachineStarted) {
  const uint32_t before = UptimeMs();
  ASSERT_GT(before, 0u);
  const uint32_t ms = GetClock().Milliseconds();
  const uint32_t after = UptimeMs();
  EXPECT_LT(static_cast<uint32_t>(ms - before + 2000), after - before + 4000u)
      << ms << " vs " << before << " to " << after;
}

TEST(Clock, SleepLetsTheClockMove) {
  Clock& clock = GetClock();
  const uint32_t before = clock.Milliseconds();
  clock.Sleep(5);
  EXPECT_GE(static_cast<uint32_t>(clock.Milliseconds() - before), 5u);
}
