// The operator tables: every operator against every pair of operand tags,
// single operations at mixed kinds, zeroes, NaN and the ends of ranges, the
// intrinsic table and gsFormatNumber.
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "ScriptRuntime.h"

namespace {

// Fixture for the operator tables: operands are built on the heap, combined through the shared
// context, and each result is shown as text. Every operation must then leave the string and table
// counts back at their baseline.
class Operators : public ScriptRuntime {
 protected:
  gsValue num(float f) { return gsMakeNumber(f); }
  // The byte count is passed explicitly, so strings with bytes such as "\xff" are interned whole.
  gsValue text(const std::string& s) {
    return gsMakeString(gsInternString(&heap, static_cast<int>(s.size()), s.data()));
  }
  // Cells are stored without retaining them, so the table owns their references. Releasing the
  // table is therefore what releases any string placed in it, and settle's string count depends on
  // that.
  gsValue table(std::initializer_list<gsValue> cells) {
    gsTable* t = gsNewTable(&heap, static_cast<int>(cells.size()));
    int i = 0;
    for (const gsValue& c : cells) t->cells[i++] = c;
    return gsMakeTable(t);
  }
  // Applies the operator, returns the result's text and releases it; checks
  // that no string or table outlives the operation.
  std::string binary(uint32_t op, gsValue l, gsValue r) {
    // The result replaces the left operand, so only l is left to show and release.
    gsApplyBinary(context, op, &l, &r);
    return settle(l);
  }
  std::string unary(uint32_t op, gsValue v) {
    gsApplyUnary(context, op, &v);
    return settle(v);
  }
  // The value is described before it is released, because the text cannot be read once the
  // reference is dropped. The counts are checked after the release, so any string or table still
  // held by the result is reported as a leak.
  std::string settle(gsValue result) {
    std::string shown = describe(result);
    gsReleaseValue(&heap, &result);
    EXPECT_EQ(heap.stringCount, baseStrings) << shown;
    EXPECT_EQ(heap.tableCount, 0) << shown;
    return shown;
  }

  // Two functions and two classes are made so the F and C samples have distinct, non-null values
  // on each side. baseStrings is read afterwards, so whatever SetUp interned counts as the
  // baseline.
  void SetUp() override {
    ScriptRuntime::SetUp();
    for (int i = 0; i < 2; ++i) {
      functions[i] = gsNewFunction(&heap, nullptr);
      classes[i] = gsNewObjectClass(&heap, nullptr);
    }
    baseStrings = heap.stringCount;
  }

