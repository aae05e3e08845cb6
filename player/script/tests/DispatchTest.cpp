// The machine's handler table (gsDispatch.h): which handler each code word
// gets, and that the specialised handlers never change what a program does.
// The second half runs random programs biased to the words the table
// specialises (with calls, recursion up to a frame limit, a nested run,
// pauses, and runs resumed after them), once with the table and once
// generic-only, and compares everything a program leaves behind.
// GS_FUZZ_SEED overrides the seed, GS_FUZZ_ITERATIONS the number of programs
// (FuzzBudget.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "FuzzBudget.h"
#include "GenericOnly.h"
#include "ScriptRuntime.h"
#include "gsDisasm.h"
#include "gs.h"
#include "gsDispatch.h"

namespace {

constexpr uint32_t Word(uint32_t op, uint32_t a = 0, uint32_t b = 0, bool s = false) {
  return gsMakeWord(op, a, b, s);
}
constexpr uint32_t KWord(float f) { return gsFloatWord(f); }
constexpr bool kSwapped = true;

struct ChoiceCase {
  const char* what;
  std::vector<uint32_t> code;
  int index;
  gsHandler expected;
  int locals = 4;  // slots 0..3; slot 4 is out of range
};

gsHandler choose(std::vector<uint32_t> code, int locals, int index) {
  gsFunction f{};
  f.code = code.data();
  f.codeCount = static_cast<int>(code.size());
  f.locals = locals;
  return gsChooseHandler(&f, index);
}

TEST(DispatchChoice, HandlerOfEachWord) {
  const ChoiceCase cases[] = {
      // The end and cut-off instructions.
      {"end of the code", {Word(OP_PUSHK), KWord(1)}, 2, GS_H_END},
      {"end of empty code", {}, 0, GS_H_END},
      {"PUSHK without its k", {Word(OP_PUSHK)}, 0, GS_H_GENERIC},
      {"BINOPK without its k", {Word(OP_BINOPK, BOP_ADD)}, 0, GS_H_GENERIC},
      {"LOCOPK s without its destination",
       {Word(OP_LOCOPK, BOP_ADD, 0, kSwapped), KWord(1)},
       0,
       GS_H_GENERIC},
      {"LOCOPL without its slot pair", {Word(OP_LOCOPL, BOP_ADD, 0)}, 0, GS_H_GENERIC},
      {"BINOPL s without its destination", {Word(OP_BINOPL, BOP_ADD, 0, kSwapped)}, 0, GS_H_GENERIC},
      {"BINOPL !s needs no extra word", {Word(OP_BINOPL, BOP_ADD, 0)}, 0, GS_H_BINOPL_ADD},
      {"SETLK without its k", {Word(OP_SETLK, 0, 1)}, 0, GS_H_GENERIC},
      {"COPYL without its destination", {Word(OP_COPYL, 0, 1)}, 0, GS_H_GENERIC},
      // The arithmetic forms, per operator and store flag.
      {"BINOP ADD", {Word(OP_BINOP, BOP_ADD)}, 0, GS_H_BINOP_ADD},
      {"BINOP MOD s", {Word(OP_BINOP, BOP_MOD, 3, kSwapped)}, 0, GS_H_BINOP_MOD_S},
      {"BINOP GE, b unused", {Word(OP_BINOP, BOP_GE, 999)}, 0, GS_H_BINOP_GE},
      {"BINOP GE s, destination out of range", {Word(OP_BINOP, BOP_GE, 4, kSwapped)}, 0, GS_H_GENERIC},
      {"BINOP AND", {Word(OP_BINOP, BOP_AND)}, 0, GS_H_GENERIC},
      {"BINOP a beyond the operators", {Word(OP_BINOP, 100)}, 0, GS_H_GENERIC},
      {"BINOPK ADD", {Word(OP_BINOPK, BOP_ADD), KWord(2)}, 0, GS_H_BINOPK_ADD},
      {"BINOPK MOD s", {Word(OP_BINOPK, BOP_MOD, 1, kSwapped), KWord(2.5f)}, 0, GS_H_BINOPK_MOD_S},
      {"BINOPK GE", {Word(OP_BINOPK, BOP_GE), KWord(2)}, 0, GS_H_BINOPK_GE},
      {"BINOPK MOD by a whole constant", {Word(OP_BINOPK, BOP_MOD), KWord(1000)}, 0, GS_H_BINOPK_MODW},
      {"BINOPK MOD s by the largest whole constant",
       {Word(OP_BINOPK, BOP_MOD, 1, kSwapped), KWord(1048575)},
       0,
       GS_H_BINOPK_MODW_S},
      {"BINOPK MOD by 2^20", {Word(OP_BINOPK, BOP_MOD), KWord(1048576)}, 0, GS_H_BINOPK_MOD},
      {"BINOPK MOD by a fraction", {Word(OP_BINOPK, BOP_MOD), KWord(2.5f)}, 0, GS_H_BINOPK_MOD},
      {"BINOPK MOD by a negative constant", {Word(OP_BINOPK, BOP_MOD), KWord(-3)}, 0, GS_H_BINOPK_MOD},
      {"BINOPK MOD by zero", {Word(OP_BINOPK, BOP_MOD), KWord(0)}, 0, GS_H_BINOPK_MOD},
      {"BINOPK ADD of a whole constant", {Word(OP_BINOPK, BOP_ADD), KWord(7)}, 0, GS_H_BINOPK_ADD},
      {"BINOPK ADD s, destination out of range",
       {Word(OP_BINOPK, BOP_ADD, 4, kSwapped), KWord(2)},
       0,
       GS_H_GENERIC},
      {"BINOPK POW", {Word(OP_BINOPK, BOP_POW), KWord(2)}, 0, GS_H_GENERIC},
      {"BINOPL ADD s", {Word(OP_BINOPL, BOP_ADD, 3, kSwapped), 0}, 0, GS_H_BINOPL_ADD_S},
      {"BINOPL MOD s", {Word(OP_BINOPL, BOP_MOD, 1, kSwapped), 2}, 0, GS_H_BINOPL_MOD_S},
      {"BINOPL GE", {Word(OP_BINOPL, BOP_GE, 3)}, 0, GS_H_BINOPL_GE},
      {"BINOPL right local out of range", {Word(OP_BINOPL, BOP_GE, 4)}, 0, GS_H_GENERIC},
      {"BINOPL s, destination out of range", {Word(OP_BINOPL, BOP_ADD, 0, kSwapped), 4}, 0, GS_H_GENERIC},
      {"BINOPL TRUNC", {Word(OP_BINOPL, BOP_TRUNC, 0)}, 0, GS_H_GENERIC},
      {"LOCOPK ADD", {Word(OP_LOCOPK, BOP_ADD, 0), KWord(1)}, 0, GS_H_LOCOPK_ADD},
      {"LOCOPK MOD s", {Word(OP_LOCOPK, BOP_MOD, 0, kSwapped), KWord(-3), 3}, 0, GS_H_LOCOPK_MOD_S},
      {"LOCOPK GE", {Word(OP_LOCOPK, BOP_GE, 3), KWord(1)}, 0, GS_H_LOCOPK_GE},
      {"LOCOPK MOD by a whole constant", {Word(OP_LOCOPK, BOP_MOD, 3), KWord(7)}, 0, GS_H_LOCOPK_MODW},
      {"LOCOPK MOD s by a whole constant",
       {Word(OP_LOCOPK, BOP_MOD, 0, kSwapped), KWord(7), 3},
       0,
       GS_H_LOCOPK_MODW_S},
      {"LOCOPK MOD by a whole constant, chained",
       {Word(OP_LOCOPK, BOP_MOD, 3), KWord(7), Word(OP_BINOPK, BOP_MUL), KWord(3)},
       0,
       GS_H_LOCOPK_MODW_C},
      {"LOCOPK MOD by a fraction", {Word(OP_LOCOPK, BOP_MOD, 3), KWord(0.5f)}, 0, GS_H_LOCOPK_MOD},
      {"LOCOPK GE s, destination out of range",
       {Word(OP_LOCOPK, BOP_GE, 0, kSwapped), KWord(1), 4},
       0,
       GS_H_GENERIC},
      {"LOCOPK left local out of range", {Word(OP_LOCOPK, BOP_ADD, 4), KWord(1)}, 0, GS_H_GENERIC},
      {"LOCOPK AND", {Word(OP_LOCOPK, BOP_AND, 0), KWord(1)}, 0, GS_H_GENERIC},
      {"LOCOPL ADD", {Word(OP_LOCOPL, BOP_ADD, 0), gsSlotPair(1, 0)}, 0, GS_H_LOCOPL_ADD},
      {"LOCOPL MOD s", {Word(OP_LOCOPL, BOP_MOD, 0, kSwapped), gsSlotPair(1, 3)}, 0, GS_H_LOCOPL_MOD_S},
      {"LOCOPL GE, destination unused", {Word(OP_LOCOPL, BOP_GE, 0), gsSlotPair(1, 99)}, 0, GS_H_LOCOPL_GE},
      {"LOCOPL left local out of range", {Word(OP_LOCOPL, BOP_ADD, 4), gsSlotPair(1, 0)}, 0, GS_H_GENERIC},
      {"LOCOPL right local out of range", {Word(OP_LOCOPL, BOP_ADD, 0), gsSlotPair(4, 0)}, 0, GS_H_GENERIC},
      {"LOCOPL s, destination out of range",
       {Word(OP_LOCOPL, BOP_ADD, 0, kSwapped), gsSlotPair(1, 4)},
       0,
       GS_H_GENERIC},
      {"LOCOPL POW", {Word(OP_LOCOPL, BOP_POW, 0), gsSlotPair(1, 0)}, 0, GS_H_GENERIC},
      // Comparisons fused with the conditional jump after them.
      {"LOCOPK LT + JZ", {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JZ, 0, 0)}, 0, GS_H_LOCOPK_LT_JZ},
      {"LOCOPK LT + JNZ", {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JNZ, 0, 2)}, 0, GS_H_LOCOPK_LT_JNZ},
      {"LOCOPK LT + JZ out of range",
       {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JZ, 0, 3)},
       0,
       GS_H_LOCOPK_LT},
      {"LOCOPK LT s + JZ",
       {Word(OP_LOCOPK, BOP_LT, 0, kSwapped), KWord(5), 1, Word(OP_JZ, 0, 0)},
       0,
       GS_H_LOCOPK_LT_S},
      {"LOCOPK LT + JMP", {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JMP, 0, 0)}, 0, GS_H_LOCOPK_LT},
      {"LOCOPK ADD + JZ", {Word(OP_LOCOPK, BOP_ADD, 0), KWord(5), Word(OP_JZ, 0, 0)}, 0, GS_H_LOCOPK_ADD},
      {"LOCOPL GE + JNZ",
       {Word(OP_LOCOPL, BOP_GE, 0), gsSlotPair(1, 0), Word(OP_JNZ, 0, 0)},
       0,
       GS_H_LOCOPL_GE_JNZ},
      {"LOCOPL EQ + JZ",
       {Word(OP_LOCOPL, BOP_EQ, 2), gsSlotPair(3, 0), Word(OP_JZ, 0, 1)},
       0,
       GS_H_LOCOPL_EQ_JZ},
      {"LOCOPL GE s + JNZ",
       {Word(OP_LOCOPL, BOP_GE, 0, kSwapped), gsSlotPair(1, 2), Word(OP_JNZ, 0, 0)},
       0,
       GS_H_LOCOPL_GE_S},
      {"LOCOPL GE + JNZ out of range",
       {Word(OP_LOCOPL, BOP_GE, 0), gsSlotPair(1, 0), Word(OP_JNZ, 0, 9)},
       0,
       GS_H_LOCOPL_GE},
      // A local's step fused with the jump back.
      {"INCL + JMP", {Word(OP_INCL, 0, 3), Word(OP_JMP, 0, 0)}, 0, GS_H_INCL_JMP},
      {"INCL + JMP out of range", {Word(OP_INCL, 0, 3), Word(OP_JMP, 0, 2)}, 0, GS_H_INCL},
      {"INCL + JZ", {Word(OP_INCL, 0, 3), Word(OP_JZ, 0, 0)}, 0, GS_H_INCL},
      {"INCL slot out of range", {Word(OP_INCL, 0, 4), Word(OP_JMP, 0, 0)}, 0, GS_H_GENERIC},
      {"DECL + JMP", {Word(OP_DECL, 0, 1), Word(OP_JMP, 0, 0)}, 0, GS_H_DECL_JMP},
      {"DECL alone", {Word(OP_DECL, 0, 1)}, 0, GS_H_DECL},
      // Jumps.
      {"JMP to the last word", {Word(OP_PUSHK), KWord(0), Word(OP_JMP, 0, 2)}, 2, GS_H_JMP},
      {"JMP to the end", {Word(OP_PUSHK), KWord(0), Word(OP_JMP, 0, 3)}, 2, GS_H_GENERIC},
      {"JZ in range", {Word(OP_JZ, 0, 1), Word(OP_RET)}, 0, GS_H_JZ},
      {"JZ out of range", {Word(OP_JZ, 0, 2), Word(OP_RET)}, 0, GS_H_GENERIC},
      {"JNZ in range", {Word(OP_JNZ, 0, 0)}, 0, GS_H_JNZ},
      {"JNZ out of range", {Word(OP_JNZ, 0, 0xFFFF)}, 0, GS_H_GENERIC},
      // A result kept in a register for a following BINOPK ("chained").
      {"BINOP GE + BINOPK", {Word(OP_BINOP, BOP_GE), Word(OP_BINOPK, BOP_ADD), KWord(1)}, 0, GS_H_BINOP_GE_C},
      {"BINOPK ADD + BINOPK",
       {Word(OP_BINOPK, BOP_ADD), KWord(1), Word(OP_BINOPK, BOP_SUB), KWord(1)},
       0,
       GS_H_BINOPK_ADD_C},
      {"the last BINOPK of a chain takes its left operand in the register",
       {Word(OP_BINOPK, BOP_ADD), KWord(1), Word(OP_BINOPK, BOP_SUB), KWord(1)},
       2,
       GS_H_BINOPK_IN_SUB},
      {"a BINOPK in the middle of a chain",
       {Word(OP_LOCOPK, BOP_MOD, 0), KWord(7), Word(OP_BINOPK, BOP_MUL), KWord(3), Word(OP_BINOPK, BOP_ADD),
        KWord(1)},
       2,
       GS_H_BINOPK_IN_MUL_C},
      {"the end of a chain stored",
       {Word(OP_LOCOPL, BOP_ADD, 0), gsSlotPair(1, 0), Word(OP_BINOPK, BOP_MOD, 2, kSwapped), KWord(1000)},
       2,
       GS_H_BINOPK_IN_MODW_S},
      {"a chain's remainder by a fraction",
       {Word(OP_LOCOPL, BOP_ADD, 0), gsSlotPair(1, 0), Word(OP_BINOPK, BOP_MOD, 2, kSwapped), KWord(0.5f)},
       2,
       GS_H_BINOPK_IN_MOD_S},
      {"BINOP + BINOPL", {Word(OP_BINOP, BOP_MUL), Word(OP_BINOPL, BOP_ADD, 2)}, 0, GS_H_BINOP_MUL_C},
      {"BINOPL after BINOP", {Word(OP_BINOP, BOP_MUL), Word(OP_BINOPL, BOP_ADD, 2)}, 1, GS_H_BINOPL_IN_ADD},
      {"BINOPL s after LOCOPK",
       {Word(OP_LOCOPK, BOP_SUB, 0), KWord(1), Word(OP_BINOPL, BOP_DIV, 1, kSwapped), 3},
       2,
       GS_H_BINOPL_IN_DIV_S},
      {"BINOPL after BINOPL, chained on",
       {Word(OP_BINOPL, BOP_LT, 0), Word(OP_BINOPL, BOP_EQ, 1), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       1,
       GS_H_BINOPL_IN_EQ_C},
      {"BINOPL s, its destination out of range",
       {Word(OP_BINOP, BOP_MUL), Word(OP_BINOPL, BOP_ADD, 2, kSwapped), 4},
       0,
       GS_H_BINOP_MUL},
      {"BINOPL, its local out of range",
       {Word(OP_BINOP, BOP_MUL), Word(OP_BINOPL, BOP_ADD, 4)},
       0,
       GS_H_BINOP_MUL},
      // Words a run may reach otherwise take their operand from the stack.
      {"a jump target",
       {Word(OP_LOCOPK, BOP_ADD, 0), KWord(1), Word(OP_BINOPK, BOP_ADD), KWord(1), Word(OP_JMP, 0, 2)},
       2,
       GS_H_BINOPK_ADD},
      {"before a jump target",
       {Word(OP_LOCOPK, BOP_ADD, 0), KWord(1), Word(OP_BINOPK, BOP_ADD), KWord(1), Word(OP_JMP, 0, 2)},
       0,
       GS_H_LOCOPK_ADD},
      {"a jump target named by an extra word",
       {Word(OP_LOCOPK, BOP_ADD, 0), Word(OP_JZ, 0, 2), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       2,
       GS_H_BINOPK_ADD},
      {"after an extra word read as a call",
       {Word(OP_LOCOPK, BOP_ADD, 0), Word(OP_CALL), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       2,
       GS_H_BINOPK_ADD},
      {"after an extra word a run may start at",
       {Word(OP_JZ, 0, 2), Word(OP_LOCOPK, BOP_ADD, 0), KWord(0.0f), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       3,
       GS_H_BINOPK_ADD},
      {"after a push whose extra word may run as BINOP",
       {Word(OP_JZ, 0, 2), Word(OP_PUSHK), Word(OP_BINOP, BOP_ADD), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       3,
       GS_H_BINOPK_ADD},
      {"after an extra word no run starts at",
       {Word(OP_JZ, 0, 5), Word(OP_LOCOPK, BOP_ADD, 0), KWord(0.0f), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       3,
       GS_H_BINOPK_IN_ADD},
      {"after a word with s",
       {Word(OP_BINOP, BOP_ADD, 1, kSwapped), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       1,
       GS_H_BINOPK_ADD},
      {"after a bit operator",
       {Word(OP_BINOP, BOP_AND), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       1,
       GS_H_BINOPK_ADD},
      {"after a push", {Word(OP_PUSHL, 0, 1), Word(OP_BINOPK, BOP_ADD), KWord(1)}, 1, GS_H_BINOPK_ADD},
      {"BINOPL MOD + BINOPK s",
       {Word(OP_BINOPL, BOP_MOD, 0), Word(OP_BINOPK, BOP_ADD, 1, kSwapped), KWord(1)},
       0,
       GS_H_BINOPL_MOD_C},
      {"LOCOPK ADD + BINOPK",
       {Word(OP_LOCOPK, BOP_ADD, 0), KWord(1), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       0,
       GS_H_LOCOPK_ADD_C},
      {"LOCOPL LT + BINOPK",
       {Word(OP_LOCOPL, BOP_LT, 0), gsSlotPair(1, 0), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       0,
       GS_H_LOCOPL_LT_C},
      {"BINOP + BINOPK POW, which takes its operand from the stack",
       {Word(OP_BINOP, BOP_ADD), Word(OP_BINOPK, BOP_POW), KWord(2)},
       0,
       GS_H_BINOP_ADD},
      {"BINOP s + BINOPK",
       {Word(OP_BINOP, BOP_MOD, 3, kSwapped), Word(OP_BINOPK, BOP_ADD), KWord(1)},
       0,
       GS_H_BINOP_MOD_S},
      {"BINOP + BINOPK without its k",
       {Word(OP_BINOP, BOP_ADD), Word(OP_BINOPK, BOP_ADD)},
       0,
       GS_H_BINOP_ADD},
      // A loop's step whose jump back lands on a fused comparison.
      {"INCL + JMP to LOCOPK LT + JZ",
       {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JZ, 0, 5), Word(OP_INCL, 0, 0), Word(OP_JMP, 0, 0),
        Word(OP_RET)},
       3,
       GS_H_STEP_LOCOPK_LT_JZ},
      {"the step of another local",
       {Word(OP_LOCOPK, BOP_LT, 1), KWord(5), Word(OP_JZ, 0, 5), Word(OP_INCL, 0, 0), Word(OP_JMP, 0, 0),
        Word(OP_RET)},
       3,
       GS_H_STEP_LOCOPK_LT_JZ},
      {"DECL + JMP to LOCOPL GE + JNZ",
       {Word(OP_LOCOPL, BOP_GE, 0), gsSlotPair(1, 0), Word(OP_JNZ, 0, 5), Word(OP_DECL, 0, 0),
        Word(OP_JMP, 0, 0), Word(OP_RET)},
       3,
       GS_H_STEP_LOCOPL_GE_JNZ},
      {"JMP to a stored comparison",
       {Word(OP_LOCOPK, BOP_LT, 0, kSwapped), KWord(5), 1, Word(OP_JZ, 0, 6), Word(OP_INCL, 0, 0),
        Word(OP_JMP, 0, 0), Word(OP_RET)},
       4,
       GS_H_INCL_JMP},
      {"JMP to LOCOPK ADD",
       {Word(OP_LOCOPK, BOP_ADD, 0), KWord(5), Word(OP_JZ, 0, 5), Word(OP_INCL, 0, 0), Word(OP_JMP, 0, 0),
        Word(OP_RET)},
       3,
       GS_H_INCL_JMP},
      {"JMP to a comparison whose JZ leaves the code",
       {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JZ, 0, 6), Word(OP_INCL, 0, 0), Word(OP_JMP, 0, 0),
        Word(OP_RET)},
       3,
       GS_H_INCL_JMP},
      // Two pushed locals read or written as an element.
      {"PUSHL PUSHL GETIDX",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX)},
       0,
       GS_H_GETIDX_LL},
      {"PUSHL PUSHL SETIDX",
       {Word(OP_PUSHL, 0, 3), Word(OP_PUSHL, 0, 2), Word(OP_SETIDX)},
       0,
       GS_H_SETIDX_LL},
      {"the second push of PUSHL PUSHL GETIDX",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX)},
       1,
       GS_H_PUSHL},
      {"PUSHL PUSHL(out of range) GETIDX",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 4), Word(OP_GETIDX)},
       0,
       GS_H_PUSHL},
      {"PUSHL(out of range) PUSHL GETIDX",
       {Word(OP_PUSHL, 0, 4), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX)},
       0,
       GS_H_GENERIC},
      {"PUSHL PUSHL at the end", {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1)}, 0, GS_H_PUSHL},
      // An element read compared with a local, then a conditional jump.
      {"PUSHL PUSHL GETIDX BINOPL LT JZ",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_LT, 2),
        Word(OP_JZ, 0, 0)},
       0,
       GS_H_ELEMENT_LT_JZ},
      {"PUSHL PUSHL GETIDX BINOPL GE JNZ",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_GE, 3),
        Word(OP_JNZ, 0, 4)},
       0,
       GS_H_ELEMENT_GE_JNZ},
      {"an element added to a local, then JZ",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_ADD, 2),
        Word(OP_JZ, 0, 0)},
       0,
       GS_H_GETIDX_LL},
      {"an element compared and stored",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_LT, 2, kSwapped), 3,
        Word(OP_JZ, 0, 0)},
       0,
       GS_H_GETIDX_LL},
      {"an element compared with a local out of range",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_LT, 4),
        Word(OP_JZ, 0, 0)},
       0,
       GS_H_GETIDX_LL},
      {"an element compared, its JZ leaving the code",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_LT, 2),
        Word(OP_JZ, 0, 5)},
       0,
       GS_H_GETIDX_LL},
      {"an element compared at the end",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOPL, BOP_LT, 2)},
       0,
       GS_H_GETIDX_LL},
      {"an element as a number operator's right side",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOP, BOP_MUL)},
       0,
       GS_H_GETIDX_LL_OP},
      {"an element as a number operator's right side, the result chained",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOP, BOP_MUL),
        Word(OP_BINOPK, BOP_ADD), KWord(1)},
       0,
       GS_H_GETIDX_LL_OP_C},
      {"the BINOPK after an element's operation",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOP, BOP_MUL),
        Word(OP_BINOPK, BOP_ADD), KWord(1)},
       4,
       GS_H_BINOPK_IN_ADD},
      {"an element as an operator's right side, stored",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOP, BOP_ADD, 3, kSwapped)},
       0,
       GS_H_GETIDX_LL_OP},
      {"an element stored into a local out of range",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOP, BOP_ADD, 4, kSwapped)},
       0,
       GS_H_GETIDX_LL},
      {"an element as a bit operator's right side",
       {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_GETIDX), Word(OP_BINOP, BOP_AND)},
       0,
       GS_H_GETIDX_LL},
      // A constant element number, then a local or `this`, then a use.
      {"PUSHK PUSHL GETIDX",
       {Word(OP_PUSHK), KWord(1), Word(OP_PUSHL, 0, 3), Word(OP_GETIDX)},
       0,
       GS_H_GETIDX_KL},
      {"PUSHK PUSHL SETIDX",
       {Word(OP_PUSHK), KWord(1), Word(OP_PUSHL, 0, 3), Word(OP_SETIDX)},
       0,
       GS_H_SETIDX_KL},
      {"PUSHK PUSHL CALLM",
       {Word(OP_PUSHK), KWord(1), Word(OP_PUSHL, 0, 3), Word(OP_CALLM, 1, 2)},
       0,
       GS_H_CALLM_KL},
      {"PUSHK PUSHTHIS GETIDX",
       {Word(OP_PUSHK), KWord(0), Word(OP_PUSHTHIS), Word(OP_GETIDX)},
       0,
       GS_H_GETIDX_KT},
      {"PUSHK PUSHTHIS SETIDX",
       {Word(OP_PUSHK), KWord(0), Word(OP_PUSHTHIS), Word(OP_SETIDX)},
       0,
       GS_H_SETIDX_KT},
      {"PUSHK PUSHTHIS CALLM", {Word(OP_PUSHK), KWord(0), Word(OP_PUSHTHIS), Word(OP_CALLM)}, 0, GS_H_PUSHK},
      {"PUSHK PUSHL(out of range) GETIDX",
       {Word(OP_PUSHK), KWord(1), Word(OP_PUSHL, 0, 4), Word(OP_GETIDX)},
       0,
       GS_H_PUSHK},
      {"PUSHK PUSHL CALL", {Word(OP_PUSHK), KWord(1), Word(OP_PUSHL, 0, 0), Word(OP_CALL)}, 0, GS_H_PUSHK},
      {"PUSHK PUSHL at the end", {Word(OP_PUSHK), KWord(1), Word(OP_PUSHL, 0, 0)}, 0, GS_H_PUSHK},
      {"PUSHL PUSHL POPL", {Word(OP_PUSHL, 0, 0), Word(OP_PUSHL, 0, 1), Word(OP_POPL)}, 0, GS_H_PUSHL},
      // Local slot checks of the moves.
      {"PUSHL", {Word(OP_PUSHL, 0, 3)}, 0, GS_H_PUSHL},
      {"PUSHL out of range", {Word(OP_PUSHL, 0, 4)}, 0, GS_H_GENERIC},
      {"PUSHL without locals", {Word(OP_PUSHL, 0, 0)}, 0, GS_H_GENERIC, 0},
      {"PUSHL with a negative local count", {Word(OP_PUSHL, 0, 0)}, 0, GS_H_GENERIC, -3},
      {"POPL", {Word(OP_POPL, 0, 3)}, 0, GS_H_POPL},
      {"POPL out of range", {Word(OP_POPL, 0, 4)}, 0, GS_H_GENERIC},
      {"SETLK", {Word(OP_SETLK, 0, 3), KWord(1)}, 0, GS_H_SETLK},
      {"SETLK out of range", {Word(OP_SETLK, 0, 4), KWord(1)}, 0, GS_H_GENERIC},
      {"COPYL", {Word(OP_COPYL, 0, 0), 3}, 0, GS_H_COPYL},
      {"COPYL destination out of range", {Word(OP_COPYL, 0, 0), 4}, 0, GS_H_GENERIC},
      {"COPYL source out of range", {Word(OP_COPYL, 0, 4), 0}, 0, GS_H_GENERIC},
      // Words checked at run time only.
      {"PUSHK", {Word(OP_PUSHK), KWord(1)}, 0, GS_H_PUSHK},
      {"PUSHG of any index", {Word(OP_PUSHG, 0, 60000)}, 0, GS_H_PUSHG},
      {"GETIDX", {Word(OP_GETIDX)}, 0, GS_H_GETIDX},
      {"SETIDX", {Word(OP_SETIDX)}, 0, GS_H_SETIDX},
      {"RET", {Word(OP_RET, 1)}, 0, GS_H_RET},
      {"CALL", {Word(OP_CALL, 0, 0)}, 0, GS_H_CALL},
      {"PUSHG + CALL", {Word(OP_PUSHG, 0, 1), Word(OP_CALL, 1, 2)}, 0, GS_H_PUSHG_CALL},
      {"PUSHG + PUSHL", {Word(OP_PUSHG, 0, 1), Word(OP_PUSHL, 0, 0)}, 0, GS_H_PUSHG},
      {"POPG", {Word(OP_POPG, 0, 1)}, 0, GS_H_GENERIC},
      {"MKTAB", {Word(OP_MKTAB, 1, 0)}, 0, GS_H_GENERIC},
      {"opcode beyond the set", {Word(200)}, 0, GS_H_GENERIC},
      // Extra words decoded as instructions, as a jump into them would.
      {"k 0.0 is UNOP", {Word(OP_BINOPK, BOP_ADD), KWord(0.0f)}, 1, GS_H_GENERIC},
      {"k 1.0 is UNOP", {Word(OP_PUSHK), KWord(1.0f)}, 1, GS_H_GENERIC},
      {"k with PUSHL's bits", {Word(OP_PUSHK), Word(OP_PUSHL, 0, 1)}, 1, GS_H_PUSHL},
      {"a slot pair (1, 2) reads as INCL 2",
       {Word(OP_LOCOPL, BOP_ADD, 0), gsSlotPair(OP_INCL, 2)},
       1,
       GS_H_INCL},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(choose(c.code, c.locals, c.index), c.expected)
        << c.what << "\n"
        << gsDisassemble(c.code.data(), static_cast<int>(c.code.size()));
  }
}

