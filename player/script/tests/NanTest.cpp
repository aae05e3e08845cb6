// NaN results: every operation whose result is NaN gives the language's one
// NaN (GS_NAN_BITS), bit for bit, on every path: the operator tables (which
// the compiler's folding calls), the machine's specialised handlers and its
// generic path, whole compiled scripts, and results of host functions. The
// processor makes its own NaNs (negative ones on x86), and the C++ compiler
// may swap the operands of + and * or fold them itself, so without the one
// NaN the bits differ between builds and between paths.
#include <functional>
#include <limits>
#include <string>

#include "CompileFixture.h"
#include "GenericOnly.h"
#include "gs.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kNegativeNan = -std::numeric_limits<float>::quiet_NaN();
const float kPayloadNan = gsWordFloat(0x7FC00123u);

class Nan : public CompileFixture {
 protected:
  static uint32_t bits(const gsValue& v) { return static_cast<uint32_t>(v.payload); }

  // Runs the assembled words with the specialised handlers or generic-only
  // and returns the number the code left in the global "r".
  gsValue runToR(bool genericOnly, int locals) {
    GenericOnly guard(genericOnly);
    as.pushL(2).popG("r").ret(0);
    run(as.build("", 0, locals));
    gsValue& r = heap.globals[as.global("r")].value;
    const gsValue result = r;
    gsReleaseValue(&heap, &r);
    r = gsZeroValue;
    return result;
  }
};

struct BinaryCase {
  const char* name;
  uint32_t op;
  float x;
  float y;
};

// Operations that make a NaN, and NaN operands of either sign or with a
// payload, in both orders (the processor passes on the first of two NaNs).
const BinaryCase kBinaryCases[] = {
    {"0 / 0", BOP_DIV, 0.0f, 0.0f},
    {"inf / -inf", BOP_DIV, kInf, -kInf},
    {"inf - inf", BOP_SUB, kInf, kInf},
    {"-inf + inf", BOP_ADD, -kInf, kInf},
    {"0 * inf", BOP_MUL, 0.0f, kInf},
    {"-inf * 0", BOP_MUL, -kInf, 0.0f},
    {"NaN + 1", BOP_ADD, kNan, 1.0f},
    {"1 - -NaN", BOP_SUB, 1.0f, kNegativeNan},
    {"-NaN * NaN", BOP_MUL, kNegativeNan, kNan},
    {"NaN + -NaN", BOP_ADD, kNan, kNegativeNan},
    {"NaN / -NaN", BOP_DIV, kNan, kNegativeNan},
    {"NaN with a payload - 2", BOP_SUB, kPayloadNan, 2.0f},
    {"pow(-8, 1/3)", BOP_POW, -8.0f, 1.0f / 3.0f},
    {"pow(-NaN, 2)", BOP_POW, kNegativeNan, 2.0f},
    {"trunc(5, -1)", BOP_TRUNC, 5.0f, -1.0f},
};

// The words of each binary form, with the left operand in local 0 and the
// right one in local 1 (or the constant y); the result goes to local 2.
// "chained": the fused word's result passes to the next OP_BINOPK in a
// register (x * 1 is x for every number but NaN, which is the one NaN).
struct Form {
  const char* name;
  std::function<void(Assembler&, uint32_t op, float y)> emit;
};
const Form kForms[] = {
    {"BINOP", [](Assembler& as, uint32_t op, float) { as.pushL(0).pushL(1).binop(op).popL(2); }},
    {"BINOP s", [](Assembler& as, uint32_t op, float) { as.pushL(0).pushL(1).op(OP_BINOP, op, 2, true); }},
    {"BINOPK", [](Assembler& as, uint32_t op, float y) { as.pushL(0).op(OP_BINOPK, op).k(y).popL(2); }},
    {"BINOPK s", [](Assembler& as, uint32_t op, float y) { as.pushL(0).op(OP_BINOPK, op, 2, true).k(y); }},
    {"BINOPL", [](Assembler& as, uint32_t op, float) { as.pushL(0).op(OP_BINOPL, op, 1).popL(2); }},
    {"BINOPL s", [](Assembler& as, uint32_t op, float) { as.pushL(0).op(OP_BINOPL, op, 1, true).word(2); }},
    {"LOCOPK", [](Assembler& as, uint32_t op, float y) { as.op(OP_LOCOPK, op, 0).k(y).popL(2); }},
    {"LOCOPK s", [](Assembler& as, uint32_t op, float y) { as.op(OP_LOCOPK, op, 0, true).k(y).word(2); }},
    {"LOCOPL",
     [](Assembler& as, uint32_t op, float) { as.op(OP_LOCOPL, op, 0).word(gsSlotPair(1, 0)).popL(2); }},
    {"LOCOPL s",
     [](Assembler& as, uint32_t op, float) { as.op(OP_LOCOPL, op, 0, true).word(gsSlotPair(1, 2)); }},
    {"chained", [](Assembler& as, uint32_t op,
                   float y) { as.op(OP_LOCOPK, BOP_MUL, 0).k(1.0f).op(OP_BINOPK, op).k(y).popL(2); }},
    {"chained into a local",
     [](Assembler& as, uint32_t op, float y) {
       as.op(OP_LOCOPK, BOP_MUL, 0).k(1.0f).op(OP_BINOPK, op, 2, true).k(y);
     }},
};