  int baseStrings = 0;
  gsFunction* functions[2] = {};
  gsObjectClass* classes[2] = {};
  // One sample operand per tag, for the left and the right side.
  gsValue sample(int tag, bool right) {
    switch (tag) {
      case GS_NUMBER:
        return num(right ? 4.0f : 6.0f);
      case GS_INTEGER:
        return gsMakeInteger(right ? 5 : 3);
      case GS_TABLE:
        return right ? table({num(2), num(2)}) : table({num(1), text("s"), num(3)});
      case GS_STRING:
        return text(right ? "cd" : "ab");
      case GS_FUNCTION:
        return gsMakeFunction(functions[right]);
      default:
        return gsMakeClass(classes[right]);
    }
  }
};

// Every operator on every tag pair: the listed pairs give these results with
// the samples above, every other pair gives the zero value, and nothing
// leaks either way.
TEST_F(Operators, EveryBinaryPair) {
  // One letter per tag index, in the order the typeof results below confirm: number 0 through
  // class 5.
  const char* tags = "NITSFC";
  // Worked from the samples: [1,'s',3] + 4 gives [5,0,7], because the string cell becomes 0.
  // [1,'s',3] + [2,2] gives [3,0], the length of the shorter table. 6 << 4 is 96, 6 >> 4 is 0, and
  // 6 pow 4 is 1296. An integer on the left keeps its tag: i3 + 4 is i7.
  const std::map<std::tuple<uint32_t, char, char>, std::string> valid = {
      {{BOP_ADD, 'N', 'N'}, "10"},
      {{BOP_ADD, 'I', 'N'}, "i7"},
      {{BOP_ADD, 'T', 'N'}, "[5,0,7]"},
      {{BOP_ADD, 'T', 'T'}, "[3,0]"},
      {{BOP_ADD, 'S', 'S'}, "'abcd'"},
      {{BOP_ADD, 'S', 'N'}, "'ab4'"},
      {{BOP_SUB, 'N', 'N'}, "2"},
      {{BOP_SUB, 'I', 'N'}, "i-1"},
      {{BOP_SUB, 'T', 'N'}, "[-3,0,-1]"},
      {{BOP_SUB, 'T', 'T'}, "[-1,0]"},
      {{BOP_MUL, 'N', 'N'}, "24"},
      {{BOP_MUL, 'T', 'N'}, "[4,0,12]"},
      {{BOP_MUL, 'T', 'T'}, "[2,0]"},
      {{BOP_DIV, 'N', 'N'}, "1.5"},
      {{BOP_DIV, 'T', 'N'}, "[0.25,0,0.75]"},
      {{BOP_DIV, 'T', 'T'}, "[0.5,0]"},
      {{BOP_MOD, 'N', 'N'}, "2"},
      {{BOP_AND, 'N', 'N'}, "4"},
      {{BOP_OR, 'N', 'N'}, "6"},
      {{BOP_XOR, 'N', 'N'}, "2"},
      {{BOP_SHR, 'N', 'N'}, "0"},
      {{BOP_SHL, 'N', 'N'}, "96"},
      {{BOP_LT, 'N', 'N'}, "0"},
      {{BOP_LE, 'N', 'N'}, "0"},
      {{BOP_GT, 'N', 'N'}, "1"},
      {{BOP_GE, 'N', 'N'}, "1"},
      {{BOP_LT, 'S', 'S'}, "1"},
      {{BOP_LE, 'S', 'S'}, "1"},
      {{BOP_GT, 'S', 'S'}, "0"},
      {{BOP_GE, 'S', 'S'}, "0"},
      {{BOP_TRUNC, 'N', 'N'}, "6"},
      {{BOP_POW, 'N', 'N'}, "1296"},
  };
  for (uint32_t op = 0; op < GS_BINARY_OP_COUNT; ++op) {
    for (int l = 0; l < GS_TAG_COUNT; ++l) {
      for (int r = 0; r < GS_TAG_COUNT; ++r) {
        SCOPED_TRACE(testing::Message() << "op " << op << " " << tags[l] << tags[r]);
        // Every left sample differs from every right one, even at the same tag. So == gives 0 and
        // != gives 1 for all 36 pairs.
        std::string expected = "0";
        if (op == BOP_EQ)
          expected = "0";  // the samples differ pairwise
        else if (op == BOP_NE)
          expected = "1";
        else if (auto it = valid.find({op, tags[l], tags[r]}); it != valid.end())
          expected = it->second;
        gsValue left = sample(l, false);
        gsValue right = sample(r, true);
        gsApplyBinary(context, op, &left, &right);
        // The result must be the zero value itself, not merely something that prints as "0" under
        // another tag or payload.
        if (expected == "0") {
          EXPECT_TRUE(gsSameValue(left, gsZeroValue)) << describe(left);
        }
        EXPECT_EQ(settle(left), expected);
      }
    }
  }
}

// Each operator is applied to the left sample of every tag. Pairs missing from the map must give
// "0".
TEST_F(Operators, EveryUnaryOperatorOnEveryTag) {
  const char* tags = "NITSFC";
  // Results for the left samples (6, i3, [1,'s',3], 'ab', f, c); "" = zero.
  const std::map<std::pair<uint32_t, char>, std::string> valid = {
      {{UOP_NOT, 'N'}, "0"},
      {{UOP_NOT, 'I'}, "0"},
      {{UOP_NOT, 'F'}, "0"},
      {{UOP_NOT, 'C'}, "0"},
      {{UOP_NEG, 'N'}, "-6"},
      {{UOP_NEG, 'T'}, "[-1,0,-3]"},
      {{UOP_BITNOT, 'N'}, "4294967296.0"},
      {{UOP_TYPEOF, 'N'}, "0"},
      {{UOP_TYPEOF, 'I'}, "1"},
      {{UOP_TYPEOF, 'T'}, "2"},
      {{UOP_TYPEOF, 'S'}, "3"},
      {{UOP_TYPEOF, 'F'}, "4"},
      {{UOP_TYPEOF, 'C'}, "5"},
      {{UOP_SIZEOF, 'T'}, "3"},
      {{UOP_SIZEOF, 'S'}, "2"},
      {{UOP_SGN, 'N'}, "1"},
      {{UOP_ABS, 'N'}, "6"},
      {{UOP_FLOOR, 'N'}, "6"},
      {{UOP_CEIL, 'N'}, "6"},
      {{UOP_ROUND, 'N'}, "6"},
      {{UOP_EXP, 'N'}, "403.428802"},
      {{UOP_LOG, 'N'}, "1.791759"},
      {{UOP_SQRT, 'N'}, "2.44949"},
      {{UOP_SIN, 'N'}, "-0.279415"},
      {{UOP_COS, 'N'}, "0.96017"},
      {{UOP_TAN, 'N'}, "-0.291006"},
  };
  // In the map, ~6 is 4294967289 as 32 bits, which rounds to 4294967296 in single precision. That
  // is why the printed value ends in ".0".
  for (uint32_t op = 0; op < GS_UNARY_OP_COUNT; ++op) {
    for (int t = 0; t < GS_TAG_COUNT; ++t) {
      SCOPED_TRACE(testing::Message() << "op " << op << " " << tags[t]);
      std::string expected = "0";
      if (auto it = valid.find({op, tags[t]}); it != valid.end()) expected = it->second;
      // For the number sample the override yields "nan" from UOP_ASIN on; the next line resets
      // atan to its value.
      if (op >= UOP_ASIN && t == GS_NUMBER) expected = "nan";  // 6 is outside asin/acos, atan below
      if (op == UOP_ATAN && t == GS_NUMBER) expected = "1.405648";
      EXPECT_EQ(unary(op, sample(t, false)), expected);
    }
  }
}

// One operation each: strings with numbers, tables with numbers and with
// tables, remainders and bit operations at zero, NaN, negative and wide
// operands, comparisons of strings, tables, NaN and -0, integers that
// wrap, rounding at halves, mathematics outside its domain and `!` of an
// empty string, of -0 and of a null function.
TEST_F(Operators, MixedKindsZeroesNaNAndRangeEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
  };
  // Each case returns the shown result. settle's leak checks run inside every case.
  const Case cases[] = {
      {"ab + cd", [&] { return binary(BOP_ADD, text("ab"), text("cd")); }, "'abcd'"},
      {"x + 1.5", [&] { return binary(BOP_ADD, text("x"), num(1.5f)); }, "'x1.5'"},
      {"x + 2", [&] { return binary(BOP_ADD, text("x"), num(2)); }, "'x2'"},
      {"2 + x", [&] { return binary(BOP_ADD, num(2), text("x")); }, "0"},
      {"s + s",
       [&] {
         gsValue s = text("s");
         // s is passed as both operands and each side is released once, so it needs a second
         // reference.
         gsRetainValue(s);
         return binary(BOP_ADD, s, s);
       },
       "'ss'"},
      {"[1,s,3] + 1",
       [&] {
         // The string cell gives 0 rather than a concatenation, so 's' + 1 is not applied
         // element-wise.
         return binary(BOP_ADD, table({num(1), text("s"), num(3)}), num(1));
       },
       "[2,0,4]"},
      {"[1,2,3] * [2,2]",
       [&] {
         // Only the first two elements are combined; the result has the length of the shorter
         // table.
         return binary(BOP_MUL, table({num(1), num(2), num(3)}), table({num(2), num(2)}));
       },
       "[2,4]"},
      {"-[1,s]",
       [&] {
         return unary(UOP_NEG, table({num(1), text("s")}));
       },
       "[-1,0]"},
      {"-i", [&] { return unary(UOP_NEG, gsMakeInteger(1)); }, "0"},
      {"7 % 3", [&] { return binary(BOP_MOD, num(7), num(3)); }, "1"},
      {"-7 % 3", [&] { return binary(BOP_MOD, num(-7), num(3)); }, "-1"},
      {"7.9 % 3.9", [&] { return binary(BOP_MOD, num(7.9f), num(3.9f)); }, "1"},
      {"5 % 0", [&] { return binary(BOP_MOD, num(5), num(0)); }, "0"},
      {"5 % 0.5", [&] { return binary(BOP_MOD, num(5), num(0.5f)); }, "0"},
      {"INT_MIN % -1", [&] { return binary(BOP_MOD, num(-2147483648.0f), num(-1)); }, "0"},
      {"NaN % 3", [&] { return binary(BOP_MOD, num(nan), num(3)); }, "-2"},
      {"5 & 3", [&] { return binary(BOP_AND, num(5), num(3)); }, "1"},
      {"-1 & 255", [&] { return binary(BOP_AND, num(-1), num(255)); }, "255"},
      {"colour | 255", [&] { return binary(BOP_OR, num(4278190080.0f), num(255)); }, "4278190336.0"},
      {"NaN & 255", [&] { return binary(BOP_AND, num(nan), num(255)); }, "0"},
      {"~0", [&] { return unary(UOP_BITNOT, num(0)); }, "4294967296.0"},
      {"1 << 33", [&] { return binary(BOP_SHL, num(1), num(33)); }, "2"},
      {"1 << -1", [&] { return binary(BOP_SHL, num(1), num(-1)); }, "2147483648.0"},
      {"-1 >> 28", [&] { return binary(BOP_SHR, num(-1), num(28)); }, "15"},
      {"1 == '1'", [&] { return binary(BOP_EQ, num(1), text("1")); }, "0"},
      {"1 != '1'", [&] { return binary(BOP_NE, num(1), text("1")); }, "1"},
      {"'a' == 'a'", [&] { return binary(BOP_EQ, text("a"), text("a")); }, "1"},
      {"abc < abd", [&] { return binary(BOP_LT, text("abc"), text("abd")); }, "1"},
      {"B < a", [&] { return binary(BOP_LT, text("B"), text("a")); }, "1"},
      {"\\xff > a", [&] { return binary(BOP_GT, text("\xff"), text("a")); }, "1"},
      {"[1,2] == [1,2]",
       [&] {
         // Tables of equal numbers compare equal. The [0] == [-0] case below gives 0 although 0 ==
         // -0 gives 1, and nested equal tables also compare unequal.
         return binary(BOP_EQ, table({num(1), num(2)}), table({num(1), num(2)}));
       },
       "1"},
      {"[1] == [1,2]",
       [&] {
         return binary(BOP_EQ, table({num(1)}), table({num(1), num(2)}));
       },
       "0"},
      {"[[1]] == [[1]]", [&] { return binary(BOP_EQ, table({table({num(1)})}), table({table({num(1)})})); },
       "0"},
      {"[0] == [-0]", [&] { return binary(BOP_EQ, table({num(0)}), table({num(-0.0f)})); }, "0"},
      {"NaN == NaN", [&] { return binary(BOP_EQ, num(nan), num(nan)); }, "0"},
      {"NaN != NaN", [&] { return binary(BOP_NE, num(nan), num(nan)); }, "1"},
      {"NaN < 1", [&] { return binary(BOP_LT, num(nan), num(1)); }, "0"},
      {"0 == -0", [&] { return binary(BOP_EQ, num(0), num(-0.0f)); }, "1"},
      {"i == i", [&] { return binary(BOP_EQ, gsMakeInteger(4), gsMakeInteger(4)); }, "1"},
      {"f == f", [&] { return binary(BOP_EQ, gsMakeFunction(functions[0]), gsMakeFunction(functions[0])); },
       "1"},
      {"i + wraps", [&] { return binary(BOP_ADD, gsMakeInteger(2147483647), num(1)); }, "i-2147483648"},
      {"i - 2.9", [&] { return binary(BOP_SUB, gsMakeInteger(0), num(2.9f)); }, "i-2"},
      {"1 / 0", [&] { return binary(BOP_DIV, num(1), num(0)); }, "inf"},
      {"round(-0.5)", [&] { return unary(UOP_ROUND, num(-0.5f)); }, "0"},
      {"round(0.49)", [&] { return unary(UOP_ROUND, num(0.49f)); }, "0"},
      {"round(2.5)", [&] { return unary(UOP_ROUND, num(2.5f)); }, "3"},
      {"round(-2.5)", [&] { return unary(UOP_ROUND, num(-2.5f)); }, "-2"},
      {"floor(-1.5)", [&] { return unary(UOP_FLOOR, num(-1.5f)); }, "-2"},
      {"ceil(-1.5)", [&] { return unary(UOP_CEIL, num(-1.5f)); }, "-1"},
      {"trunc(3.14159, 2)", [&] { return binary(BOP_TRUNC, num(3.14159f), num(2)); }, "3.14"},
      {"trunc(-3.14159, 1)", [&] { return binary(BOP_TRUNC, num(-3.14159f), num(1)); }, "-3.1"},
      {"trunc(5, -1)", [&] { return binary(BOP_TRUNC, num(5), num(-1)); }, "nan"} /* 0 / 0 */,
      {"pow(2, 10)", [&] { return binary(BOP_POW, num(2), num(10)); }, "1024"},
      {"sgn(-0)", [&] { return unary(UOP_SGN, num(-0.0f)); }, "0"},
      {"sgn(-3)", [&] { return unary(UOP_SGN, num(-3)); }, "-1"},
      {"sgn(NaN)", [&] { return unary(UOP_SGN, num(nan)); }, "-1"},
      {"abs(-2)", [&] { return unary(UOP_ABS, num(-2)); }, "2"},
      {"sqrt(-1)", [&] { return unary(UOP_SQRT, num(-1)); }, "nan"},
      {"log(0)", [&] { return unary(UOP_LOG, num(0)); }, "-inf"},
      {"typeof table", [&] { return unary(UOP_TYPEOF, table({})); }, "2"},
      {"sizeof 5", [&] { return unary(UOP_SIZEOF, num(5)); }, "0"},
      {"!''", [&] { return unary(UOP_NOT, text("")); }, "0"},
      {"!0", [&] { return unary(UOP_NOT, num(0)); }, "1"},
      {"!-0", [&] { return unary(UOP_NOT, num(-0.0f)); }, "0"},
      {"!null f", [&] { return unary(UOP_NOT, gsMakeFunction(nullptr)); }, "1"},
  };
  // The case name is attached so a failing row can be found.
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.name;
}