TEST(DispatchChoice, GenericOnlyKeepsTheEnd) {
  const std::vector<uint32_t> code = {Word(OP_LOCOPK, BOP_LT, 0), KWord(5), Word(OP_JZ, 0, 0),
                                      Word(OP_PUSHL, 0, 1)};
  {
    GenericOnly guard(true);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(choose(code, 4, i), GS_H_GENERIC) << i;
    EXPECT_EQ(choose(code, 4, 4), GS_H_END);
  }
  EXPECT_FALSE(gsDispatchGenericOnly);
  EXPECT_EQ(choose(code, 4, 0), GS_H_LOCOPK_LT_JZ);
}

// ---- Differential runs ----------------------------------------------------------

constexpr int kMaxLocals = 8;
const char* const kStrings[] = {"s", "12.5", "", "helper"};

// Every number the generator writes: signed zeros, NaNs (one negative, one
// with a payload), infinities, values around 2^31 and 2^24, non-integers.
const float kNumbers[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          2.0f,
                          3.0f,
                          0.5f,
                          2.5f,
                          -7.9f,
                          65.0f,
                          1e9f,
                          -1e-45f,
                          3e38f,
                          16777215.0f,
                          16777216.0f,
                          2147483520.0f,
                          2147483648.0f,
                          -2147483648.0f,
                          -2147483904.0f,
                          4294967296.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN(),
                          gsWordFloat(0x7FC00123u),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
// Element numbers for a table of three: in range (some truncated into it),
// and out of range.
const float kIndexes[] = {0.0f, 1.0f, 2.0f, 2.9f, -0.0f, -0.5f};
const float kBadIndexes[] = {3.0f, -1.0f, 1e10f, std::numeric_limits<float>::quiet_NaN()};
const uint32_t kSlowOps[] = {BOP_AND, BOP_OR, BOP_XOR, BOP_SHR, BOP_SHL, BOP_TRUNC, BOP_POW};
const uint32_t kFastOps[] = {BOP_ADD, BOP_SUB, BOP_MUL, BOP_DIV, BOP_MOD, BOP_EQ,
                             BOP_NE,  BOP_LT,  BOP_LE,  BOP_GT,  BOP_GE};

struct Code {
  std::vector<uint32_t> words;
  int params = 0;
  int locals = 0;
};

// `main` runs; it may call `helper` (a global) with any number of
// arguments and results.
struct Program {
  Code main;
  Code helper;
  int stackCapacity = GS_STACK_CAPACITY;
  int frameCapacity = GS_FRAME_CAPACITY;  // small when the helper calls itself
  bool resumable = false;                 // resumed after pauses (see Generator::loop); no
                                          // table, so that a cell the run did not expect
                                          // never puts a table into itself
};

// Globals a program writes, the one holding the helper, the one main sets
// last, when it got to the end, and a host function that runs the helper in
// a run of its own (gsCall from within the machine).
struct Globals {
  std::vector<uint32_t> data;
  uint32_t helper = 0;
  uint32_t finished = 0;
  uint32_t nested = 0;
};

// Random programs whose every statement leaves the stack as it found it, so
// that most runs get to the end; loops are counted and jumps go forward, so
// every run ends. Now and then a word with a bad slot, a short stack, a
// full stack or a truncated tail makes the run pause instead, and a loop's
// counter or limit stops being a number.
class Generator {
 public:
  Generator(std::mt19937& rng, const Globals& globals) : rng_(rng), globals_(globals) {}

  Program make() {
    Program p;
    bad_ = pick(4) == 0;
    recursive_ = pick(4) == 0;
    resumable_ = pick(5) < 2;
    if (recursive_) p.frameCapacity = 2 + static_cast<int>(pick(8));
    p.helper = function(false);
    p.main = function(true);
    p.resumable = resumable_;
    if (pick(20) == 0) p.stackCapacity = p.main.locals + static_cast<int>(pick(3));
    return p;
  }

 private:
  uint32_t pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
  template <class T, size_t N>
  T any(const T (&values)[N]) {
    return values[pick(N)];
  }
  uint32_t any(const std::vector<uint32_t>& values) {
    return values[pick(static_cast<uint32_t>(values.size()))];
  }
  void emit(uint32_t word) { code_.push_back(word); }
  uint32_t here() const { return static_cast<uint32_t>(code_.size()); }
  void patch(uint32_t at) { code_[at] = gsWithB(code_[at], here()); }

  uint32_t number() { return KWord(any(kNumbers)); }
  uint32_t index() { return KWord(pick(24) ? any(kIndexes) : any(kBadIndexes)); }
  uint32_t text() { return Word(OP_PUSHS, 0, pick(std::size(kStrings))); }
  uint32_t slot() { return pick(static_cast<uint32_t>(locals_)); }
  uint32_t writable() {
    uint32_t s;
    do s = slot();
    while (protected_ & (1u << s));
    return s;
  }
  uint32_t guard(uint32_t s) { return protected_ |= 1u << s, s; }
  int freeSlots() const { return locals_ - __builtin_popcount(protected_); }
  uint32_t op() { return pick(8) ? any(kFastOps) : any(kSlowOps); }
  // A constant right operand of `op`: for `%` often a whole number the
  // handler table takes apart (gsIsSmallWhole).
  uint32_t operand(uint32_t op) {
    return op == BOP_MOD && pick(2) ? KWord(static_cast<float>(1 + pick(9))) : number();
  }
  uint32_t compare() { return BOP_EQ + pick(6); }
  uint32_t table() { return tableSlot_ >= 0 ? static_cast<uint32_t>(tableSlot_) : slot(); }
  // The container of an element: the table's local, or in the helper
  // often `this` (a table when main called it as the table's element).
  void pushContainer() {
    if (!main_ && pick(2))
      emit(Word(OP_PUSHTHIS));
    else
      emit(Word(OP_PUSHL, 0, table()));
  }

  // The main function (a table in a local, calls, the copy of its locals to
  // the globals at the end) or the helper (returns up to two locals).
  Code function(bool main) {
    Code c;
    code_.clear();
    main_ = main;
    selfCall_ = false;
    locals_ = 4 + static_cast<int>(pick(main ? kMaxLocals - 3 : 3));
    // Now and then a helper with more parameters than locals (the surplus
    // stays on its stack) or a broken negative count.
    const uint32_t slots = static_cast<uint32_t>(locals_);
    c.params = main || pick(4) ? static_cast<int>(pick(3)) : static_cast<int>(pick(slots + 4)) - 1;
    c.locals = locals_;
    protected_ = 0;
    tableSlot_ = main && !resumable_ && pick(4) ? static_cast<int>(pick(slots - c.params) + c.params) : -1;
    for (int s = std::max(c.params, 0); s < locals_; ++s) seed(static_cast<uint32_t>(s));
    if (tableSlot_ >= 0) guard(static_cast<uint32_t>(tableSlot_));
    block(0, main ? 4 + pick(16) : 1 + pick(6));
    if (!main) {
      const uint32_t results = pick(3);
      for (uint32_t r = 0; r < results; ++r) emit(Word(OP_PUSHL, 0, slot()));
      emit(Word(OP_RET, results));
    } else {
      for (int s = 0; s < locals_; ++s)
        emit(Word(OP_PUSHL, 0, static_cast<uint32_t>(s))),
            emit(Word(OP_POPG, 0, globals_.data[static_cast<size_t>(s)]));
      emit(Word(OP_PUSHK)), emit(KWord(1)), emit(Word(OP_POPG, 0, globals_.finished));
      if (pick(20) == 0)
        truncatedTail();
      else
        emit(Word(OP_RET));
    }
    c.words = code_;
    return c;
  }

  void seed(uint32_t slot) {
    if (static_cast<int>(slot) == tableSlot_) {
      emit(Word(OP_PUSHK)), emit(number());
      emit(text());
      // Now and then the helper as the last element, called as a method.
      if (pick(2))
        emit(Word(OP_PUSHG, 0, globals_.helper));
      else
        emit(Word(OP_PUSHK)), emit(number());
      emit(Word(OP_MKTAB, 1, 3));
      emit(Word(OP_POPL, 0, slot));
      return;
    }
    switch (pick(10)) {
      case 0:
        emit(text()), emit(Word(OP_POPL, 0, slot));
        break;
      case 1:
        break;  // stays zero
      default:
        emit(Word(OP_SETLK, 0, slot)), emit(number());
        break;
    }
  }

  // A left operand on the stack: mostly a local, sometimes a constant.
  void pushLeft() {
    switch (pick(8)) {
      case 0:
        emit(Word(OP_PUSHK)), emit(number());
        break;
      case 1:
        emit(text());
        break;
      default:
        emit(Word(OP_PUSHL, 0, slot()));
        break;
    }
  }
  // The result of a form without s, back into a local; now and then through
  // a chain of BINOPK and BINOPL first, the last of which may store it.
  void store(bool s) {
    if (s) return;
    for (uint32_t n = pick(4) ? 0 : 1 + pick(2); n > 0; --n) {
      const bool last = n == 1 && pick(2);
      if (pick(2)) {
        const uint32_t o = op();
        emit(Word(OP_BINOPK, o, last ? writable() : 0, last)), emit(operand(o));
      } else {
        emit(Word(OP_BINOPL, op(), slot(), last));
        if (last) emit(writable());
      }
      if (last) return;
    }
    emit(Word(OP_POPL, 0, writable()));
  }
  // An element number on the stack, as a constant or (fused with the
  // container's push) from a local.
  void pushIndex() {
    if (pick(2)) {
      emit(Word(OP_PUSHK)), emit(index());
    } else {
      const uint32_t i = writable();
      emit(Word(OP_SETLK, 0, i)), emit(index()), emit(Word(OP_PUSHL, 0, i));
    }
  }

  void block(int depth, uint32_t statements) {
    for (uint32_t i = 0; i < statements; ++i) statement(depth);
  }

  void statement(int depth) {
    const bool s = pick(2) == 0;
    switch (pick(depth < 2 ? 16 : 12)) {
      case 0: {
        const uint32_t o = op();
        emit(Word(OP_LOCOPK, o, slot(), s)), emit(operand(o));
        if (s) emit(writable());
        return store(s);
      }
      case 1:
        emit(Word(OP_LOCOPL, op(), slot(), s)), emit(gsSlotPair(slot(), s ? writable() : pick(0x10000)));
        return store(s);
      case 2: {
        pushLeft();
        const uint32_t o = op();
        emit(Word(OP_BINOPK, o, s ? writable() : 0, s)), emit(operand(o));
        return store(s);
      }
      case 3:
        pushLeft();
        emit(Word(OP_BINOPL, op(), slot(), s));
        if (s) emit(writable());
        return store(s);
      case 4:
        pushLeft();
        if (tableSlot_ >= 0 && pick(3) == 0) {
          // An element as the right operand, its number from a local.
          const uint32_t i = writable();
          emit(Word(OP_SETLK, 0, i)), emit(index());
          emit(Word(OP_PUSHL, 0, i)), emit(Word(OP_PUSHL, 0, table())), emit(Word(OP_GETIDX));
        } else if (pick(3)) {
          emit(Word(OP_PUSHL, 0, slot()));
        } else {
          emit(Word(OP_PUSHK)), emit(number());
        }
        emit(Word(OP_BINOP, op(), s ? writable() : 0, s));
        return store(s);
      case 5:
        switch (pick(5)) {
          case 0:
            emit(Word(OP_SETLK, 0, writable())), emit(number());
            return;
          case 1:
            emit(Word(OP_COPYL, 0, slot())), emit(writable());
            return;
          case 2:
            emit(Word(OP_PUSHG, 0, any(globals_.data))), emit(Word(OP_POPL, 0, writable()));
            return;
          case 3:
            emit(Word(OP_PUSHL, 0, slot())), emit(Word(OP_POPG, 0, any(globals_.data)));
            return;
          default:
            pushLeft(), emit(Word(OP_POPL, 0, writable()));
            return;
        }
      case 6:
        emit(Word(s ? OP_INCL : OP_DECL, 0, writable()));
        return;
      case 7:  // [i t] -> [t[i]]
        if (tableSlot_ < 0 && main_ && pick(12)) return statement(depth);
        pushIndex();
        pushContainer(), emit(Word(OP_GETIDX));
        return store(false);
      case 8:  // [v i t] -> []; never the table itself as v, which would leak
        if (tableSlot_ < 0 && main_ && pick(12)) return statement(depth);
        if (pick(2))
          emit(Word(OP_PUSHK)), emit(number());
        else
          emit(text());
        pushIndex();
        pushContainer(), emit(Word(OP_SETIDX));
        return;
      case 9:
        // The helper calls itself at most once, outside loops, so that the
        // frame limit ends the recursion soon.
        if (main_) return call();
        if (recursive_ && depth == 0 && !selfCall_) return selfCall_ = true, call();
        return statement(depth);
      case 10:
      case 11:
        if (bad_ && pick(6) == 0) return badStatement();
        return statement(depth);
      case 12:
      case 13:
        return conditional(depth);
      case 14:
        return loop(depth);
      default:
        return join(depth);
    }
  }

  // A jump into the second word of a fused sequence, with the value the
  // first word would have pushed:
  //   PUSHL c; JZ B; <push a value>; JMP L; B: <first word>; L: <the rest>
  void join(int depth) {
    const uint32_t form = pick(tableSlot_ >= 0 ? 3 : 2);
    const uint32_t i = writable();  // the element number of form 2
    if (form == 2) emit(Word(OP_SETLK, 0, i)), emit(index());
    emit(Word(OP_PUSHL, 0, slot()));
    const uint32_t toFirst = here();
    emit(Word(OP_JZ));
    if (form == 2)
      emit(Word(OP_PUSHK)), emit(index());
    else
      pushLeft();
    const uint32_t toRest = here();
    emit(Word(OP_JMP));
    patch(toFirst);
    switch (form) {
      case 0: {  // a comparison and its conditional jump
        condition();
        patch(toRest);
        const uint32_t skip = here();
        emit(Word(pick(2) ? OP_JZ : OP_JNZ));
        block(depth + 1, 1 + pick(2));
        return patch(skip);
      }
      case 1: {  // a result and the operation chained to it
        const uint32_t o = op();
        emit(Word(OP_LOCOPK, any(kFastOps), slot())), emit(number());
        patch(toRest);
        if (pick(2))
          emit(Word(OP_BINOPK, o)), emit(operand(o));
        else
          emit(Word(OP_BINOPL, o, slot()));
        return store(false);
      }
      default:  // the two pushes of an element read
        emit(Word(OP_PUSHL, 0, i));
        patch(toRest);
        emit(Word(OP_PUSHL, 0, table())), emit(Word(OP_GETIDX));
        return store(false);
    }
  }

  // [args callee] CALL: the helper mostly, else a name, the host function
  // or a value that is no function; or, in main, [args i t] CALLM of the
  // table's element. The results go to locals.
  void call() {
    const uint32_t args = pick(4);
    const uint32_t wanted = pick(3);
    for (uint32_t a = 0; a < args; ++a) pushLeft();
    if (tableSlot_ >= 0 && pick(2)) {
      // [args i t] CALLM: the table's element, the helper or no function.
      emit(Word(OP_PUSHK)), emit(index());
      emit(Word(OP_PUSHL, 0, table()));
      emit(Word(OP_CALLM, wanted, args));
      for (uint32_t r = 0; r < wanted; ++r) emit(Word(OP_POPL, 0, writable()));
      return;
    }
    switch (pick(8)) {
      case 0:
        emit(Word(OP_PUSHL, 0, slot()));
        break;
      case 1:
        emit(Word(OP_PUSHS, 0, 3));
        break;  // "helper"
      case 2:
        emit(Word(OP_PUSHG, 0, globals_.nested));
        break;
      default:
        emit(Word(OP_PUSHG, 0, globals_.helper));
        break;
    }
    emit(Word(OP_CALL, wanted, args));
    for (uint32_t r = 0; r < wanted; ++r) emit(Word(OP_POPL, 0, writable()));
  }

  // A plain truth test or a comparison the table fuses with the jump.
  void condition() {
    if (tableSlot_ >= 0 && pick(3) == 0) {
      // An element read from a local's number, compared with a local.
      const uint32_t i = writable();
      emit(Word(OP_SETLK, 0, i)), emit(index());
      emit(Word(OP_PUSHL, 0, i)), emit(Word(OP_PUSHL, 0, table())), emit(Word(OP_GETIDX));
      emit(Word(OP_BINOPL, compare(), slot()));
      return;
    }
    switch (pick(3)) {
      case 0:
        emit(Word(OP_PUSHL, 0, slot()));
        break;
      case 1:
        emit(Word(OP_LOCOPK, compare(), slot())), emit(number());
        break;
      default:
        emit(Word(OP_LOCOPL, compare(), slot())), emit(gsSlotPair(slot(), pick(0x10000)));
        break;
    }
  }

  void conditional(int depth) {
    condition();
    const uint32_t skip = here();
    emit(Word(pick(2) ? OP_JZ : OP_JNZ));
    block(depth + 1, 1 + pick(3));
    if (pick(2)) {
      const uint32_t over = here();
      emit(Word(OP_JMP));
      patch(skip);
      block(depth + 1, 1 + pick(3));
      patch(over);
    } else {
      patch(skip);
    }
  }

  // SETLK i 0; L: LOCOPK LT i n; JZ out; body; INCL i; JMP L; out:  and the
  // forms counting down, leaving with JNZ, running once, comparing with a
  // local limit, or testing a copy that lags one step behind the counter.
  // The body may turn the counter (the step then pauses) or, where that
  // ends the loop, the limit into a string.
  void loop(int depth) {
    if (freeSlots() < 4) return statement(2);
    // Counting up from 0 to n or down from n to 0: the test at the top, the
    // jump that leaves, and the limit: n or 0, plus an offset. The last two
    // stop only on the limit itself, so a step too many (a resumed run
    // whose test paused, and whose jump took another cell) never ends them.
    struct Test {
      uint32_t op;
      bool jnz;
      bool toN;
      float offset;
    };
    static const Test kUp[] = {{BOP_LT, false, true, 0}, {BOP_LE, false, true, -1}, {BOP_EQ, false, false, 0},
                               {BOP_GE, true, true, 0},  {BOP_GT, true, true, -1},  {BOP_NE, true, false, 0},
                               {BOP_NE, false, true, 0}, {BOP_EQ, true, true, 0}};
    static const Test kDown[] = {{BOP_GT, false, false, 0}, {BOP_GE, false, false, 1},
                                 {BOP_EQ, false, true, 0},  {BOP_LE, true, false, 0},
                                 {BOP_LT, true, false, 1},  {BOP_NE, true, true, 0},
                                 {BOP_NE, false, false, 0}, {BOP_EQ, true, false, 0}};
    const uint32_t saved = protected_;
    const uint32_t counter = guard(writable());
    const float n = static_cast<float>(pick(5));
    const bool up = pick(2) == 0;
    const uint32_t form = pick(resumable_ ? 6 : 8);
    const Test test = up ? kUp[form] : kDown[form];
    const float limit = (test.toN ? n : 0.0f) + test.offset;
    emit(Word(OP_SETLK, 0, counter)), emit(KWord(up ? 0.0f : n));
    int limitSlot = -1;
    int lagging = -1;
    if (pick(3) == 0) {
      limitSlot = static_cast<int>(guard(writable()));
      emit(Word(OP_SETLK, 0, static_cast<uint32_t>(limitSlot))), emit(KWord(limit));
    } else if (pick(3) == 0) {
      lagging = static_cast<int>(guard(writable()));
      emit(Word(OP_SETLK, 0, static_cast<uint32_t>(lagging))), emit(KWord(up ? 0.0f : n));
    }
    const uint32_t tested = lagging >= 0 ? static_cast<uint32_t>(lagging) : counter;
    const uint32_t top = here();
    if (limitSlot < 0)
      emit(Word(OP_LOCOPK, test.op, tested)), emit(KWord(limit));
    else
      emit(Word(OP_LOCOPL, test.op, tested)), emit(gsSlotPair(static_cast<uint32_t>(limitSlot), 0));
    const uint32_t exit = here();
    emit(Word(test.jnz ? OP_JNZ : OP_JZ));
    block(depth + 1, pick(3));
    if (pick(10) == 0) {
      // A number and a string are unequal and never ordered.
      const bool spoilLimit = limitSlot >= 0 && (test.op == BOP_NE) == test.jnz && pick(2);
      emit(text()), emit(Word(OP_POPL, 0, spoilLimit ? static_cast<uint32_t>(limitSlot) : counter));
    }
    block(depth + 1, pick(2));
    if (lagging >= 0) emit(Word(OP_COPYL, 0, counter)), emit(static_cast<uint32_t>(lagging));
    emit(Word(up ? OP_INCL : OP_DECL, 0, counter));
    emit(Word(OP_JMP, 0, top));
    patch(exit);
    protected_ = saved;
  }

  // Words that make the run pause: slots out of range, too few operands, a
  // jump out of the code.
  void badStatement() {
    const uint32_t out = static_cast<uint32_t>(locals_) + pick(3);
    switch (pick(9)) {
      case 0:
        emit(Word(OP_PUSHL, 0, out)), emit(Word(OP_POPL, 0, writable()));
        return;
      case 1:
        emit(Word(OP_SETLK, 0, out)), emit(number());
        return;
      case 2:
        emit(Word(OP_LOCOPK, any(kFastOps), slot(), kSwapped)), emit(number()), emit(out);
        return;
      case 3:
        emit(Word(OP_LOCOPL, compare(), slot())), emit(gsSlotPair(out, 0)), emit(Word(OP_JZ, 0, here() + 1));
        return;
      case 4:
        emit(Word(OP_INCL, 0, out));
        return;
      case 5:
        emit(Word(OP_PUSHL, 0, slot())), emit(Word(OP_BINOP, any(kFastOps))),
            emit(Word(OP_POPL, 0, writable()));
        return;
      case 6:
        emit(Word(OP_POPL, 0, writable()));
        return;
      case 7:
        emit(Word(OP_PUSHL, 0, table())), emit(Word(OP_GETIDX)), emit(Word(OP_POPL, 0, writable()));
        return;
      default:
        emit(Word(OP_JZ, 0, 60000));
        return;
    }
  }

  void truncatedTail() {
    switch (pick(5)) {
      case 0:
        emit(Word(OP_BINOPK, BOP_ADD));
        return;
      case 1:
        emit(Word(OP_LOCOPK, BOP_LT, 0, kSwapped)), emit(KWord(1));
        return;
      case 2:
        emit(Word(OP_LOCOPL, BOP_GE, 0));
        return;
      case 3:
        emit(Word(OP_SETLK, 0, 0));
        return;
      default:
        emit(Word(OP_PUSHK));
        return;
    }
  }

  std::mt19937& rng_;
  const Globals& globals_;
  std::vector<uint32_t> code_;
  bool main_ = false;
  bool recursive_ = false;
  bool resumable_ = false;  // no table, no loops that a step too many makes endless
  bool selfCall_ = false;
  int locals_ = 0;
  int tableSlot_ = -1;
  uint32_t protected_ = 0;  // slots no statement may write: loop counters, the table
  bool bad_ = false;
};

// A cell exactly: numbers by their bits (describe() rounds them), the
// elements of tables too.
std::string exact(const gsValue& v) {
  if (v.tag == GS_NUMBER) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "n%08x", gsFloatWord(v.number));
    return bits;
  }
  if (v.tag != GS_TABLE) return describe(v);
  std::string s = "[";
  for (int i = 0; i < v.table->count; ++i) s += (i ? "," : "") + exact(v.table->cells[i]);
  return s + "]";
}

