// The machine's handler table of a function.
//
// For every word of a function's code the table names the handler that runs
// an instruction starting at that word (any word can be a jump target, so
// every word gets one), plus one entry past the end for running off the
// code. A handler is chosen once, from the word, its operands and the words
// after it, and is specialised for what it may assume:
//   - the operator and the store flag of the arithmetic forms are fixed;
//   - its local slots, constant indexes, jump targets and extra words are
//     known to be valid, so it checks only the stack and the operand tags;
//   - a number comparison followed by a conditional jump, a local's step
//     followed by the jump back, and the push of two locals followed by an
//     element read or write (GETIDX_LL, SETIDX_LL: `t[i]`; GETIDX_LL_OP
//     when a number operator takes the element next: `s + t[i]`), the push of a
//     constant and of a local or `this` followed by an element read, write
//     or call (GETIDX_KL, GETIDX_KT, SETIDX_KL, SETIDX_KT, CALLM_KL:
//     `t[2]`, `this[0]`, `t[2](...)`), and the push of a global followed by
//     a call (PUSHG_CALL: `f(...)`) run as one handler; a step whose jump
//     back lands on such a comparison (a `for` loop's step and condition:
//     STEP_LOCOPK_..., STEP_LOCOPL_...) runs all four words, and an element
//     read compared with a local and followed by a conditional jump (a
//     sort's `while (t[i] < p)`: ELEMENT_...) all five.
//   - a number result that an OP_BINOPK or OP_BINOPL takes next (`(s + t
//     + 1) % 1000`) passes to it in a register, never through the stack:
//     the producer's _C handler (or GETIDX_LL_OP_C) hands it over, and the
//     next word's _IN handler takes it. Such a word is reached only from
//     the one instruction before it: never a jump target nor the word after
//     a call (as any word of the code read as an instruction would have
//     it), nor the end of any other instruction. The generic path, which
//     leaves its results on the stack, runs a following OP_BINOPK or
//     OP_BINOPL itself, and so does a run that starts or goes on at one.
// Two handlers serve two opcodes each: PUSHG also pushes `this`, and CALL
// also calls a table's element (CALLM, `t[i](...)`); either tells them
// apart by the opcode.
// Whenever its assumptions about the values fail, a specialised handler
// hands the instruction, untouched, to GENERIC, which decodes and checks
// everything as a plain switch would; every word that fits no special
// handler goes there directly. The table therefore never changes what a
// program does, only how fast it does it.
//
// The table belongs to its function record (gsFunction::dispatch) and is
// built at the first run; it records the code it was built for and is built
// again when the code, its length, the locals, the strings or the
// parameters change.
#pragma once

#include <cstdint>

#include "gsHeap.h"

// Number operators the arithmetic handlers compute inline, in the order of
// their handlers; every other operator takes the generic path.
// clang-format off
#define GS_FAST_OPS(X, form) \
  X(form, ADD) X(form, SUB) X(form, MUL) X(form, DIV) X(form, MOD) \
  X(form, EQ) X(form, NE) X(form, LT) X(form, LE) X(form, GT) X(form, GE)
#define GS_COMPARE_OPS(X, form) X(form, EQ) X(form, NE) X(form, LT) X(form, LE) X(form, GT) X(form, GE)

#define GS_SIMPLE_HANDLERS(X) \
  X(GENERIC) X(END) X(INCL) X(DECL) X(INCL_JMP) X(DECL_JMP) X(PUSHL) X(POPL) X(PUSHK) \
  X(PUSHG) X(GETIDX) X(SETIDX) X(JMP) X(JZ) X(JNZ) X(SETLK) X(COPYL) X(CALL) X(RET) \
  X(GETIDX_LL) X(GETIDX_LL_OP) X(GETIDX_LL_OP_C) X(SETIDX_LL) X(GETIDX_KL) X(GETIDX_KT) X(SETIDX_KL) \
  X(SETIDX_KT) X(CALLM_KL) X(PUSHG_CALL)