// 16777217 lies halfway between 16777216 and 16777218, and round-to-even keeps 16777216. 3 to the
// 20th is 3486784401, whose nearest float is 3486784512.
TEST_F(Operators, ArithmeticRoundsToSinglePrecision) {
  // 16777216 + 1 is not representable in single precision.
  EXPECT_EQ(binary(BOP_ADD, num(16777216.0f), num(1)), "16777216");
  EXPECT_EQ(binary(BOP_DIV, num(1), num(3)), "0.333333");
  EXPECT_EQ(binary(BOP_POW, num(3), num(20)), "3486784512.0");  // 3486784401 rounded
}

// With a null context, mod by 0.5 or 0 still gives 0, so folding these pairs needs no context to
// report through.
TEST_F(Operators, NumberPairsFoldWithoutAContext) {
  for (auto [op, x, k, expected] :
       {std::tuple{BOP_MOD, 5.0f, 0.5f, "0"}, std::tuple{BOP_MOD, 5.0f, 0.0f, "0"},
        std::tuple{BOP_MUL, 2.0f, 3.0f, "6"}, std::tuple{BOP_POW, 2.0f, 8.0f, "256"},
        std::tuple{BOP_LT, 2.0f, 1.0f, "0"}}) {
    gsValue l = num(x), r = num(k);
    gsApplyBinary(nullptr, op, &l, &r);
    EXPECT_EQ(describe(l), expected);
  }
}

