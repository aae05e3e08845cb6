/*
 * Tests three things: the name DescribeCpu gives a processor from four feature flags, the reading
 * of MemAvailable from /proc/meminfo text, and the live kernel and memory figures of the machine
 * the tests run on.
 */
#include "platform/sdl/SystemInfo.h"

#include <gtest/gtest.h>

// Four flags in the order of CpuFeatures' fields, with the name expected for them.
struct CpuCase {
  CpuFeatures features;
  const char* text;
};

void PrintTo(const CpuCase& c, std::ostream* os) { *os << c.text; }

class CpuText : public testing::TestWithParam<CpuCase> {};

TEST_P(CpuText, FirstMatchingRuleNamesTheProcessor) {
  EXPECT_STREQ(DescribeCpu(GetParam().features), GetParam().text);
}

// The rules are tried in order and the first match names the processor. With the first flag false
// the name is pre-Pentium whatever the rest say; with the second false it is non-MMX; after that
// the third and then the fourth decide.
INSTANTIATE_TEST_SUITE_P(Rules, CpuText,
                         testing::Values(CpuCase{{false, true, true, true}, "x86 (pre-Pentium)"},
                                         CpuCase{{true, false, true, true}, "x86 (P5/PPro, non-MMX)"},
                                         CpuCase{{true, true, true, true}, "AMD w/ 3DNow!"},
                                         CpuCase{{true, true, false, true}, "Intel Pentium III"},
                                         CpuCase{{true, true, false, false}, "x86 (P5/Pentium2, MMX)"}));

struct MeminfoCase {
  const char* name;
  const char* text;
  int64_t available;
};

class AvailableMemoryLine : public testing::TestWithParam<MeminfoCase> {};

TEST_P(AvailableMemoryLine, GivesBytes) { EXPECT_EQ(AvailableMemory(GetParam().text), GetParam().available); }

// 9000 kB gives 9000 * 1024 = 9216000 bytes, and MemFree is not used. Text without the
// MemAvailable line, or empty text, gives -1.
INSTANTIATE_TEST_SUITE_P(Table, AvailableMemoryLine,
                         testing::Values(MeminfoCase{"usual",
                                                     "MemTotal:       16000 kB\nMemFree:          100 kB\n"
                                                     "MemAvailable:    9000 kB\nBuffers: 1 kB\n",
                                                     9000 * 1024},
                                         MeminfoCase{"oldKernelWithoutTheLine",
                                                     "MemTotal: 16000 kB\nMemFree: 100 kB\n", -1},
                                         MeminfoCase{"empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected name is Linux, so this case holds only on Linux; free memory may never be more than
// the total.
TEST(SystemInfo, ThisMachineIsDescribed) {
  const KernelInfo kernel = GetKernelInfo();
  EXPECT_EQ(kernel.name, "Linux");
  EXPECT_FALSE(kernel.release.empty());
  const MemoryInfo memory = GetMemoryInfo();
  EXPECT_GT(memory.total, 0u);
  EXPECT_LE(memory.free, memory.total);
}