// Every handler in table order: SIMPLE(name); ARITH(form, op) stands for
// three handlers: the result pushed, stored (the store flag), and handed in
// a register to the next word's handler (_C, "chained"), an _IN form of
// OP_BINOPK or OP_BINOPL that takes its left operand from there;
// BRANCH(form, op) for the comparison fused with JZ, then with JNZ. The
// MODW forms are `%` by a constant whole number in [1, 2^20), whose checks
// the table made (gsIsSmallWhole).
#define GS_HANDLERS(SIMPLE, ARITH, BRANCH) \
  GS_SIMPLE_HANDLERS(SIMPLE) \
  GS_FAST_OPS(ARITH, BINOP) GS_FAST_OPS(ARITH, BINOPK) GS_FAST_OPS(ARITH, BINOPL) \
  GS_FAST_OPS(ARITH, LOCOPK) GS_FAST_OPS(ARITH, LOCOPL) \
  GS_FAST_OPS(ARITH, BINOPK_IN) GS_FAST_OPS(ARITH, BINOPL_IN) \
  GS_COMPARE_OPS(BRANCH, LOCOPK) GS_COMPARE_OPS(BRANCH, LOCOPL) \
  GS_COMPARE_OPS(BRANCH, STEP_LOCOPK) GS_COMPARE_OPS(BRANCH, STEP_LOCOPL) \
  GS_COMPARE_OPS(BRANCH, ELEMENT) \
  ARITH(BINOPK, MODW) ARITH(LOCOPK, MODW) ARITH(BINOPK_IN, MODW)

#define GS_HANDLER_ENUM_SIMPLE(name) GS_H_##name,
#define GS_HANDLER_ENUM_ARITH(form, op) GS_H_##form##_##op, GS_H_##form##_##op##_S, GS_H_##form##_##op##_C,
#define GS_HANDLER_ENUM_BRANCH(form, op) GS_H_##form##_##op##_JZ, GS_H_##form##_##op##_JNZ,
enum gsHandler : int32_t {
  GS_HANDLERS(GS_HANDLER_ENUM_SIMPLE, GS_HANDLER_ENUM_ARITH, GS_HANDLER_ENUM_BRANCH)
  GS_HANDLER_COUNT
};
// clang-format on
#undef GS_HANDLER_ENUM_SIMPLE
#undef GS_HANDLER_ENUM_ARITH
#undef GS_HANDLER_ENUM_BRANCH

struct gsDispatch {
  const uint32_t* code;  // the code it was built for, with the counts below
  int32_t codeCount;
  int32_t locals;
  int32_t stringCount;
  int32_t params;
  int32_t paramCells;  // parameters a call keeps (never negative)
  int32_t frameCells;  // cells a call needs from its frame base: the
                       // locals, never fewer than paramCells
  int32_t entries[1];  // codeCount + 1 handler offsets (see gsDispatchFor)
};

// The handler chosen for the instruction starting at word `index` (0 <=
// index <= codeCount; codeCount gives END).
gsHandler gsChooseHandler(const gsFunction* function, int index);

// For tests that compare the specialised handlers with the generic path:
// while set, tables built from then on send every word to GENERIC (tables
// already built keep their handlers).
extern bool gsDispatchGenericOnly;

// Builds (again) the function's table, each entry holding
// offsets[handler]. Null when memory runs out.
const gsDispatch* gsBuildDispatch(gsFunction* function, const int32_t* offsets);

// The function's table: the one it has when that is still current, else a
// new one. Null when memory runs out.
[[gnu::always_inline]] inline const gsDispatch* gsDispatchFor(gsFunction* function, const int32_t* offsets) {
  const gsDispatch* d = function->dispatch;
  if (d && d->code == function->code && d->codeCount == function->codeCount &&
      d->locals == function->locals && d->stringCount == function->stringCount &&
      d->params == function->params)
    return d;
  return gsBuildDispatch(function, offsets);
}
