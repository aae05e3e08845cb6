/*
 * Checks FloatToInt against a table: in-range values truncate toward zero, and values without an
 * int32 value give INT32_MIN.
 */
#include "base/FloatToInt.h"

#include <gtest/gtest.h>

#include <limits>

struct FloatToIntCase {
  float in;
  int32_t out;
};

void PrintTo(const FloatToIntCase& c, std::ostream* os) { *os << c.in << " -> " << c.out; }

class FloatToIntTable : public testing::TestWithParam<FloatToIntCase> {};

TEST_P(FloatToIntTable, TruncatesTowardZero) {
  EXPECT_EQ(FloatToInt(GetParam().in), GetParam().out) << GetParam().in;
}

// 2147483520 is 2^31 - 128, the largest float below 2^31, so it converts. 2147483648 meets the >=
// bound, while -2147483648 lies inside the range and converts to INT32_MIN as a real value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToIntTable,
    testing::Values(FloatToIntCase{0.0f, 0}, FloatToIntCase{2.9f, 2}, FloatToIntCase{-2.9f, -2},
                    FloatToIntCase{-0.5f, 0}, FloatToIntCase{640.0f, 640},
                    FloatToIntCase{2147483520.0f, 2147483520}, FloatToIntCase{-2147483648.0f, INT32_MIN},
                    FloatToIntCase{2147483648.0f, INT32_MIN}, FloatToIntCase{-3.0e10f, INT32_MIN},
                    FloatToIntCase{std::numeric_limits<float>::infinity(), INT32_MIN},
                    FloatToIntCase{-std::numeric_limits<float>::infinity(), INT32_MIN},
                    FloatToIntCase{std::numeric_limits<float>::quiet_NaN(), INT32_MIN}));
