// The machine's number fast paths and its specialised handlers (the
// handler table's side is gsDispatch.h). Internal to the script language;
// included by the loop only.
#pragma once

#include <cstdint>

#include "gsMachineCells.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

namespace gsmachine {

// No operator of the language: `%` by a constant for which gsIsSmallWhole
// holds (the handler table's _MODW handlers), in numberOp's operator place.
constexpr uint32_t BOP_MODW = GS_BINARY_OP_COUNT;

// The operators of most number arithmetic, computed without a handler call,
// with the operator tables' results to the bit (NaN included). False for the
// other operators, which take the tables.
[[gnu::always_inline]] inline bool numberOp(uint32_t op, float x, float y, float* result) {
  switch (op) {
    case BOP_ADD:
      *result = gsNumberArith<BOP_ADD>(x, y);
      return true;
    case BOP_SUB:
      *result = gsNumberArith<BOP_SUB>(x, y);
      return true;
    case BOP_MUL:
      *result = gsNumberArith<BOP_MUL>(x, y);
      return true;
    case BOP_DIV:
      *result = gsNumberArith<BOP_DIV>(x, y);
      return true;
    case BOP_MOD:
      *result = gsNumberMod(x, y);
      return true;
    case BOP_MODW:
      *result = gsNumberModByWhole(x, y);
      return true;
    case BOP_EQ:
      *result = x == y;
      return true;
    case BOP_NE:
      *result = x != y;
      return true;
    case BOP_LT:
      *result = x < y;
      return true;
    case BOP_LE:
      *result = x <= y;
      return true;
    case BOP_GT:
      *result = x > y;
      return true;
    case BOP_GE:
      *result = x >= y;
      return true;
    default:
      return false;
  }
}

[[gnu::always_inline]] inline bool numberFastPath(uint32_t op, gsValue* left, float y) {
  float r;
  if (!numberOp(op, left->number, y, &r)) return false;
  *left = gsMakeNumber(r);
  return true;
}

// *left = *left op *right, in place; right's reference is consumed. False
// when the operator could not produce its result (the run pauses).
[[gnu::always_inline]] inline bool operate(gsContext* context, uint32_t op, gsValue* left, gsValue* right) {
  if ((left->tag | right->tag) == GS_NUMBER && numberFastPath(op, left, right->number)) return true;
  gsApplyBinary(context, op, left, right);
  return !context->fault;
}

// ---- Specialised handlers ------------------------------------------------------------
// Each runs the instruction at `pc` whose fields, extra words and jump
// targets the dispatch table has already checked (gsDispatch.h), moves `pc`
// past it and returns true; it returns false, having changed nothing, when
// the stack or the operand tags are not what its fast path needs, and the
// generic path then runs the instruction.

template <uint32_t Op>
[[gnu::always_inline]] inline float numberResult(float x, float y) {
  float r = 0.0f;
  numberOp(Op, x, y, &r);
  return r;
}

// A number into a local: the old value is released when it was counted.
// Over a number only the float is written (its high payload bits are zero
// already): a float store that the next float load of the local can take
// straight from the store buffer.
[[gnu::always_inline]] inline void storeNumber(gsState* heap, gsValue* slot, float r) {
  if (slot->tag == GS_NUMBER) {
    slot->number = r;
  } else if (!gsIsCounted(slot->tag)) {
    slot->payload = gsMakeNumber(r).payload;
    slot->tag = GS_NUMBER;
  } else {
    store(heap, slot, gsMakeNumber(r));
  }
}

// A number into a free cell above the top.
[[gnu::always_inline]] inline void pushNumber(gsValue*& top, float r) {
  top->payload = gsMakeNumber(r).payload;
  top->tag = GS_NUMBER;
  ++top;
}

// Whether the word may have an _IN handler, which takes its left operand
// from the register a _C handler hands it in: a run that gets there any
// other way (the generic path, which leaves its results on the stack; a run
// that starts or goes on there) runs it on the generic path instead.
constexpr bool mayTakeChained(uint32_t word) {
  return gsWordOp(word) == OP_BINOPK || gsWordOp(word) == OP_BINOPL;
}

// Where an arithmetic handler's result goes (see gsDispatch.h).
enum ResultMode { kPush, kStore, kChain };

// Delivers the number result `r` of an arithmetic instruction of `width`
// words whose operands are popped already: into the local `slot()` names
// (kStore; read before `pc` moves), pushed (kPush), or into `chained`
// (kChain), from which the handler of the next word, an _IN one, takes it
// as its left operand instead of from the stack.
template <ResultMode Mode, typename Slot>
[[gnu::always_inline]] inline void deliver(gsState* heap, const uint32_t*& pc, gsValue*& top, float& chained,
                                           float r, int width, Slot slot) {
  if constexpr (Mode == kStore) storeNumber(heap, slot(), r);
  pc += width;
  if constexpr (Mode == kChain) {
    chained = r;
  } else if constexpr (Mode == kPush) {
    pushNumber(top, r);
  }
}

template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastBinop(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                             gsValue* temps, gsValue* base, float& chained) {
  if (top - temps < 2 || (top[-2].tag | top[-1].tag) != GS_NUMBER) return false;
  const float r = numberResult<Op>(top[-2].number, top[-1].number);
  top -= 2;
  deliver<Mode>(heap, pc, top, chained, r, 1, [&] { return base + gsWordB(*pc); });
  return true;
}

template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastBinopK(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                              gsValue* temps, gsValue* base, float& chained) {
  if (top <= temps || top[-1].tag != GS_NUMBER) return false;
  const float r = numberResult<Op>(top[-1].number, gsWordFloat(pc[1]));
  --top;
  deliver<Mode>(heap, pc, top, chained, r, 2, [&] { return base + gsWordB(*pc); });
  return true;
}

template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastBinopL(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                              gsValue* temps, gsValue* base, float& chained) {
  const gsValue& right = base[gsWordB(*pc)];
  if (top <= temps || (top[-1].tag | right.tag) != GS_NUMBER) return false;
  const float r = numberResult<Op>(top[-1].number, right.number);
  --top;
  deliver<Mode>(heap, pc, top, chained, r, Mode == kStore ? 2 : 1, [&] { return base + pc[1]; });
  return true;
}

template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastLocopK(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                              gsValue* limit, gsValue* base, float& chained) {
  const gsValue& left = base[gsWordB(*pc)];
  if (top >= limit || left.tag != GS_NUMBER) return false;
  const float r = numberResult<Op>(left.number, gsWordFloat(pc[1]));
  deliver<Mode>(heap, pc, top, chained, r, Mode == kStore ? 3 : 2, [&] { return base + pc[2]; });
  return true;
}

template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastLocopL(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                              gsValue* limit, gsValue* base, float& chained) {
  const gsValue& left = base[gsWordB(*pc)];
  const gsValue& right = base[pc[1] & 0xFFFFu];
  if (top >= limit || (left.tag | right.tag) != GS_NUMBER) return false;
  const float r = numberResult<Op>(left.number, right.number);
  deliver<Mode>(heap, pc, top, chained, r, 2, [&] { return base + (pc[1] >> 16); });
  return true;
}

// The _IN forms: an OP_BINOPK or OP_BINOPL whose left operand, the number
// the instruction before it left, comes in `chained` (the stack had room
// for it there, and still has).
template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastBinopKIn(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                                gsValue* base, float& chained) {
  const float r = numberResult<Op>(chained, gsWordFloat(pc[1]));
  deliver<Mode>(heap, pc, top, chained, r, 2, [&] { return base + gsWordB(*pc); });
  return true;
}

// False when the local is no number, with the left operand pushed, where
// the generic path takes it.
template <uint32_t Op, ResultMode Mode>
[[gnu::always_inline]] inline bool fastBinopLIn(gsState* heap, const uint32_t*& pc, gsValue*& top,
                                                gsValue* base, float& chained) {
  const gsValue& right = base[gsWordB(*pc)];
  if (right.tag != GS_NUMBER) {
    pushNumber(top, chained);
    return false;
  }
  const float r = numberResult<Op>(chained, right.number);
  deliver<Mode>(heap, pc, top, chained, r, Mode == kStore ? 2 : 1, [&] { return base + pc[1]; });
  return true;
}

// The step of OP_INCL or OP_DECL `word` on its local, which must hold a
// number (false otherwise, nothing changed); *stepped is the new value.
[[gnu::always_inline]] inline bool stepLocal(uint32_t word, gsValue* base, float* stepped) {
  gsValue& local = base[gsWordB(word)];
  if (local.tag != GS_NUMBER) return false;
  *stepped = gsCanonicalNan(local.number + (gsWordOp(word) == OP_INCL ? 1.0f : -1.0f));
  local.number = *stepped;
  return true;
}

// A comparison whose result the conditional jump after it pops at once: the
// cell never reaches the stack. `pc[skip]` is the jump.
template <uint32_t Op, bool Jnz>
[[gnu::always_inline]] inline void branchOn(const uint32_t*& pc, const uint32_t* code, float x, float y) {
  const bool taken = (numberResult<Op>(x, y) != 0.0f) == Jnz;
  pc = taken ? code + gsWordB(pc[2]) : pc + 3;
}

template <uint32_t Op, bool Jnz>
[[gnu::always_inline]] inline bool fastLocopKBranch(const uint32_t*& pc, const uint32_t* code, gsValue* top,
                                                    gsValue* limit, gsValue* base) {
  const gsValue& left = base[gsWordB(*pc)];
  if (top >= limit || left.tag != GS_NUMBER) return false;
  branchOn<Op, Jnz>(pc, code, left.number, gsWordFloat(pc[1]));
  return true;
}

template <uint32_t Op, bool Jnz>
[[gnu::always_inline]] inline bool fastLocopLBranch(const uint32_t*& pc, const uint32_t* code, gsValue* top,
                                                    gsValue* limit, gsValue* base) {
  const gsValue& left = base[gsWordB(*pc)];
  const gsValue& right = base[pc[1] & 0xFFFFu];
  if (top >= limit || (left.tag | right.tag) != GS_NUMBER) return false;
  branchOn<Op, Jnz>(pc, code, left.number, right.number);
  return true;
}

// PUSHL i; PUSHL t; GETIDX; BINOPL op r; JZ or JNZ: `t[i] op r` decides
// the jump, and neither the element nor the comparison's cell reaches the
// stack (for which the two pushes need room all the same).
template <uint32_t Op, bool Jnz>
[[gnu::always_inline]] inline bool fastElementBranch(const uint32_t*& pc, const uint32_t* code, gsValue* top,
                                                     gsValue* limit, gsValue* base) {
  const gsValue& index = base[gsWordB(pc[0])];
  const gsTable* table = tableElement(base[gsWordB(pc[1])], index);
  if (limit - top < 2 || !table) return false;
  const gsValue& element = table->cells[gsTruncInt(index.number)];
  const gsValue& right = base[gsWordB(pc[3])];
  if ((element.tag | right.tag) != GS_NUMBER) return false;
  const bool taken = (numberResult<Op>(element.number, right.number) != 0.0f) == Jnz;
  pc = taken ? code + gsWordB(pc[4]) : pc + 5;
  return true;
}

// PUSHL index; PUSHL container; GETIDX; BINOP: the element is the right
// operand of a number operator at once (`s + t[i]`); the left operand is
// popped and the result, in *r, is the handler's to deliver.
[[gnu::always_inline]] inline bool fastElementOperation(const uint32_t*& pc, gsValue*& top, gsValue* temps,
                                                        gsValue* limit, gsValue* base, float* r) {
  const gsValue& index = base[gsWordB(pc[0])];
  const gsTable* table = tableElement(base[gsWordB(pc[1])], index);
  if (limit - top < 2 || top <= temps || !table) return false;
  const gsValue& element = table->cells[gsTruncInt(index.number)];
  if ((top[-1].tag | element.tag) != GS_NUMBER ||
      !numberOp(gsWordA(pc[3]), top[-1].number, element.number, r))
    return false;
  --top;
  pc += 4;
  return true;
}

// A loop's step, then its jump back to a fused comparison (FromLocals: the
// OP_LOCOPL form), which runs here too when its operands suit and is
// dispatched as usual otherwise.
template <uint32_t Op, bool Jnz, bool FromLocals>
[[gnu::always_inline]] inline bool fastStepBranch(const uint32_t*& pc, const uint32_t* code, gsValue* top,
                                                  gsValue* limit, gsValue* base) {
  const uint32_t word = *pc;
  float stepped;
  if (!stepLocal(word, base, &stepped)) return false;
  pc = code + gsWordB(pc[1]);
  // Usually the condition tests the stepped local against a constant: the
  // value is at hand, no need to read it back.
  if (!FromLocals && gsWordB(*pc) == gsWordB(word) && top < limit) {
    branchOn<Op, Jnz>(pc, code, stepped, gsWordFloat(pc[1]));
    return true;
  }
  if (FromLocals) {
    fastLocopLBranch<Op, Jnz>(pc, code, top, limit, base);
  } else {
    fastLocopKBranch<Op, Jnz>(pc, code, top, limit, base);
  }
  return true;
}

}  // namespace gsmachine
