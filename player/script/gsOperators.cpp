/*
 * Holds the operator handlers the machine dispatches through two tables: gsUnaryOps indexed by
 * operator and operand tag, gsBinaryOps by operator, left tag and right tag. Each handler writes
 * its result into the only or left cell and consumes the operands' references. Every pair the
 * table builders leave unset falls to an invalid handler that yields the zero value. A handler
 * that cannot allocate its result zeroes the left cell and sets the context's fault flag so the
 * machine pauses. The file also holds the intrinsic name list and the number-to-text formatting
 * that concatenation uses.
 */
#include "gsOperators.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "gsHeap.h"
#include "gsMachine.h"

namespace {

// Short tag names for the table builders below.
constexpr int T_N = GS_NUMBER, T_I = GS_INTEGER, T_T = GS_TABLE, T_S = GS_STRING, T_F = GS_FUNCTION,
              T_C = GS_CLASS;

// Only counted tags hold a reference; other cells need no release.
void releaseCell(gsContext* context, gsValue* cell) {
  if (gsIsCounted(cell->tag)) gsReleaseCounted(context->heap, cell);
}

// Every number result of an operator leaves through gsCanonicalNan.
void setNumber(gsValue* cell, double value) {
  *cell = gsMakeNumber(gsCanonicalNan(static_cast<float>(value)));
}
// Truth is the number 1 or 0.
void setTruth(gsValue* cell, bool value) { *cell = gsMakeNumber(value ? 1.0f : 0.0f); }

// The operation cannot give its result (allocation): the left cell becomes
// the zero value and the machine pauses.
void fail(gsContext* context, gsValue* cell) {
  *cell = gsZeroValue;
  // A null context only zeroes the cell. Callers release their operands before calling this.
  if (context) context->fault = 1;
}

// ---- Unary ---------------------------------------------------------------------

void unaryInvalid(gsContext* context, gsValue* v) {
  // An unsupported operand is consumed and the result is the zero value.
  releaseCell(context, v);
  *v = gsZeroValue;
}

// For tags without a reference, `not` is true only when the payload is zero.
void notPayload(gsContext*, gsValue* v) { setTruth(v, v->payload == 0); }
// A string or table counts as true, so `not` gives 0 after the reference is dropped.
void notCounted(gsContext* context, gsValue* v) {
  releaseCell(context, v);
  setTruth(v, false);
}

float negate(float x) { return gsCanonicalNan(-x); }
// The sign flip still passes through gsCanonicalNan, so a negated NaN keeps the canonical pattern.
void negNumber(gsContext*, gsValue* v) { *v = gsMakeNumber(negate(v->number)); }
// Builds a table of the same count in which only the number elements are negated. The source is
// released whether or not the new table was allocated.
void negTable(gsContext* context, gsValue* v) {
  gsTable* source = v->table;
  gsTable* result = gsNewTable(context->heap, source->count);
  if (result) {
    for (int i = 0; i < source->count; ++i)
      if (source->cells[i].tag == GS_NUMBER) result->cells[i] = gsMakeNumber(negate(source->cells[i].number));
  }
  gsReleaseTable(context->heap, &v->table);
  if (result)
    *v = gsMakeTable(result);
  else
    fail(context, v);
}

void bitNot(gsContext*, gsValue* v) {
  // Truncates to 64 bits and keeps the low 32, then complements them as unsigned. Example: 5 gives
  // 4294967290, which becomes 4294967296 when stored as a float.
  const uint32_t low = static_cast<uint32_t>(gsTruncInt64(v->number));
  setNumber(v, static_cast<double>(~low));
}

void typeOf(gsContext* context, gsValue* v) {
  // The tag is read first because the result overwrites the cell.
  const uint32_t tag = v->tag;
  releaseCell(context, v);
  setNumber(v, tag);
}

void sizeOf(gsContext* context, gsValue* v) {
  // A string's length or a table's count; every other tag gives 0.
  int size = 0;
  if (v->tag == GS_STRING)
    size = v->string->length;
  else if (v->tag == GS_TABLE)
    size = v->table->count;
  releaseCell(context, v);
  setNumber(v, size);
}

void sgn(gsContext*, gsValue* v) {
  const float x = v->number;
  // NaN fails both comparisons and so gives -1.
  setNumber(v, x == 0.0f ? 0.0 : (x > 0.0f ? 1.0 : -1.0));
}

// The mathematical intrinsics: computed in double precision, stored as
// single precision.
template <uint32_t Op>
void math(gsContext*, gsValue* v) {
  const double x = v->number;
  double r = 0.0;
  switch (Op) {
    case UOP_ABS:
      r = std::fabs(x);
      break;
    case UOP_FLOOR:
      r = std::floor(x);
      break;
    case UOP_CEIL:
      r = std::ceil(x);
      break;
    case UOP_ROUND:
      // Rounds halves toward plus infinity. Example: -2.5 has floor -3 and fraction 0.5, giving
      // -2.
      r = x - std::floor(x) >= 0.5 ? std::floor(x) + 1.0 : std::floor(x);
      break;  // halves up
    case UOP_EXP:
      r = std::exp(x);
      break;
    case UOP_LOG:
      r = std::log(x);
      break;
    case UOP_SQRT:
      r = std::sqrt(x);
      break;
    case UOP_SIN:
      r = std::sin(x);
      break;
    case UOP_COS:
      r = std::cos(x);
      break;
    case UOP_TAN:
      r = std::tan(x);
      break;
    case UOP_ASIN:
      r = std::asin(x);
      break;
    case UOP_ACOS:
      r = std::acos(x);
      break;
    case UOP_ATAN:
      r = std::atan(x);
      break;
  }
  setNumber(v, r);
}

// Unary slot index is op * GS_TAG_COUNT + tag; every slot starts as unaryInvalid.
constexpr auto makeUnaryTable() {
  std::array<gsUnaryHandler, GS_UNARY_OP_COUNT * GS_TAG_COUNT> t{};
  for (auto& h : t) h = unaryInvalid;
  auto set = [&](uint32_t op, int tag, gsUnaryHandler h) { t[op * GS_TAG_COUNT + tag] = h; };
  // `not` for the tags without a reference; strings and tables get notCounted below.
  for (int tag : {T_N, T_I, T_F, T_C}) set(UOP_NOT, tag, notPayload);
  for (int tag : {T_S, T_T}) set(UOP_NOT, tag, notCounted);
  set(UOP_NEG, T_N, negNumber);
  set(UOP_NEG, T_T, negTable);
  set(UOP_BITNOT, T_N, bitNot);
  // typeof and sizeof accept every tag.
  for (int tag = 0; tag < GS_TAG_COUNT; ++tag) {
    set(UOP_TYPEOF, tag, typeOf);
    set(UOP_SIZEOF, tag, sizeOf);
  }
  set(UOP_SGN, T_N, sgn);
  // math_abs .. math_atan are consecutive operator numbers.
  [&]<uint32_t... I>(std::integer_sequence<uint32_t, I...>) {
    (set(UOP_ABS + I, T_N, math<UOP_ABS + I>), ...);
  }
  (std::make_integer_sequence<uint32_t, UOP_ATAN - UOP_ABS + 1>{});
  return t;
}

// ---- Binary --------------------------------------------------------------------

void binaryInvalid(gsContext* context, gsValue* l, gsValue* r) {
  releaseCell(context, l);
  releaseCell(context, r);
  *l = gsZeroValue;
}

// Arithmetic in the four forms number-number, integer-number, table-number
// and table-table. Float results of + - * / are exact in single precision
// already; computing in float gives the single rounding the language wants.
template <uint32_t Op>
struct Arith {
  // Every arithmetic form shares gsNumberArith, so the number, table-number and table-table forms
  // round alike.
  static float apply(float a, float b) { return gsNumberArith<Op>(a, b); }
};

template <class Op>
void arithNN(gsContext*, gsValue* l, gsValue* r) {
  *l = gsMakeNumber(Op::apply(l->number, r->number));
}

// Integer plus or minus a number: 32-bit wrap-around, the tag stays integer.
template <bool Subtract>
void integerNN(gsContext*, gsValue* l, gsValue* r) {
  const uint32_t a = static_cast<uint32_t>(l->integer);
  // The number is truncated, then added with 32-bit wrap-around. Example: integer 2147483647 + 1
  // gives integer -2147483648.
  const uint32_t b = static_cast<uint32_t>(gsTruncInt(r->number));
  *l = gsMakeInteger(static_cast<int32_t>(Subtract ? a - b : a + b));
}

template <class Op>
void arithTN(gsContext* context, gsValue* l, gsValue* r) {
  // Applies the operator with the right number to each number element of the left table.
  gsTable* source = l->table;
  gsTable* result = gsNewTable(context->heap, source->count);
  if (result) {
    for (int i = 0; i < source->count; ++i)
      if (source->cells[i].tag == GS_NUMBER)
        result->cells[i] = gsMakeNumber(Op::apply(source->cells[i].number, r->number));
  }
  gsReleaseTable(context->heap, &l->table);
  if (result)
    *l = gsMakeTable(result);
  else
    fail(context, l);
}

template <class Op>
void arithTT(gsContext* context, gsValue* l, gsValue* r) {
  gsTable* a = l->table;
  gsTable* b = r->table;
  // The result is as long as the shorter table. Only positions where both elements are numbers are
  // computed.
  const int count = a->count < b->count ? a->count : b->count;
  gsTable* result = gsNewTable(context->heap, count);
  if (result) {
    for (int i = 0; i < count; ++i)
      if (a->cells[i].tag == GS_NUMBER && b->cells[i].tag == GS_NUMBER)
        result->cells[i] = gsMakeNumber(Op::apply(a->cells[i].number, b->cells[i].number));
  }
  // Both tables are released whether or not the result was allocated.
  gsReleaseTable(context->heap, &l->table);
  gsReleaseTable(context->heap, &r->table);
  if (result)
    *l = gsMakeTable(result);
  else
    fail(context, l);
}

// Concatenation interns the two parts as one text: an existing result text
// costs no allocation, a new one is copied once, into its own record, and
// only the tail's bytes are hashed, so growing a long text piece by piece
// does not hash it again each time.
void concat(gsContext* context, gsValue* l, const char* tail, int tailLength) {
  gsState* heap = context->heap;
  gsString* head = l->string;
  // The head's reference is dropped only after the appended text is interned from it.
  gsString* result = gsInternAppended(heap, head, tail, tailLength);
  gsReleaseString(heap, &l->string);
  if (result)
    *l = gsMakeString(result);
  else
    fail(context, l);
}

void concatSS(gsContext* context, gsValue* l, gsValue* r) {
  // The right text must outlive the left releaseCell: hold it until the end.
  concat(context, l, r->string->text, r->string->length);
  // The right text was only read by concat, so its reference is dropped afterwards.
  gsReleaseString(context->heap, &r->string);
}

void concatSN(gsContext* context, gsValue* l, gsValue* r) {
  // The text lives in gsFormatNumber's static buffer and must be used before the next format call.
  const char* text = gsFormatNumber(r->number);
  concat(context, l, text, static_cast<int>(std::strlen(text)));
}

void modNN(gsContext*, gsValue* l, gsValue* r) { *l = gsMakeNumber(gsNumberMod(l->number, r->number)); }

struct And {
  static uint32_t apply(uint32_t a, uint32_t b) { return a & b; }
};
struct Or {
  static uint32_t apply(uint32_t a, uint32_t b) { return a | b; }
};
struct Xor {
  static uint32_t apply(uint32_t a, uint32_t b) { return a ^ b; }
};
struct Shr {
  // Shift counts are masked to 0..31. Example: 1 << 33 gives 2.
  static uint32_t apply(uint32_t a, uint32_t b) { return a >> (b & 31u); }
};
struct Shl {
  static uint32_t apply(uint32_t a, uint32_t b) { return a << (b & 31u); }
};

template <class Op>
void bitsNN(gsContext*, gsValue* l, gsValue* r) {
  // Truncation through 64 bits maps negatives to their 32-bit two's complement. Example: -1 & 255
  // gives 255.
  const uint32_t a = static_cast<uint32_t>(gsTruncInt64(l->number));
  const uint32_t b = static_cast<uint32_t>(gsTruncInt64(r->number));
  setNumber(l, Op::apply(a, b));
}

bool sameTables(const gsTable* a, const gsTable* b) {
  // Tables are equal when their counts match and each element pair satisfies gsSameValue.
  if (a->count != b->count) return false;
  for (int i = 0; i < a->count; ++i)
    if (!gsSameValue(a->cells[i], b->cells[i])) return false;
  return true;
}

// Equality of any pair; different tags are unequal.
bool equalValues(const gsValue* l, const gsValue* r) {
  if (l->tag != r->tag) return false;
  switch (l->tag) {
    case GS_NUMBER:
      // IEEE comparison, so NaN is unequal to itself and 0 equals -0.
      return l->number == r->number;
    case GS_TABLE:
      return sameTables(l->table, r->table);
    default:
      return l->payload == r->payload;  // strings are interned
  }
}

template <bool Negate>
void equality(gsContext* context, gsValue* l, gsValue* r) {
  // Equality is decided before either reference is released.
  const bool equal = equalValues(l, r);
  releaseCell(context, l);
  releaseCell(context, r);
  setTruth(l, equal != Negate);
}

struct Lt {
  static bool apply(auto a, auto b) { return a < b; }
};
struct Le {
  static bool apply(auto a, auto b) { return a <= b; }
};
struct Gt {
  static bool apply(auto a, auto b) { return a > b; }
};
struct Ge {
  static bool apply(auto a, auto b) { return a >= b; }
};

template <class Op>
void compareNN(gsContext*, gsValue* l, gsValue* r) {
  setTruth(l, Op::apply(l->number, r->number));
}

template <class Op>
void compareSS(gsContext* context, gsValue* l, gsValue* r) {
  // strcmp stops at the first zero byte, so bytes after it do not affect the order.
  const int order = std::strcmp(l->string->text, r->string->text);  // unsigned bytes
  gsReleaseString(context->heap, &l->string);
  gsReleaseString(context->heap, &r->string);
  setTruth(l, Op::apply(order, 0));
}

void truncNN(gsContext*, gsValue* l, gsValue* r) {
  // Example: 3.14159 with 2 gives p = 100, then trunc(314.159) = 314, then 3.14.
  const double p = gsTruncInt(std::pow(10.0, gsTruncInt(r->number)));
  const double x = static_cast<double>(l->number);
  setNumber(l, static_cast<double>(gsTruncInt64(x * p)) / p);
}

void powNN(gsContext*, gsValue* l, gsValue* r) {
  setNumber(l, std::pow(static_cast<double>(l->number), static_cast<double>(r->number)));
}

// Binary slot index is (op * GS_TAG_COUNT + left) * GS_TAG_COUNT + right; every slot starts as
// binaryInvalid.
constexpr auto makeBinaryTable() {
  std::array<gsBinaryHandler, GS_BINARY_OP_COUNT * GS_TAG_COUNT * GS_TAG_COUNT> t{};
  for (auto& h : t) h = binaryInvalid;
  auto set = [&](uint32_t op, int l, int r, gsBinaryHandler h) {
    t[(op * GS_TAG_COUNT + l) * GS_TAG_COUNT + r] = h;
  };
  // Registers the number-number, table-number and table-table forms. Number-table is not
  // registered and falls to binaryInvalid.
  auto arithmetic = [&]<class Op>(uint32_t op, Op) {
    set(op, T_N, T_N, arithNN<Op>);
    set(op, T_T, T_N, arithTN<Op>);
    set(op, T_T, T_T, arithTT<Op>);
  };
  arithmetic(BOP_ADD, Arith<BOP_ADD>{});
  arithmetic(BOP_SUB, Arith<BOP_SUB>{});
  arithmetic(BOP_MUL, Arith<BOP_MUL>{});
  arithmetic(BOP_DIV, Arith<BOP_DIV>{});
  set(BOP_ADD, T_I, T_N, integerNN<false>);
  set(BOP_SUB, T_I, T_N, integerNN<true>);
  set(BOP_ADD, T_S, T_S, concatSS);
  set(BOP_ADD, T_S, T_N, concatSN);
  set(BOP_MOD, T_N, T_N, modNN);
  set(BOP_AND, T_N, T_N, bitsNN<And>);
  set(BOP_OR, T_N, T_N, bitsNN<Or>);
  set(BOP_XOR, T_N, T_N, bitsNN<Xor>);
  set(BOP_SHR, T_N, T_N, bitsNN<Shr>);
  set(BOP_SHL, T_N, T_N, bitsNN<Shl>);
  // == and != accept every pair of tags.
  for (int l = 0; l < GS_TAG_COUNT; ++l)
    for (int r = 0; r < GS_TAG_COUNT; ++r) {
      set(BOP_EQ, l, r, equality<false>);
      set(BOP_NE, l, r, equality<true>);
    }
  // Ordering is defined only between two numbers or two strings.
  auto ordering = [&]<class Op>(uint32_t op, Op) {
    set(op, T_N, T_N, compareNN<Op>);
    set(op, T_S, T_S, compareSS<Op>);
  };
  ordering(BOP_LT, Lt{});
  ordering(BOP_LE, Le{});
  ordering(BOP_GT, Gt{});
  ordering(BOP_GE, Ge{});
  set(BOP_TRUNC, T_N, T_N, truncNN);
  set(BOP_POW, T_N, T_N, powNN);
  return t;
}

}  // namespace