std::string listing(const Program& p) {
  auto text = [](const char* name, const Code& c) {
    return std::string(name) + " (params " + std::to_string(c.params) + ", locals " +
           std::to_string(c.locals) + ")\n" + gsDisassemble(c.words.data(), static_cast<int>(c.words.size()));
  };
  return text("main", p.main) + text("helper", p.helper) + "stack " + std::to_string(p.stackCapacity) +
         ", frames " + std::to_string(p.frameCapacity) + "\n";
}

class DispatchFuzz : public ScriptRuntime {
 protected:
  void SetUp() override {
    ScriptRuntime::SetUp();
    defineNative("nested", nested);
    for (int i = 0; i < kMaxLocals; ++i) globals.data.push_back(as.global("g" + std::to_string(i)));
    globals.helper = as.global("helper");
    globals.finished = as.global("finished");
    globals.nested = static_cast<uint32_t>(gsFindGlobal(context, "nested"));
  }

  static void nested(gsContext* c) {
    if (c->top >= c->stack + c->stackCapacity) return;
    gsPushGlobal(c, gsFindGlobal(c, "helper"));
    gsCall(c);
  }

  gsFunction* build(const Code& c, const std::string& name) {
    for (uint32_t word : c.words) as.word(word);
    for (const char* text : kStrings) as.str(text);
    return as.build(name, c.params, c.locals);
  }