// The operator tables: number pairs without a context (as the compiler folds
// them), and the element arithmetic of tables.
TEST_F(Nan, OperatorTablesGiveTheOneNan) {
  for (const BinaryCase& c : kBinaryCases) {
    SCOPED_TRACE(c.name);
    gsValue l = gsMakeNumber(c.x), r = gsMakeNumber(c.y);
    gsApplyBinary(nullptr, c.op, &l, &r);
    EXPECT_EQ(bits(l), GS_NAN_BITS);
    if (c.op > BOP_DIV) continue;
    // [x] op y and [x] op [y].
    for (bool tableRight : {false, true}) {
      gsTable* left = gsNewTable(&heap, 1);
      left->cells[0] = gsMakeNumber(c.x);
      gsValue tl = gsMakeTable(left), tr = gsMakeNumber(c.y);
      if (tableRight) {
        gsTable* right = gsNewTable(&heap, 1);
        right->cells[0] = gsMakeNumber(c.y);
        tr = gsMakeTable(right);
      }
      gsApplyBinary(context, c.op, &tl, &tr);
      ASSERT_EQ(tl.tag, static_cast<uint32_t>(GS_TABLE));
      EXPECT_EQ(bits(tl.table->cells[0]), GS_NAN_BITS) << "table right " << tableRight;
      gsReleaseValue(&heap, &tl);
    }
  }
}

TEST_F(Nan, UnaryOperatorsGiveTheOneNan) {
  const std::pair<uint32_t, float> cases[] = {
      {UOP_NEG, kNan},           {UOP_NEG, kNegativeNan}, {UOP_NEG, kPayloadNan},   {UOP_ABS, kNegativeNan},
      {UOP_FLOOR, kNegativeNan}, {UOP_ROUND, kNan},       {UOP_SQRT, -1.0f},        {UOP_LOG, -1.0f},
      {UOP_EXP, kNegativeNan},   {UOP_SIN, kInf},         {UOP_COS, -kInf},         {UOP_TAN, kInf},
      {UOP_ASIN, 2.0f},          {UOP_ACOS, -2.0f},       {UOP_ATAN, kNegativeNan},
  };
  for (auto [op, x] : cases) {
    SCOPED_TRACE(testing::Message() << "operator " << op << " of " << std::hex << gsFloatWord(x));
    gsValue v = gsMakeNumber(x);
    gsApplyUnary(nullptr, op, &v);
    EXPECT_EQ(bits(v), GS_NAN_BITS);
  }
  // The negation of a table, element by element.
  gsTable* t = gsNewTable(&heap, 2);
  t->cells[0] = gsMakeNumber(kNan);
  t->cells[1] = gsMakeNumber(kNegativeNan);
  gsValue v = gsMakeTable(t);
  gsApplyUnary(context, UOP_NEG, &v);
  ASSERT_EQ(v.tag, static_cast<uint32_t>(GS_TABLE));
  EXPECT_EQ(bits(v.table->cells[0]), GS_NAN_BITS);
  EXPECT_EQ(bits(v.table->cells[1]), GS_NAN_BITS);
  gsReleaseValue(&heap, &v);
}

