#include "SystemInfo.h"

#include <gtest/gtest.h>

struct CpuCase {
  CpuFeatures features;
  const char* text;
};

void PrintTo(const CpuCase& c, std::ostream* os) { *os << c.text; }

class CpuText : public testing::TestWithParam<CpuCase> {};

TEST_P(CpuText, FirstMatchingRuleNamesTheProcessor) {
  EXPECT_STREQ(DescribeCpu(GetParam().features), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CpuText,
    testing::Values(CpuCase{{false, true, true, true}, "x86 (pre-Pentium)"},
                    CpuCase{{true, false, true, true}, "x86 (P5/PPro, non-MMX)"},
                    CpuCase{{true, true, true, true}, "AMD w/ 3DNow!"},
                    CpuCase{{true, true, false, true}, "Intel Pentium III"},
                    CpuCase{{true, true, false, false}, "x86 (P5/Pentium2, MMX)"}));

TEST(SystemInfo, ThisMachineIsDescribed) {
  const KernelInfo kernel = GetKernelInfo();
  EXPECT_EQ(kernel.name, "Linux");
  EXPECT_FALSE(kernel.release.empty());
  const MemoryInfo memory = GetMemoryInfo();
  EXPECT_GT(memory.total, 0u);
  EXPECT_LE(memory.free, memory.total);
}