const std::array<gsUnaryHandler, GS_UNARY_OP_COUNT* GS_TAG_COUNT> gsUnaryOps = makeUnaryTable();
const std::array<gsBinaryHandler, GS_BINARY_OP_COUNT* GS_TAG_COUNT* GS_TAG_COUNT> gsBinaryOps =
    makeBinaryTable();

// Each entry pairs a name with an operator number. The counts are 2 and 1 exactly for math_trunc
// and math_pow, which map to binary operators, and 1 and 1 for every other entry.
const gsIntrinsic gsIntrinsics[GS_INTRINSIC_COUNT] = {
    {"typeof", UOP_TYPEOF, 1, 1},    {"sizeof", UOP_SIZEOF, 1, 1},    {"math_sgn", UOP_SGN, 1, 1},
    {"math_abs", UOP_ABS, 1, 1},     {"math_floor", UOP_FLOOR, 1, 1}, {"math_ceil", UOP_CEIL, 1, 1},
    {"math_round", UOP_ROUND, 1, 1}, {"math_trunc", BOP_TRUNC, 2, 1}, {"math_exp", UOP_EXP, 1, 1},
    {"math_log", UOP_LOG, 1, 1},     {"math_pow", BOP_POW, 2, 1},     {"math_sqrt", UOP_SQRT, 1, 1},
    {"math_sin", UOP_SIN, 1, 1},     {"math_cos", UOP_COS, 1, 1},     {"math_tan", UOP_TAN, 1, 1},
    {"math_asin", UOP_ASIN, 1, 1},   {"math_acos", UOP_ACOS, 1, 1},   {"math_atan", UOP_ATAN, 1, 1},
};

// A number equal to its 32-bit truncation prints as an integer. Any other prints in fixed notation
// with six decimals, trailing zeros trimmed. Example: 2.5 gives "2.500000", which becomes "2.5".
const char* gsFormatNumber(float number) {
  static char buffer[64];
  const int32_t i = gsTruncInt(number);
  char* end;
  if (static_cast<float>(i) == number) {
    end = std::to_chars(buffer, buffer + sizeof buffer - 1, i).ptr;
  } else {
    // Six decimals of a float need at most 39 + 1 + 6 characters and a sign.
    end = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<double>(number),
                        std::chars_format::fixed, 6)
              .ptr;
    while (end - buffer >= 2 && end[-1] == '0' && end[-2] != '.') --end;
  }
  *end = '\0';
  // The static buffer is overwritten by the next call.
  return buffer;
}