// `%` by its definition: both sides truncated to int32 (NaN and values out
// of range as INT32_MIN), a zero right side and INT32_MIN % -1 giving 0.
float integerRemainder(float x, float y) {
  // The range test comes before the cast, because converting an out-of-range float to int32 is
  // undefined. NaN fails both comparisons and becomes INT32_MIN. For example, NaN % 3 is INT32_MIN
  // % 3 = -2, matching the "NaN % 3" case above.
  auto truncate = [](float v) {
    return v >= -2147483648.0f && v < 2147483648.0f ? static_cast<int32_t>(v) : INT32_MIN;
  };
  const int32_t a = truncate(x), b = truncate(y);
  // Division by zero and INT32_MIN / -1 are undefined in C++, so both give +0.
  if (b == 0 || (a == INT32_MIN && b == -1)) return 0.0f;
  // C++ remainder takes the dividend's sign, so -7 % 3 is -1. A zero remainder becomes +0.0f even
  // for negative x, and the bit comparison below holds gsNumberMod to that.
  return static_cast<float>(a % b);
}

// Whole numbers below 2^20 take a float-only path: its results, the sign of
// zero included, are those of the integer remainder, at and around the
// path's bounds and over a sweep of operands.
TEST(NumberMod, WholeConstantsAreThoseBelow2To20) {
  // Only positive whole numbers below 2^20 qualify. Zero, negatives, halves, 2^20 itself, infinity
  // and NaN are all refused.
  for (float y : {1.0f, 2.0f, 7.0f, 1000.0f, 1048575.0f}) EXPECT_TRUE(gsIsSmallWhole(y)) << y;
  for (float y : {0.0f, -0.0f, 0.5f, 1.5f, -1.0f, -7.0f, 1048575.5f, 1048576.0f, 16777216.0f,
                  std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_FALSE(gsIsSmallWhole(y)) << y;
}

TEST(NumberMod, EqualsTheIntegerRemainderToTheBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float below = std::nextafter(1048576.0f, 0.0f);  // 2^20 - 1/16
  const std::vector<float> edges = {0.0f,           -0.0f,       0.5f,          -0.5f,
                                    0.999f,         1.0f,        -1.0f,         1.5f,
                                    2.0f,           3.0f,        7.0f,          -7.0f,
                                    999.0f,         1000.0f,     1001.0f,       65535.0f,
                                    65536.0f,       1048575.0f,  1048575.5f,    below,
                                    1048576.0f,     1048577.0f,  8388607.0f,    8388608.0f,
                                    16777215.0f,    16777216.0f, 2147483520.0f, 2147483648.0f,
                                    -2147483648.0f, 1e30f,       -1e30f,        inf,
                                    -inf,           nan};
  // With a right side the handler table takes as a whole constant, the
  // remainder without the right side's checks too.
  const auto same = [](float x, float y) {
    // Bits are compared rather than values, so a -0 where +0 is expected, or a different NaN,
    // counts as a mismatch. gsNumberModByWhole is checked only when the divisor qualifies.
    const uint32_t expected = std::bit_cast<uint32_t>(integerRemainder(x, y));
    return expected == std::bit_cast<uint32_t>(gsNumberMod(x, y)) &&
           (!gsIsSmallWhole(y) || expected == std::bit_cast<uint32_t>(gsNumberModByWhole(x, y)));
  };
  for (float x : edges)
    for (float y : edges) EXPECT_TRUE(same(x, y)) << x << " % " << y;
  // Every left side below 2^20 by divisors where the quotient's rounding
  // is tightest: small ones, powers of two and their neighbours, the largest.
  int mismatches = 0;
  for (float y : {1.0f, 3.0f, 7.0f, 10.0f, 1000.0f, 4095.0f, 4096.0f, 4097.0f, 99991.0f, 1048575.0f}) {
    // Every x is tried for divisors below 8; larger divisors step by 3 to bound the run time.
    // Either way x covers 0 to 2^20 - 1.
    for (int x = 0; x < (1 << 20); x += (y < 8.0f ? 1 : 3)) mismatches += !same(static_cast<float>(x), y);
  }
  // Pseudo-random whole and half pairs of both signs across the range.
  uint32_t state = 12345;
  for (int i = 0; i < 1000000; ++i) {
    // The fixed seed and a 32-bit linear congruential step give the same million pairs on every
    // run.
    state = state * 1664525u + 1013904223u;
    // x is the top 20 bits, 0 to 1048575, halved when the low bit is clear, which yields half
    // values.
    const float x = static_cast<float>(state >> 12) * ((state & 1) ? 1.0f : 0.5f);
    // y is an 11-bit field times a 9-bit field plus 1, so it runs from 1 to 2047*511 + 1 =
    // 1046018. That stays below 2^20, and bit 1 chooses its sign.
    const float y = static_cast<float>(((state >> 1) & 0x7FF) * ((state >> 12) & 0x1FF) + 1) *
                    ((state & 2) ? 1.0f : -1.0f);
    // Each pair is also tried with x negated.
    mismatches += !same(x, y) + !same(-x, y);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(Operators, ConcatenationBeyondTheCapFaults) {
  // Doubling GS_MAX_STRING_LENGTH / 2 + 1 bytes is at least one byte over the cap.
  std::string big(GS_MAX_STRING_LENGTH / 2 + 1, 'x');
  gsValue l = text(big);
  gsValue r = l;
  // The same string is both operands, so it needs a second reference, as in "s + s".
  gsRetainValue(r);
  // The fault is cleared first so the check sees only this concatenation's fault.
  context->fault = 0;
  gsApplyBinary(context, BOP_ADD, &l, &r);
  EXPECT_TRUE(gsSameValue(l, gsZeroValue));
  EXPECT_EQ(context->fault, 1);
  // The count returning to baseline shows that both operand references were dropped and no joined
  // string was kept.
  EXPECT_EQ(heap.stringCount, baseStrings);
}

// Each entry shows name, operator number and argument count. math_trunc shares 16 with math_asin
// and math_pow shares 17 with math_acos, so the number only identifies an intrinsic together with
// its argument count.
TEST_F(Operators, IntrinsicTable) {
  const std::string expected =
      "typeof 3 1,sizeof 4 1,math_sgn 5 1,math_abs 6 1,math_floor 7 1,math_ceil 8 1,math_round 9 1,"
      "math_trunc 16 2,math_exp 10 1,math_log 11 1,math_pow 17 2,math_sqrt 12 1,math_sin 13 1,"
      "math_cos 14 1,math_tan 15 1,math_asin 16 1,math_acos 17 1,math_atan 18 1,";
  std::string shown;
  for (const gsIntrinsic& i : gsIntrinsics) {
    shown += std::string(i.name) + " " + std::to_string(i.op) + " " + std::to_string(i.args) + ",";
    EXPECT_EQ(i.results, 1);
  }
  EXPECT_EQ(shown, expected);
}

TEST(FormatNumber, Texts) {
  // The cases show whole values printing without decimals up to 2147483648, which gains ".0" while
  // -2147483648 does not. 123456789 becomes 123456792 because the float cannot hold it. Fractions
  // keep six decimals with trailing zeros trimmed, so 1e-7 prints as "0.0".
  const std::pair<float, const char*> cases[] = {
      {3.0f, "3"},
      {-0.0f, "0"},
      {2.5f, "2.5"},
      {0.1f, "0.1"},
      {1e10f, "10000000000.0"},
      {-1.5f, "-1.5"},
      {1.0f / 3.0f, "0.333333"},
      {1e-7f, "0.0"},
      {100.25f, "100.25"},
      {123456789.0f, "123456792"},
      {2147483648.0f, "2147483648.0"},
      {-2147483648.0f, "-2147483648"},
      {-3.4028235e38f, "-340282346638528859811704183484516925440.0"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  // gsFormatNumber returns a C string, so the comparison is by characters.
  for (auto [number, expected] : cases) EXPECT_STREQ(gsFormatNumber(number), expected) << number;
}

}  // namespace
