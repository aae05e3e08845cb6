// The switch between the AVX2 kernels and their scalar forms, and the
// default thread count of the rasteriser.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>

#include "device/KernelSwitch.h"
#include "device/RowBands.h"

namespace orv::d3d9 {
namespace {

TEST(KernelSwitch, OnlyAnEmptyOrZeroOrMissingVariableAllowsAvx2) {
  const struct {
    const char* value;
    bool allows;
  } cases[] = {{nullptr, true}, {"", true}, {"0", true}, {"1", false}, {"yes", false}, {"00", false}};
  for (const auto& c : cases) EXPECT_EQ(Avx2AllowedBy(c.value), c.allows) << (c.value ? c.value : "(unset)");
}

// Runs twice under CTest: as it is and with ORV_NO_AVX2=1.
TEST(KernelSwitch, TheVariableAndTheTestSwitchDecideWhetherAvx2Runs) {
  const bool allowed = Avx2AllowedBy(std::getenv("ORV_NO_AVX2"));
  EXPECT_EQ(Avx2Enabled(), allowed && ProcessorHasAvx2());
  EnableFastSpans(false);
  EXPECT_FALSE(Avx2Enabled());
  EnableFastSpans(true);
  EXPECT_EQ(Avx2Enabled(), allowed && ProcessorHasAvx2());
}

TEST(RowBands, DefaultThreadsAreTheProcessorsThisThreadMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  // One processor, then two where the process has two.
  cpu_set_t some;
  CPU_ZERO(&some);
  int expected = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && expected < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    CPU_SET(cpu, &some);
    ++expected;
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(DefaultRasterThreads(), expected);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
}  // namespace orv::d3d9
