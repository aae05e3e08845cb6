// The value cell of the script language.
//
// Every value a script computes, stores or passes is one gsValue: a payload
// word and a tag. On this 64-bit build the payload is 64 bits wide so that it
// can hold a record pointer; numbers and integers use only its low 32 bits and
// the high bits are always zero. Two rules follow from that invariant and the
// whole language relies on them:
//   - truth: a cell is false exactly when its payload is all zero bits
//     (number +0.0, integer 0, a null function or class); -0.0 is true, every
//     string and every table is true;
//   - identity: two cells are the same value when payload and tag are equal.
// Build cells with the gsMake... helpers below (they clear the high bits);
// never assign `number` or `integer` into a cell that held a pointer.
//
// Tags 2 (table) and 3 (string) are reference counted: bit 1 of the tag tells
// whether a cell owns a reference. Tags above 5 never occur in a cell.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

struct gsString;
struct gsTable;
struct gsFunction;
struct gsObjectClass;

enum gsTag : uint32_t {
  GS_NUMBER = 0,    // 32-bit IEEE float
  GS_INTEGER = 1,   // signed 32-bit integer
  GS_TABLE = 2,     // counted gsTable reference
  GS_STRING = 3,    // counted, interned gsString reference
  GS_FUNCTION = 4,  // gsFunction record, may be null (not counted)
  GS_CLASS = 5,     // gsObjectClass record, may be null (not counted)
};
constexpr int GS_TAG_COUNT = 6;

struct gsValue {
  union {
    uint64_t payload;  // all payload bits: truth and identity look only here
    float number;      // GS_NUMBER, in the low 32 bits
    int32_t integer;   // GS_INTEGER, in the low 32 bits
    gsTable* table;
    gsString* string;
    gsFunction* function;
    gsObjectClass* objectClass;
  };
  uint32_t tag;
};
static_assert(sizeof(gsValue) == 16);

// Payload 0, tag 0: the number 0.0. Fills new elements, missing arguments and
// results, new locals and globals; the result of every invalid operator pair.
inline constexpr gsValue gsZeroValue = {{0}, GS_NUMBER};

constexpr bool gsIsCounted(uint32_t tag) { return (tag & 2u) != 0; }
constexpr bool gsIsTrue(const gsValue& v) { return v.payload != 0; }
constexpr bool gsSameValue(const gsValue& a, const gsValue& b) {
  return a.payload == b.payload && a.tag == b.tag;
}

// The one NaN of the language, a positive quiet NaN with no payload. Every
// number operation whose result is NaN gives exactly these bits (constant
// folding, the machine's fast paths, its generic path, host functions'
// results). Left to itself, the processor gives its own default NaN for
// invalid operations (negative on x86, positive elsewhere) and passes on
// one of two NaN operands depending on their order, which the C++ compiler
// may swap from one build to the next; a script's result bits (its text,
// table identity, removal by value) would then depend on the build and on
// which path of the machine ran.
inline constexpr uint32_t GS_NAN_BITS = 0x7FC00000u;

// `x`, or the one NaN when `x` is any NaN. A compare and a branch that is
// almost never taken, so the value itself never waits for the compare: the
// empty volatile asm keeps the compiler from turning the branch into a
// conditional move, which would lengthen every chain of dependent
// operations (a loop counter's steps) by the compare's latency.
[[gnu::always_inline]] inline float gsCanonicalNan(float x) {
  if (__builtin_expect(x != x, 0)) {
    asm volatile("");
    return std::bit_cast<float>(GS_NAN_BITS);
  }
  return x;
}

constexpr gsValue gsMakeNumber(float f) { return gsValue{{std::bit_cast<uint32_t>(f)}, GS_NUMBER}; }
constexpr gsValue gsMakeInteger(int32_t i) { return gsValue{{static_cast<uint32_t>(i)}, GS_INTEGER}; }
inline gsValue gsMakeTable(gsTable* t) {
  gsValue v{{0}, GS_TABLE};
  v.table = t;
  return v;
}
inline gsValue gsMakeString(gsString* s) {
  gsValue v{{0}, GS_STRING};
  v.string = s;
  return v;
}
inline gsValue gsMakeFunction(gsFunction* f) {
  gsValue v{{0}, GS_FUNCTION};
  v.function = f;
  return v;
}
inline gsValue gsMakeClass(gsObjectClass* c) {
  gsValue v{{0}, GS_CLASS};
  v.objectClass = c;
  return v;
}

// The single float-to-integer truncation of the language (indexes, counts,
// %, casts, the power of ten of math_trunc): toward zero; NaN and values outside the int32 range
// give INT32_MIN, as the hardware truncation does, never undefined behaviour.
constexpr int32_t gsTruncInt(double x) {
#if defined(__x86_64__)
  // The instruction itself gives INT32_MIN for NaN and out-of-range values.
  if (!std::is_constant_evaluated()) return _mm_cvttsd_si32(_mm_set_sd(x));
#endif
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// The same truncation of a float without the widening to double: a float
// above -2^31 - 1 is at least -2^31, so the range and every result agree.
constexpr int32_t gsTruncInt(float x) {
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) return _mm_cvtt_ss2si(_mm_set_ss(x));
#endif
  if (!(x >= -2147483648.0f && x < 2147483648.0f)) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// The same rule at 64 bits, for the bit operators, which combine the low 32
// bits of a 64-bit truncation so that unsigned values up to 2^32 (colours)
// survive, and for the scaled value of math_trunc: NaN and values outside
// the int64 range give INT64_MIN.
constexpr int64_t gsTruncInt64(double x) {
  if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return INT64_MIN;
  return static_cast<int64_t>(x);
}