  // gsCall's work, except that a run that pauses is resumed (up to 16
  // times), so that where it paused and what it had on the stack then
  // shows in what it does next; the pauses are noted in `trail`.
  int runResuming(const gsFunction* main) {
    trail.clear();
    int status = gsCallValue(context, 0, 0);
    for (int resumes = 0; status == 0 && context->frameCount > 0 && resumes < 16; ++resumes) {
      status = gsExecute(context);
      const gsFunction* in = context->function;
      if (status != 0 || context->frameCount == 0 || !in || !in->code) continue;
      trail += std::string(in == main ? " main@" : " helper@") +
               std::to_string(context->position - in->code) + "/" +
               std::to_string(context->top - context->stack);
    }
    while (context->frameCount > 0) gsReturn(context, 0);
    while (context->top > context->stack) gsReleaseValue(&heap, --context->top);
    return status;
  }

  // What a run leaves: its status and the globals (emptied afterwards).
  struct Outcome {
    std::string text;
    bool finished = false;
  };

  // One run on fresh records, so that their tables are built under the
  // given mode.
  Outcome runOnce(const Program& p, bool genericOnly) {
    GenericOnly guard(genericOnly);
    const int strings = heap.stringCount;
    const int tables = heap.tableCount;
    gsFunction* helper = build(p.helper, "helper");
    gsFunction* f = build(p.main, "");
    context->stackCapacity = p.stackCapacity;
    context->frameCapacity = p.frameCapacity;
    *context->top++ = gsMakeFunction(f);
    Outcome outcome;
    outcome.text = "status " + std::to_string(p.resumable ? runResuming(f) : gsCall(context)) + ":";
    context->stackCapacity = GS_STACK_CAPACITY;
    context->frameCapacity = GS_FRAME_CAPACITY;
    EXPECT_EQ(context->top, context->stack);
    EXPECT_EQ(context->frameCount, 0);
    EXPECT_EQ(context->entryLevel, 0);
    // Generic-only must really have sent every word to one handler.
    if (genericOnly && f->dispatch) {
      for (int i = 0; i < f->codeCount; ++i) EXPECT_EQ(f->dispatch->entries[i], f->dispatch->entries[0]) << i;
    }
    if (p.resumable) outcome.text += trail;
    outcome.finished = gsIsTrue(heap.globals[globals.finished].value);
    heap.globals[globals.finished].value = gsZeroValue;
    for (uint32_t g : globals.data) {
      gsValue& v = heap.globals[g].value;
      outcome.text += " " + exact(v);
      gsReleaseValue(&heap, &v);
      v = gsZeroValue;
    }
    heap.globals[globals.helper].value = gsZeroValue;
    gsFreeFunction(&heap, f);
    gsFreeFunction(&heap, helper);
    EXPECT_EQ(heap.stringCount, strings);
    EXPECT_EQ(heap.tableCount, tables);
    return outcome;
  }

