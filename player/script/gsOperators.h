// Operators of the script language: two handler tables chosen by operator
// number and operand tags, the mathematical intrinsics that compile straight
// to operator numbers, and the number-to-text routine shared by
// concatenation and casts.
//
// A unary handler replaces its operand cell with the result. A binary handler
// writes the result into the left cell and consumes the right cell's
// reference. Invalid pairs release their operands and give gsZeroValue.
// Number-with-number handlers never touch the context, so the code generator
// may fold constants with a null context. A handler that cannot produce its
// result (a text or table too large to allocate) sets the context's `fault`,
// and the machine pauses the run after the instruction.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "gsValue.h"

struct gsContext;

enum gsUnaryOp : uint32_t {
  UOP_NOT = 0,
  UOP_NEG,
  UOP_BITNOT,
  UOP_TYPEOF,
  UOP_SIZEOF,
  UOP_SGN,
  UOP_ABS,
  UOP_FLOOR,
  UOP_CEIL,
  UOP_ROUND,
  UOP_EXP,
  UOP_LOG,
  UOP_SQRT,
  UOP_SIN,
  UOP_COS,
  UOP_TAN,
  UOP_ASIN,
  UOP_ACOS,
  UOP_ATAN,
  GS_UNARY_OP_COUNT
};

enum gsBinaryOp : uint32_t {
  BOP_ADD = 0,
  BOP_SUB,
  BOP_MUL,
  BOP_DIV,
  BOP_MOD,
  BOP_AND,
  BOP_OR,
  BOP_XOR,
  BOP_SHR,
  BOP_SHL,
  BOP_EQ,
  BOP_NE,
  BOP_LT,
  BOP_LE,
  BOP_GT,
  BOP_GE,
  BOP_TRUNC,
  BOP_POW,
  GS_BINARY_OP_COUNT
};

using gsUnaryHandler = void (*)(gsContext* context, gsValue* operand);
using gsBinaryHandler = void (*)(gsContext* context, gsValue* left, gsValue* right);

// Entry u * 6 + tag.
extern const std::array<gsUnaryHandler, GS_UNARY_OP_COUNT * GS_TAG_COUNT> gsUnaryOps;
// Entry (o * 6 + left tag) * 6 + right tag.
extern const std::array<gsBinaryHandler, GS_BINARY_OP_COUNT * GS_TAG_COUNT * GS_TAG_COUNT> gsBinaryOps;

inline void gsApplyUnary(gsContext* context, uint32_t op, gsValue* operand) {
  gsUnaryOps[op * GS_TAG_COUNT + operand->tag](context, operand);
}
inline void gsApplyBinary(gsContext* context, uint32_t op, gsValue* left, gsValue* right) {
  gsBinaryOps[(op * GS_TAG_COUNT + left->tag) * GS_TAG_COUNT + right->tag](context, left, right);
}

// `+`, `-`, `*` and `/` of two numbers, in single precision, a NaN result
// as the one NaN (gsCanonicalNan): the operator tables, the machine's fast
// paths and so the compiler's folding all compute them here.
template <uint32_t Op>
[[gnu::always_inline]] inline float gsNumberArith(float x, float y) {
  static_assert(Op <= BOP_DIV);
  if constexpr (Op == BOP_ADD) return gsCanonicalNan(x + y);
  if constexpr (Op == BOP_SUB) return gsCanonicalNan(x - y);
  if constexpr (Op == BOP_MUL) return gsCanonicalNan(x * y);
  if constexpr (Op == BOP_DIV) return gsCanonicalNan(x / y);
}

// Whether y is a whole number in [1, 2^20): a right side of `%` whose
// checks and integer form gsNumberModByWhole needs no more.
[[gnu::always_inline]] inline bool gsIsSmallWhole(float y) {
  constexpr uint32_t kBound = 0x49800000u;  // the bits of 2^20
  constexpr uint32_t kOne = 0x3F800000u;    // the bits of 1.0
  const uint32_t bits = std::bit_cast<uint32_t>(y);
  constexpr float kWhole = 8388608.0f;  // 2^23: adding and subtracting it rounds to whole
  return bits >= kOne && bits < kBound && (y + kWhole) - kWhole == y;
}

// `%` of a whole left side in [0, 2^20) by a whole right side of magnitude
// in [1, 2^20), in float arithmetic only: the trip to the integer unit and
// its division and back is the longest step of a loop that keeps a value
// under a bound. The quotient floor(x / b) comes from x * (1 / b), biased
// by 0.5 / b - 0.5 and rounded to the nearest whole number by adding and
// subtracting 1.5 * 2^23: x / b lies at least 0.5 / b from the rounding
// boundaries, and the errors of the reciprocal, the product and the sums
// stay below half of that for these ranges. The product q * b and the
// difference are whole numbers below 2^24, so exact, and never -0 (x is
// not -0). False for other operands. gsSmallWholeModBy takes only a right
// side b for which gsIsSmallWhole holds, gsSmallWholeMod any.
[[gnu::always_inline]] inline bool gsSmallWholeModBy(float x, float b, float* result) {
  constexpr uint32_t kBound = 0x49800000u;               // the bits of 2^20
  const uint32_t leftBits = std::bit_cast<uint32_t>(x);  // above kBound when negative
  constexpr float kWhole = 8388608.0f;
  if (leftBits >= kBound || (x + kWhole) - kWhole != x) return false;
  const float reciprocal = 1.0f / b;
  const float bias = 0.5f * reciprocal - 0.5f;
  constexpr float kRound = 12582912.0f;  // 1.5 * 2^23
  const float quotient = ((x * reciprocal + bias) + kRound) - kRound;
  *result = x - quotient * b;
  return true;
}

[[gnu::always_inline]] inline bool gsSmallWholeMod(float x, float y, float* result) {
  const float b = std::bit_cast<float>(std::bit_cast<uint32_t>(y) & 0x7FFFFFFFu);
  return gsIsSmallWhole(b) && gsSmallWholeModBy(x, b, result);
}

// `%` of two numbers: both truncated to int32; a right side of 0 and
// INT32_MIN % -1 (which trap on the hardware) give 0 like an invalid pair.
[[gnu::always_inline]] inline float gsNumberMod(float x, float y) {
  if (float r; gsSmallWholeMod(x, y, &r)) return r;
  const int32_t a = gsTruncInt(x);
  const int32_t b = gsTruncInt(y);
  if (b == 0 || (a == INT32_MIN && b == -1)) return 0.0f;
  return static_cast<float>(a % b);
}

// gsNumberMod(x, b) to the bit for a right side b for which gsIsSmallWhole
// holds (a constant divisor, checked once): neither 0 nor -1.
[[gnu::always_inline]] inline float gsNumberModByWhole(float x, float b) {
  if (float r; gsSmallWholeModBy(x, b, &r)) return r;
  return static_cast<float>(gsTruncInt(x) % static_cast<int32_t>(b));
}

// Intrinsic functions: one argument means a unary operator, two a binary one
// (first argument left). Every intrinsic gives exactly one result.
struct gsIntrinsic {
  const char* name;
  int op;
  int args;
  int results;
};
constexpr int GS_INTRINSIC_COUNT = 18;
extern const gsIntrinsic gsIntrinsics[GS_INTRINSIC_COUNT];

// Text of a number: an integral value in decimal, else six decimals with
// trailing zeros cut (one digit stays after the point). The text lives in a
// static 64-byte buffer valid until the next call. Independent of the locale.
const char* gsFormatNumber(float number);
