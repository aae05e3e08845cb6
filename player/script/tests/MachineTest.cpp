// The stack machine through hand-assembled code: calls, returns, truth,
// indexing, casts, faults and stop. Every run checks (ScriptRuntime::run)
// that the stack top and the live string and table counts are back at their
// baseline afterwards.
#include <functional>
#include <limits>
#include <utility>

#include "ScriptRuntime.h"
#include "gsDisasm.h"

namespace {

class Machine : public ScriptRuntime {
 protected:
  // Emits out(<cells on the top>) for `count` cells.
  Assembler& out(uint32_t count) { return as.pushG("out").call(count, 0); }
};

// callee(p0, p1): out(p0, p1); return p0
TEST_F(Machine, MissingAndSurplusArgumentsAndPaddedResults) {
  as.pushL(0).pushL(1);
  out(2).pushL(0).ret(1);
  as.build("callee", 2, 2);

  // Fewer arguments: the missing one is 0; two results wanted of one: 7, 0.
  as.pushK(7).pushG("callee").call(1, 2);
  out(2);
  // More arguments: the surplus is discarded.
  as.pushK(1).pushK(2).pushK(3).pushG("callee").call(3, 1);
  out(1).ret(0);
  EXPECT_EQ(runOut(), "7 0 7 0 1 2 1");
}

TEST_F(Machine, SurplusResultsAreReleasedAndLocalsStartAtZero) {
  // three(): local 0 is zero; returns "a", [1], 3
  as.pushL(0);
  out(1).pushS("a").pushK(1).op(OP_MKTAB, 1, 1).pushK(3).ret(3);
  as.build("three", 0, 1);
  as.pushG("three").call(0, 1);
  out(1).pushG("three").call(0, 0).ret(0);
  EXPECT_EQ(runOut(), "0 'a' 0");
}

TEST_F(Machine, CallsThatCannotBeMadeDropTheirCellsAndGiveZeros) {
  // A number, a null function, a string naming no function, a method of a
  // non-table and a missing method element: each leaves two zero results and
  // the local below stays intact.
  const std::vector<std::function<void()>> callees = {
      [&] { as.pushK(5).call(2, 2); },
      [&] { as.op(OP_PUSHZ, 0, GS_FUNCTION).call(2, 2); },
      [&] { as.pushS("nothing").call(2, 2); },
      [&] { as.pushK(0).pushK(1).op(OP_CALLM, 2, 2); },
      [&] { as.pushK(3).pushK(1).op(OP_MKTAB, 1, 1).op(OP_CALLM, 2, 2); },
  };
  for (size_t i = 0; i < callees.size(); ++i) {
    SCOPED_TRACE(i);
    as.pushS("keep").popL(0);
    as.pushS("x").op(OP_MKTAB, 1, 0);  // two arguments holding references
    callees[i]();
    as.pushL(0);
    out(3).ret(0);
    EXPECT_EQ(runOut(0, 1), "0 0 'keep'");
  }
}

TEST_F(Machine, NativeResultsAndStringCallees) {
  defineNative("pair", [](gsContext* c) {
    const float x = c->base[0].number;
    *c->top++ = gsMakeNumber(x + 1);
    *c->top++ = gsMakeNumber(x + 2);
  });
  as.pushK(10).pushS("pair").call(1, 3);
  out(3).ret(0);
  EXPECT_EQ(runOut(), "11 12 0");
}

TEST_F(Machine, MethodCallsSeeTheTableAsThis) {
  // m(): out(this[1]) ; the table is [m, 42], called as t.0()
  as.pushK(1).op(OP_PUSHTHIS).op(OP_GETIDX);
  out(1).ret(0);
  gsFunction* m = as.build("", 0, 0);
  const int mIndex = as.global("m");
  heap.globals[mIndex].value = gsMakeFunction(m);
  as.pushG("m").pushK(42).op(OP_MKTAB, 1, 2).popL(0);
  as.pushK(0).pushL(0).op(OP_CALLM, 0, 0);
  // A string element naming a function global is called too.
  as.pushS("m").pushK(7).op(OP_MKTAB, 1, 2).popL(0);
  as.pushK(0).pushL(0).op(OP_CALLM, 0, 0).ret(0);
  EXPECT_EQ(runOut(0, 1), "42 7");
}

TEST_F(Machine, TruthIsPayloadBits) {
  struct Case {
    const char* name;
    std::function<void()> push;
    const char* truth;
  };
  const Case cases[] = {
      {"+0.0", [&] { as.pushK(0.0f); }, "0"},
      {"-0.0", [&] { as.pushK(-0.0f); }, "1"},
      {"NaN", [&] { as.pushK(std::numeric_limits<float>::quiet_NaN()); }, "1"},
      {"integer 0", [&] { as.op(OP_PUSHZ, 0, GS_INTEGER); }, "0"},
      {"null function", [&] { as.op(OP_PUSHZ, 0, GS_FUNCTION); }, "0"},
      {"null class", [&] { as.op(OP_PUSHZ, 0, GS_CLASS); }, "0"},
      {"empty text", [&] { as.pushS(""); }, "1"},
      {"empty table", [&] { as.op(OP_MKTAB, 1, 0); }, "1"},
      {"function", [&] { as.pushG("out"); }, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // JZ and JNZ: out(1) when the cell is true, out(0) when it is false.
    for (auto [jump, shown] : {std::pair{OP_JZ, 1.0f}, std::pair{OP_JNZ, 0.0f}}) {
      c.push();
      const uint32_t j = as.here();
      as.op(jump).pushK(shown);
      out(1);
      as.patch(j, as.here());
    }
    // ANDJ keeps a false cell, ORJ a true one; !! shows what is left.
    for (auto [jump, pushed] : {std::pair{OP_ANDJ, 1.0f}, std::pair{OP_ORJ, 0.0f}}) {
      c.push();
      const uint32_t j = as.here();
      as.op(jump).pushK(pushed);
      as.patch(j, as.here());
      as.op(OP_UNOP, 0, UOP_NOT).op(OP_UNOP, 0, UOP_NOT);
      out(1);
    }
    as.ret(0);
    const std::string t = c.truth;
    EXPECT_EQ(runOut(), t + " " + t + " " + t);
  }
}

TEST_F(Machine, IndexingTablesAndStrings) {
  struct Case {
    const char* name;
    std::function<void()> push;  // pushes index then container
    const char* result;          // "" when the run pauses
  };
  auto table = [&] { as.pushK(10).pushK(11).pushK(12).op(OP_MKTAB, 1, 3); };
  const Case cases[] = {
      {"2.9 reads element 2",
       [&] {
         as.pushK(2.9f);
         table();
       },
       "12"},
      {"-0.5 reads element 0",
       [&] {
         as.pushK(-0.5f);
         table();
       },
       "10"},
      {"-1 pauses",
       [&] {
         as.pushK(-1);
         table();
       },
       ""},
      {"count pauses",
       [&] {
         as.pushK(3);
         table();
       },
       ""},
      {"NaN pauses",
       [&] {
         as.pushK(std::numeric_limits<float>::quiet_NaN());
         table();
       },
       ""},
      {"a member name pauses",
       [&] {
         as.pushS("b");
         table();
       },
       ""},
      {"a table index pauses",
       [&] {
         as.op(OP_MKTAB, 1, 0);
         table();
       },
       ""},
      {"byte of a string", [&] { as.pushK(0).pushS("A"); }, "65"},
      {"bytes are unsigned", [&] { as.pushK(1).pushS("x\xff"); }, "255"},
      {"string index at the length pauses", [&] { as.pushK(1).pushS("A"); }, ""},
      {"string by string pauses", [&] { as.pushS("A").pushS("A"); }, ""},
      {"a number container pauses", [&] { as.pushK(0).pushK(5); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.push();
    as.op(OP_GETIDX);
    out(1).ret(0);
    EXPECT_EQ(runOut(), c.result);
  }
}

TEST_F(Machine, SetIndexStoresAndFaultsReleaseOperands) {
  // t = [0, 0]; t[1] = "v"; out(t); t[2] = "w" pauses.
  as.pushK(0).pushK(0).op(OP_MKTAB, 1, 2).popL(0);
  as.pushS("v").pushK(1).pushL(0).op(OP_SETIDX);
  as.pushL(0);
  out(1);
  as.pushS("w").pushK(2).pushL(0).op(OP_SETIDX);
  as.pushK(99);
  out(1).ret(0);
  EXPECT_EQ(runOut(0, 1), "[0,'v']");
  // A non-table container pauses too; the value is released.
  as.op(OP_MKTAB, 1, 0).pushK(0).pushS("s").op(OP_SETIDX).ret(0);
  EXPECT_EQ(runOut(), "");
}

TEST_F(Machine, TablesBuiltFromCellsAndCounts) {
  as.pushK(1).pushS("two").op(OP_MKTAB, 1, 2);
  out(1);
  as.pushK(2.7f).op(OP_MKTAB, 0, 0);
  out(1);
  as.pushK(-3).op(OP_MKTAB, 0, 0);
  out(1);
  // A count that is not a number, or too large, pauses.
  as.pushS("3").op(OP_MKTAB, 0, 0);
  out(1).ret(0);
  EXPECT_EQ(runOut(), "[1,'two'] [0,0] []");
  as.pushK(1e9f).op(OP_MKTAB, 0, 0);
  out(1).ret(0);
  EXPECT_EQ(runOut(), "");
}

TEST_F(Machine, CastsToTextAndNumber) {
  struct Case {
    std::function<void()> push;
    uint32_t target;
    const char* format;  // null: none
    const char* result;
  };
  const Case cases[] = {
      {[&] { as.pushK(3.5f); }, GS_STRING, "%g", "'3.5'"},
      {[&] { as.pushK(3.5f); }, GS_STRING, "%d", "'3'"},
      {[&] { as.pushK(3.5f); }, GS_STRING, nullptr, "'3.5'"},
      {[&] { as.pushK(2.0f); }, GS_STRING, nullptr, "'2'"},
      {[&] { as.pushK(1.25f); }, GS_STRING, "x=%.1f px", "'x=1.2 px'"},
      {[&] { as.pushK(-7.9f); }, GS_STRING, "[%5i]", "'[   -7]'"},
      {[&] { as.pushK(255); }, GS_STRING, "#%06X", "'#0000FF'"},
      {[&] { as.pushK(3); }, GS_STRING, "%-4d|", "'3   |'"},
      {[&] { as.pushK(3.5f); }, GS_STRING, "%+.1f", "'+3.5'"},
      {[&] { as.pushK(3); }, GS_STRING, "% d", "' 3'"},
      {[&] { as.pushK(8); }, GS_STRING, "%o", "'10'"},
      {[&] { as.pushK(3); }, GS_STRING, "%.3d", "'003'"},
      {[&] { as.pushK(-1); }, GS_STRING, "%u", "'4294967295'"},
      {[&] { as.pushK(1e20f); }, GS_STRING, "%G", "'1E+20'"},
      {[&] { as.pushK(2.5f); }, GS_STRING, "%.0f", "'2'"},
      {[&] { as.pushK(-1.5f); }, GS_STRING, "%08.2f", "'-0001.50'"},
      {[&] { as.pushK(std::numeric_limits<float>::infinity()); }, GS_STRING, "%05F", "'  INF'"},
      {[&] { as.pushK(3); }, GS_STRING, "%+.2e", "'3'"},  // e is not accepted
      {[&] { as.pushK(3); }, GS_STRING, "%s", "'3'"},     // no pointer conversions
      {[&] { as.pushK(3); }, GS_STRING, "%d%d", "'3'"},   // two conversions
      {[&] { as.pushK(3); }, GS_STRING, "%n", "'3'"},
      {[&] { as.pushK(3); }, GS_STRING, "%999d", "'3'"},     // width beyond the bound
      {[&] { as.pushK(3); }, GS_STRING, "100%%", "'100%'"},  // no conversion: its own text
      {[&] { as.pushK(7); }, GS_STRING, "abc", "'abc'"},
      {[&] { as.pushK(3.5f); }, GS_STRING, "f", "'f'"},
      {[&] { as.pushK(3.5f); }, GS_STRING, "", "''"},
      {[&] { as.pushK(3.5f); }, GS_STRING, "%lf", "'3.500000'"},  // length modifiers change nothing
      {[&] { as.pushK(3.5f); }, GS_STRING, "%.3lf", "'3.500'"},
      {[&] { as.pushK(3.5f); }, GS_STRING, "%Lg", "'3.5'"},
      {[&] { as.pushK(-3.5f); }, GS_STRING, "%lld", "'-3'"},
      {[&] { as.pushK(255); }, GS_STRING, "%hhx", "'ff'"},
      {[&] { as.pushK(3); }, GS_STRING, "%lhd", "'3'"},  // one modifier at most
      {[&] { as.pushK(3); }, GS_STRING, "%d%%", "'3%'"},
      {[&] { as.pushK(1e30f); }, GS_STRING, "%64.60f", nullptr},  // bounded to 64 characters
      {[&] { as.pushS("12abc"); }, GS_NUMBER, nullptr, "12"},
      {[&] { as.pushS(""); }, GS_NUMBER, nullptr, "0"},
      {[&] { as.pushS("  -1.5e2x"); }, GS_NUMBER, nullptr, "-150"},
      {[&] { as.pushS(".5"); }, GS_NUMBER, nullptr, "0.5"},
      {[&] { as.pushS("0x10"); }, GS_NUMBER, nullptr, "0"},
      {[&] { as.pushS("inf"); }, GS_NUMBER, nullptr, "0"},
      {[&] { as.pushS("1e999"); }, GS_NUMBER, nullptr, "inf"},
      {[&] { as.pushS("1e-999"); }, GS_NUMBER, nullptr, "0"},
      {[&] { as.pushK(4); }, GS_NUMBER, nullptr, "4"},
      {[&] { as.pushS("4"); }, GS_STRING, nullptr, "'4'"},
      {[&] { as.op(OP_MKTAB, 1, 0); }, GS_STRING, nullptr, "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format ? c.format : "no format");
    c.push();
    as.op(OP_CAST, c.target, c.format ? as.str(c.format) : GS_NO_INDEX);
    if (!c.result) {
      as.op(OP_UNOP, 0, UOP_SIZEOF);
      out(1).ret(0);
      EXPECT_EQ(runOut(), "64");
      continue;
    }
    out(1).ret(0);
    EXPECT_EQ(runOut(), c.result);
  }
}

TEST_F(Machine, IntegerCastsUseTheirOwnConversions) {
  as.op(OP_PUSHZ, 0, GS_INTEGER).pushK(-5).op(OP_BINOP, BOP_ADD).op(OP_CAST, GS_STRING, GS_NO_INDEX);
  as.op(OP_PUSHZ, 0, GS_INTEGER).pushK(42).op(OP_BINOP, BOP_ADD).op(OP_CAST, GS_STRING, as.str("%x"));
  as.op(OP_PUSHZ, 0, GS_INTEGER)
      .op(OP_CAST, GS_STRING, as.str("%f"));  // float conversion of an integer: none
  as.op(OP_PUSHZ, 0, GS_INTEGER).op(OP_CAST, GS_STRING, as.str("abc"));  // no conversion: the text
  out(4).ret(0);
  EXPECT_EQ(runOut(), "'-5' '2a' '0' 'abc'");
}

TEST_F(Machine, FaultsPauseAndLeaveGlobalsUnchanged) {
  const int pi = as.global("pi");
  heap.globals[pi].flags = GS_GLOBAL_CONSTANT | GS_GLOBAL_HOST;
  heap.globals[pi].value = gsMakeNumber(3.1415927f);
  struct Case {
    const char* name;
    std::function<void()> code;
  };
  const Case cases[] = {
      {"assign to a constant", [&] { as.pushK(1).popG("pi"); }},
      {"assign to a function", [&] { as.pushK(1).popG("out"); }},
      {"increment a string", [&] { as.pushS("s").popL(0).op(OP_INCL, 0, 0); }},
      {"decrement a table", [&] { as.op(OP_MKTAB, 1, 0).popL(0).op(OP_DECL, 0, 0); }},
      {"breakpoint", [&] { as.op(OP_BREAK); }},
      {"opcode 200", [&] { as.op(200); }},
      {"pushz of a string", [&] { as.op(OP_PUSHZ, 0, GS_STRING); }},
      {"jump outside the code", [&] { as.op(OP_JMP, 0, 999); }},
      {"local outside the frame", [&] { as.pushL(1); }},
      {"string constant outside the function", [&] { as.op(OP_PUSHS, 0, 40); }},
      {"pop below the locals", [&] { as.op(OP_POPL, 0, 0).op(OP_POPL, 0, 0); }},
      {"return more cells than there are", [&] { as.ret(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    as.pushS("held");  // a cell on the stack when the run pauses
    c.code();
    as.pushK(1);
    out(1).ret(0);
    int status = -1;
    EXPECT_EQ(runOut(0, 1, &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(describe(heap.globals[pi].value), "3.141593");
    EXPECT_EQ(heap.globals[as.global("out")].value.tag, GS_FUNCTION);
  }
}

TEST_F(Machine, IncrementAndDecrementOfNumberLocals) {
  as.op(OP_SETLK, 0, 0).k(2.5f).op(OP_INCL, 0, 0).op(OP_INCL, 0, 0).op(OP_DECL, 0, 1);
  as.pushL(0).pushL(1);
  out(2).ret(0);
  EXPECT_EQ(runOut(0, 2), "4.5 -1");
}

TEST_F(Machine, FusedOperatorWordsMatchThePlainOnes) {
  // Locals: 0 = 6, 1 = 4.
  as.op(OP_SETLK, 0, 0).k(6).op(OP_SETLK, 0, 1).k(4);
  as.pushL(0).op(OP_BINOPK, BOP_SUB).k(1);                    // 5
  as.pushL(0).op(OP_BINOPL, BOP_MUL, 1);                      // 24
  as.op(OP_LOCOPK, BOP_DIV, 0).k(4);                          // 1.5
  as.op(OP_LOCOPL, BOP_MOD, 0).word(gsSlotPair(1, 0));        // 2
  as.op(OP_LOCOPL, BOP_ADD, 0, true).word(gsSlotPair(1, 2));  // local 2 = 10
  as.op(OP_LOCOPK, BOP_SUB, 1, true).k(1).word(3);            // local 3 = 3
  as.pushK(1).op(OP_BINOPL, BOP_ADD, 3, true).word(4);        // local 4 = 4
  as.pushK(2).op(OP_BINOPK, BOP_POW, 5, true).k(3);           // local 5 = 8
  as.pushK(1).pushK(2).op(OP_BINOP, BOP_LT, 6, true);         // local 6 = 1
  as.op(OP_COPYL, 0, 6).word(7);                              // local 7 = 1
  for (uint32_t slot = 2; slot <= 7; ++slot) as.pushL(slot);
  out(10).ret(0);
  EXPECT_EQ(runOut(0, 8), "5 24 1.5 2 10 3 4 8 1 1");
}

TEST_F(Machine, StopEndsTheWholeRunWithStatus24) {
  as.pushS("pending").op(OP_STOP).ret(0);
  as.build("halt", 0, 0);
  as.pushS("outer").pushG("halt").call(0, 0).pushK(1);
  out(1).ret(0);
  int status = 0;
  EXPECT_EQ(runOut(0, 0, &status), "");
  EXPECT_EQ(status, GS_STATUS_STOP);
}

TEST_F(Machine, ACallAfterAStoppedRunStartsWithAClearStatus) {
  as.op(OP_STOP);
  EXPECT_EQ(run(as.build("", 0, 0)), GS_STATUS_STOP);
  // A native run straight from gsCall must not inherit the old status.
  outputs().clear();
  *context->top++ = heap.globals[as.global("out")].value;
  EXPECT_EQ(gsCall(context), 0);
  EXPECT_EQ(context->status, 0);
}

TEST_F(Machine, EndlessRecursionStopsCallingAndReturns) {
  // deep(): deep(); out of nothing... counts its depth in a global.
  const int depth = as.global("depth");
  as.pushG("depth").op(OP_BINOPK, BOP_ADD).k(1).popG("depth");
  as.pushK(1).pushG("deep").call(1, 1).ret(1);
  as.build("deep", 0, 0);
  as.pushG("deep").call(0, 0).ret(0);
  run(as.build("", 0, 0));
  EXPECT_GT(heap.globals[depth].value.number, 100000.0f);
}

TEST_F(Machine, CallsAreRefusedWhenThreeQuartersOfTheStackAreUsed) {
  // wide(): 1000 locals; counts its depth and calls itself.
  const int depth = as.global("depth");
  as.pushG("depth").op(OP_BINOPK, BOP_ADD).k(1).popG("depth");
  as.pushG("wide").call(0, 0).ret(0);
  as.build("wide", 0, 1000);
  as.pushG("wide").call(0, 0).ret(0);
  run(as.build("", 0, 0));
  // 786432 cells in use at most: 786 frames of 1000 locals (and the callee
  // cell pushed before each refused call).
  EXPECT_EQ(heap.globals[depth].value.number, 787.0f);
}

TEST_F(Machine, RunningPastTheLastWordPauses) {
  as.pushS("held").pushK(1);  // no return word
  int status = -1;
  EXPECT_EQ(runOut(0, 0, &status), "");
  EXPECT_EQ(status, 0);
}

TEST_F(Machine, NativeFailureEndsTheRunWithItsStatus) {
  defineNative("fail", [](gsContext* c) {
    *c->top++ = gsMakeNumber(1);
    c->status = 7;
  });
  as.pushS("x").pushG("fail").call(0, 0).pushK(1);
  out(1).ret(0);
  int status = 0;
  EXPECT_EQ(runOut(0, 0, &status), "");
  EXPECT_EQ(status, 7);
}

TEST_F(Machine, GsCallOnValuesThatAreNotFunctions) {
  for (gsValue v : {gsMakeNumber(3), gsMakeFunction(nullptr)}) {
    gsValue* before = context->top;
    *context->top++ = v;
    EXPECT_EQ(gsCall(context), 0);
    EXPECT_EQ(context->top, before);
  }
  // A string naming a function global is called.
  as.pushK(5);
  out(1).ret(0);
  as.build("five", 0, 0);
  outputs().clear();
  *context->top++ = gsMakeString(gsInternString(&heap, 4, "five"));
  EXPECT_EQ(gsCall(context), 0);
  EXPECT_EQ(outputs(), std::vector<std::string>{"5"});
  EXPECT_EQ(context->top, context->stack);
}

TEST_F(Machine, NestedRunsKeepTheirOwnEntryLevel) {
  // inner(): out(1); returns; called by a native through gsCall while the
  // outer run is active.
  as.pushK(1);
  out(1).ret(0);
  as.build("inner", 0, 0);
  defineNative("nest", [](gsContext* c) {
    const int index = gsFindGlobalIndex(c->heap, gsFindString(c->heap, 5, "inner"));
    *c->top++ = c->heap->globals[index].value;
    const int level = c->entryLevel;
    gsCall(c);
    EXPECT_EQ(c->entryLevel, level);
    *c->top++ = gsMakeNumber(2);
  });
  as.pushG("nest").call(0, 1);
  out(1).ret(0);
  EXPECT_EQ(runOut(), "1 2");
}

TEST_F(Machine, DisassemblyNamesFieldsAndExtraWords) {
  as.op(OP_LOCOPL, BOP_ADD, 1, true).word(gsSlotPair(2, 3));
  as.op(OP_LOCOPK, BOP_SUB, 0).k(1.5f);
  as.op(OP_COPYL, 0, 4).word(5);
  as.op(OP_RET).op(OP_BINOPK, 2);
  EXPECT_EQ(gsDisassemble(as.code().data(), static_cast<int>(as.code().size())),
            "0: OP_LOCOPL s b=1 r=2 d=3\n"
            "2: OP_LOCOPK a=1 k=1.5\n"
            "4: OP_COPYL b=4 d=5\n"
            "6: OP_RET\n"
            "7: OP_BINOPK a=2 <truncated>\n");
}

}  // namespace