  Globals globals;
  std::string trail;
};

// Counts the handler chosen for every instruction start of the code.
void countChoices(const Code& c, std::array<int, GS_HANDLER_COUNT>& chosen) {
  gsFunction record{};
  record.code = const_cast<uint32_t*>(c.words.data());
  record.codeCount = static_cast<int>(c.words.size());
  record.locals = c.locals;
  for (int i = 0; i < record.codeCount; i += 1 + gsExtraWords(c.words[static_cast<size_t>(i)]))
    ++chosen[gsChooseHandler(&record, i)];
  ++chosen[gsChooseHandler(&record, record.codeCount)];
}

TEST_F(DispatchFuzz, SpecialisedHandlersMatchTheGenericPath) {
  const char* seedText = std::getenv("GS_FUZZ_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261214u;
  std::mt19937 rng(seed);
  Generator generator(rng, globals);
  std::array<int, GS_HANDLER_COUNT> chosen{};
  // Enough programs to reach every handler in every build (checked below).
  const int iterations = fuzzIterations(3000, 1000);
  int programs = 0;
  int finished = 0;
  for (; programs < iterations; ++programs) {
    const Program p = generator.make();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", program " + std::to_string(programs) + "\n" +
                 listing(p));
    countChoices(p.main, chosen);
    countChoices(p.helper, chosen);
    const Outcome fast = runOnce(p, false);
    const Outcome generic = runOnce(p, true);
    ASSERT_EQ(fast.text, generic.text);
    ASSERT_EQ(fast.finished, generic.finished);
    if (HasFailure()) break;
    finished += fast.finished;
  }
  if (HasFailure()) return;  // the first mismatch or leak says it all
  // Most programs get to the end; the rest pause on purpose.
  EXPECT_GT(finished, programs * 2 / 5);
  std::printf("%d programs, %d ran to the end\n", programs, finished);
  // The generator reaches every handler the table has.
  for (int h = 0; h < GS_HANDLER_COUNT; ++h)
    EXPECT_GT(chosen[static_cast<size_t>(h)], 0) << "gsHandler " << h;
}