// Every binary form through the machine's specialised handlers and through
// its generic path.
TEST_F(Nan, EveryMachinePathGivesTheOneNan) {
  for (const BinaryCase& c : kBinaryCases)
    for (const Form& form : kForms)
      for (bool genericOnly : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + ", " + form.name + (genericOnly ? ", generic" : ", specialised"));
        as.op(OP_SETLK, 0, 0).k(c.x).op(OP_SETLK, 0, 1).k(c.y);
        form.emit(as, c.op, c.y);
        const gsValue r = runToR(genericOnly, 3);
        EXPECT_EQ(r.tag, static_cast<uint32_t>(GS_NUMBER));
        EXPECT_EQ(bits(r), GS_NAN_BITS);
      }
}

// A step of a NaN local, alone and as a loop's step before its jump back.
TEST_F(Nan, StepsOfANanLocalGiveTheOneNan) {
  for (float x : {kNan, kNegativeNan, kPayloadNan})
    for (uint32_t step : {OP_INCL, OP_DECL})
      for (bool genericOnly : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << gsFloatWord(x) << " step " << step << " generic " << genericOnly);
        as.op(OP_SETLK, 0, 2).k(x).op(step, 0, 2);
        EXPECT_EQ(bits(runToR(genericOnly, 3)), GS_NAN_BITS);
        // L: PUSHL 1; JNZ out; SETLK 1 1; step; JMP L; out:
        as.op(OP_SETLK, 0, 2).k(x);
        const uint32_t top = as.here();
        as.pushL(1);
        const uint32_t exit = as.here();
        as.op(OP_JNZ).op(OP_SETLK, 0, 1).k(1.0f).op(step, 0, 2).op(OP_JMP, 0, top);
        as.patch(exit, as.here());
        EXPECT_EQ(bits(runToR(genericOnly, 3)), GS_NAN_BITS);
      }
}

// Whole scripts: the function g's body folded to one constant by the
// compiler, or computed when it runs.
TEST_F(Nan, CompiledScriptsGiveTheOneNan) {
  struct Case {
    const char* body;
    bool folded;
  };
  const Case cases[] = {
      {"return 1e39 - 1e39", true},
      {"return -1e39 + 1e39", true},
      {"return 0 * 1e39", true},
      {"return 1e39 * 0", true},
      {"return 1e39 / -1e39", true},
      {"return (1e39 - 1e39) * 2", true},
      {"return 1 + (0 * 1e39)", true},
      {"return 0 / 0", false},  // division by zero is left to the run
      {"return (0 / 0) + 1", false},
      {"return -(1e39 - 1e39)", false},
      {"a = 0 b = 1e39 return a * b", false},
      {"a = 1e39 return a - 1e39", false},
      {"a = 1e39 b = a - a return b + b", false},
      {"a = 0 / 0 a++ return a", false},
      {"t = [1e39] - [1e39] return t[0]", false},
      {"return math_sqrt(-1)", false},
      {"return math_acos(2)", false},
      {"return math_pow(-8, 1 / 3)", true},
      {"return math_trunc(5, -1)", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Names of their own: a unit compiled again would run its first text.
    const std::string g = "g" + std::to_string(n), r = "r" + std::to_string(n),
                      unit = "u" + std::to_string(n);
    ++n;
    ASSERT_EQ(compile(g + "() { " + c.body + " }\nvar " + r + " = " + g + "()", unit.c_str()), 0);
    const std::string listing = code(g.c_str());
    const bool operates = listing.find("OP_BINOP") != std::string::npos ||
                          listing.find("OP_LOCOP") != std::string::npos ||
                          listing.find("OP_UNOP") != std::string::npos;
    EXPECT_EQ(!operates, c.folded) << listing;
    EXPECT_EQ(bits(global(r.c_str())), GS_NAN_BITS);
  }
}

// A host function's result, computed with the platform's arithmetic.
TEST_F(Nan, HostResultsGiveTheOneNan) {
  for (float x : {kNan, kNegativeNan, kPayloadNan}) {
    gsPushNumber(context, x);
    EXPECT_EQ(bits(context->top[-1]), GS_NAN_BITS) << std::hex << gsFloatWord(x);
    --context->top;
  }
  // Numbers that are not NaN keep their bits.
  gsPushNumber(context, -0.0f);
  EXPECT_EQ(bits(context->top[-1]), 0x80000000u);
  --context->top;
}

}  // namespace