// A host function registered over a script function while that waits for
// a call to return: the return ends the run, with the table as without.
TEST_F(DispatchFuzz, ReturnToACallerMadeNative) {
  std::vector<std::string> results;
  for (bool genericOnly : {false, true}) {
    GenericOnly guard(genericOnly);
    defineNative("hook", [](gsContext* c) { gsRegisterFunction(c, "main", [](gsContext*) {}); });
    as.pushG("hook").call(0, 0).ret(0);
    as.build("helper", 0, 0);
    as.pushG("helper").call(0, 0).pushK(7).popG("result").ret(0);
    run(as.build("main", 0, 0));
    gsValue& result = heap.globals[as.global("result")].value;
    results.push_back(describe(result));
    result = gsZeroValue;
  }
  EXPECT_EQ(results[0], "0");
  EXPECT_EQ(results[1], "0");
}

// A run that goes on at a word that takes its left operand in a register
// (as after a pause right behind the word before it, whose result the
// generic path left on the stack) takes the operand from the stack.
TEST_F(DispatchFuzz, ARunGoingOnAtAChainedWordTakesItsOperandFromTheStack) {
  for (bool genericOnly : {false, true}) {
    SCOPED_TRACE(genericOnly ? "generic only" : "with the table");
    GenericOnly guard(genericOnly);
    // 0: LOCOPK ADD l0 1; 2: BINOPK MUL 3; 4: POPL l1; PUSHL l1; POPG result; RET
    as.op(OP_LOCOPK, BOP_ADD, 0).k(1).op(OP_BINOPK, BOP_MUL).k(3).popL(1).pushL(1).popG("result").ret(0);
    gsFunction* f = as.build("main", 0, 2);
    EXPECT_EQ(gsChooseHandler(f, 2), genericOnly ? GS_H_GENERIC : GS_H_BINOPK_IN_MUL);
    ASSERT_EQ(gsEnterFunction(context, 0, gsZeroValue, f, 0), 0);
    *context->top++ = gsMakeNumber(5);
    context->position = f->code + 2;
    EXPECT_EQ(gsExecute(context), 0);
    EXPECT_EQ(context->frameCount, 0);
    EXPECT_EQ(context->top, context->stack);
    gsValue& result = heap.globals[as.global("result")].value;
    EXPECT_EQ(describe(result), "15");
    result = gsZeroValue;
  }
}

// A method called as `t[1](2)` (PUSHK PUSHL CALLM) that reads and writes
// `this[0]` (PUSHK PUSHTHIS GETIDX, SETIDX), twice: the same results as
// the generic path, and the table holds only the global's reference after
// the run (the call's `this` took one of its own and gave it back).
TEST_F(DispatchFuzz, MethodOfAConstantElementKeepsItsTable) {
  std::vector<std::string> results;
  for (bool genericOnly : {false, true}) {
    GenericOnly guard(genericOnly);
    as.pushK(0).op(OP_PUSHTHIS).op(OP_GETIDX).pushL(0).binop(BOP_ADD);
    as.pushK(0).op(OP_PUSHTHIS).op(OP_SETIDX);
    as.pushK(0).op(OP_PUSHTHIS).op(OP_GETIDX).ret(1);
    as.build("method", 1, 1);
    as.pushK(5).pushG("method").op(OP_MKTAB, 1, 2).popL(0);
    for (int i = 0; i < 2; ++i) as.pushK(2).pushK(1).pushL(0).op(OP_CALLM, 1, 1).popL(1);
    as.pushL(0).popG("table").pushL(1).popG("result").ret(0);
    const int tables = heap.tableCount;
    *context->top++ = gsMakeFunction(as.build("main", 0, 2));
    EXPECT_EQ(gsCall(context), 0);
    EXPECT_EQ(context->top, context->stack);
    gsValue& table = heap.globals[as.global("table")].value;
    gsValue& result = heap.globals[as.global("result")].value;
    ASSERT_EQ(table.tag, GS_TABLE);
    results.push_back(describe(result) + " " + describe(table.table->cells[0]) + " refs " +
                      std::to_string(table.table->refcount));
    gsReleaseValue(&heap, &table);
    table = gsZeroValue;
    result = gsZeroValue;
    EXPECT_EQ(heap.tableCount, tables);
  }
  EXPECT_EQ(results[0], "9 9 refs 1");
  EXPECT_EQ(results[1], "9 9 refs 1");
}

}  // namespace
