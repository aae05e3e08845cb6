#include "gsDispatch.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "gsMachineCells.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

namespace {

// Position of an operator among GS_FAST_OPS, or -1.
int fastIndex(uint32_t op) {
  switch (op) {
    case BOP_ADD:
      return 0;
    case BOP_SUB:
      return 1;
    case BOP_MUL:
      return 2;
    case BOP_DIV:
      return 3;
    case BOP_MOD:
      return 4;
    case BOP_EQ:
      return 5;
    case BOP_NE:
      return 6;
    case BOP_LT:
      return 7;
    case BOP_LE:
      return 8;
    case BOP_GT:
      return 9;
    case BOP_GE:
      return 10;
    default:
      return -1;
  }
}

constexpr int kFastOps = 11;
constexpr int kCompareOps = 6;
static_assert(GS_H_BINOPK_ADD - GS_H_BINOP_ADD == 3 * kFastOps);
static_assert(GS_H_LOCOPK_ADD - GS_H_BINOPL_ADD == 3 * kFastOps);
static_assert(GS_H_BINOPK_IN_ADD - GS_H_LOCOPL_ADD == 3 * kFastOps);
static_assert(GS_H_BINOPL_IN_ADD - GS_H_BINOPK_IN_ADD == 3 * kFastOps);
static_assert(GS_H_LOCOPK_EQ_JZ - GS_H_BINOPL_IN_ADD == 3 * kFastOps);
static_assert(GS_H_LOCOPL_EQ_JZ - GS_H_LOCOPK_EQ_JZ == 2 * kCompareOps);
static_assert(GS_H_STEP_LOCOPK_EQ_JZ - GS_H_LOCOPL_EQ_JZ == 2 * kCompareOps);
static_assert(GS_H_STEP_LOCOPL_EQ_JZ - GS_H_STEP_LOCOPK_EQ_JZ == 2 * kCompareOps);
static_assert(GS_H_ELEMENT_EQ_JZ - GS_H_STEP_LOCOPL_EQ_JZ == 2 * kCompareOps);
static_assert(GS_H_BINOPK_MODW - GS_H_ELEMENT_EQ_JZ == 2 * kCompareOps);
static_assert(GS_HANDLER_COUNT - GS_H_BINOPK_MODW == 3 * 3);
static_assert(GS_H_BINOP_EQ - GS_H_BINOP_ADD == 3 * 5);

// What a run may do at each word, as far as the code tells.
enum Mark : uint8_t {
  kEntered = 1,  // gets there other than from the end of the instruction
                 // before it: the first word, a jump target, the word after
                 // a call
  kStarts = 2,   // may run as an instruction: entered, or where one that may
                 // run ends
};

// The marks of the first `count` words and of the end (`count + 1`). Every
// word counts as an instruction for its jump target or call: a jump into an
// instruction reads its extra words so.
void markWords(const gsFunction* f, int count, uint8_t* marks) {
  std::memset(marks, 0, static_cast<size_t>(count) + 1);
  marks[0] = kEntered;
  for (int i = 0; i < count; ++i) {
    const uint32_t word = f->code[i];
    switch (gsWordOp(word)) {
      case OP_JMP:
      case OP_JZ:
      case OP_JNZ:
      case OP_ANDJ:
      case OP_ORJ:
        if (gsWordB(word) <= static_cast<uint32_t>(count)) marks[gsWordB(word)] |= kEntered;
        break;
      case OP_CALL:
      case OP_CALLM:
        marks[i + 1] |= kEntered;
        break;
      default:
        break;
    }
  }
  // Instructions only ever run on to later words.
  for (int i = 0; i < count; ++i) {
    if (marks[i] & kEntered) marks[i] |= kStarts;
    const int next = i + 1 + gsExtraWords(f->code[i]);
    if ((marks[i] & kStarts) && next <= count) marks[next] |= kStarts;
  }
}

uint32_t localCount(const gsFunction* f) { return static_cast<uint32_t>(f->locals > 0 ? f->locals : 0); }

// Whether the whole instruction at `index` lies in the code.
bool fits(const gsFunction* f, int index) { return index + 1 + gsExtraWords(f->code[index]) <= f->codeCount; }

// An arithmetic instruction without s of an operator the handlers compute,
// with valid fields: one that can hand its result on in a register.
bool producesNumber(const gsFunction* f, int index) {
  const uint32_t word = f->code[index];
  const uint32_t locals = localCount(f);
  if (gsWordS(word) || gsWordA(word) >= GS_BINARY_OP_COUNT || fastIndex(gsWordA(word)) < 0 || !fits(f, index))
    return false;
  switch (gsWordOp(word)) {
    case OP_BINOP:
    case OP_BINOPK:
      return true;
    case OP_BINOPL:
    case OP_LOCOPK:
      return gsWordB(word) < locals;
    case OP_LOCOPL:
      return gsWordB(word) < locals && (f->code[index + 1] & 0xFFFFu) < locals;
    default:
      return false;
  }
}

// An OP_BINOPK or OP_BINOPL of an operator the handlers compute, with
// valid fields: one that can take its left operand in a register.
bool takesNumber(const gsFunction* f, int index) {
  const uint32_t word = f->code[index];
  const uint32_t locals = localCount(f);
  if (gsWordA(word) >= GS_BINARY_OP_COUNT || fastIndex(gsWordA(word)) < 0 || !fits(f, index)) return false;
  switch (gsWordOp(word)) {
    case OP_BINOPK:
      return !gsWordS(word) || gsWordB(word) < locals;
    case OP_BINOPL:
      return gsWordB(word) < locals && (!gsWordS(word) || f->code[index + 1] < locals);
    default:
      return false;
  }
}

// Whether the word at `index` gets an _IN handler: it takes a number, the
// one instruction that may run and end before it produces one, and no run
// gets there another way.
bool chainedAt(const gsFunction* f, int index, const uint8_t* marks) {
  if (index >= f->codeCount || (marks[index] & kEntered) || !takesNumber(f, index)) return false;
  int producer = -1;
  for (int q = index > 3 ? index - 3 : 0; q < index; ++q) {
    if (!(marks[q] & kStarts) || q + 1 + gsExtraWords(f->code[q]) != index) continue;
    if (producer >= 0) return false;
    producer = q;
  }
  return producer >= 0 && producesNumber(f, producer);
}

// The arithmetic handler of a form: stored with s, else chained when the
// word after the instruction (at `next`) takes the result in a register.
gsHandler arith(const gsFunction* f, const uint8_t* marks, gsHandler first, int fast, bool s, int next) {
  const bool chained = !s && chainedAt(f, next, marks);
  return static_cast<gsHandler>(first + 3 * fast + (s ? 1 : chained ? 2 : 0));
}

// A conditional jump word at `index` whose target lies inside the code:
// GS_H_..._JZ's offset 0 for JZ, 1 for JNZ; -1 otherwise.
int branchAt(const gsFunction* f, int index) {
  if (index >= f->codeCount) return -1;
  const uint32_t word = f->code[index];
  if (gsWordB(word) >= static_cast<uint32_t>(f->codeCount)) return -1;
  if (gsWordOp(word) == OP_JZ) return 0;
  if (gsWordOp(word) == OP_JNZ) return 1;
  return -1;
}

bool jumpBackAt(const gsFunction* f, int index) {
  return index < f->codeCount && gsWordOp(f->code[index]) == OP_JMP &&
         gsWordB(f->code[index]) < static_cast<uint32_t>(f->codeCount);
}

// The handler of the word at `index`; `marks` as markWords leaves them.
gsHandler choose(const gsFunction* f, int index, const uint8_t* marks) {
  if (index >= f->codeCount) return GS_H_END;
  if (gsDispatchGenericOnly) return GS_H_GENERIC;
  const uint32_t word = f->code[index];
  // A truncated instruction: the generic path reports it.
  if (index + 1 + gsExtraWords(word) > f->codeCount) return GS_H_GENERIC;
  const uint32_t locals = static_cast<uint32_t>(f->locals > 0 ? f->locals : 0);
  const uint32_t codeCount = static_cast<uint32_t>(f->codeCount);
  const uint32_t a = gsWordA(word);
  const uint32_t b = gsWordB(word);
  const bool s = gsWordS(word);
  const int fast = a < GS_BINARY_OP_COUNT ? fastIndex(a) : -1;
  // The two words after it: its extra words, or the next instructions.
  const uint32_t extra1 = index + 1 < f->codeCount ? f->code[index + 1] : 0;
  const uint32_t extra2 = index + 2 < f->codeCount ? f->code[index + 2] : 0;
  switch (gsWordOp(word)) {
    case OP_INCL:
    case OP_DECL: {
      if (b >= locals) break;
      const bool incl = gsWordOp(word) == OP_INCL;
      if (!jumpBackAt(f, index + 1)) return incl ? GS_H_INCL : GS_H_DECL;
      // The loop's condition at the target, when it is a fused comparison
      // (looked up only for those words, so the choice never recurses).
      const uint32_t target = gsWordB(extra1);
      const uint32_t targetOp = gsWordOp(f->code[target]);
      const gsHandler condition = targetOp == OP_LOCOPK || targetOp == OP_LOCOPL
                                      ? choose(f, static_cast<int>(target), marks)
                                      : GS_H_GENERIC;
      if (condition >= GS_H_LOCOPK_EQ_JZ && condition < GS_H_STEP_LOCOPK_EQ_JZ)
        return static_cast<gsHandler>(condition + (GS_H_STEP_LOCOPK_EQ_JZ - GS_H_LOCOPK_EQ_JZ));
      return incl ? GS_H_INCL_JMP : GS_H_DECL_JMP;
    }
    case OP_BINOP:
      if (fast < 0 || (s && b >= locals)) break;
      return arith(f, marks, GS_H_BINOP_ADD, fast, s, index + 1);
    case OP_BINOPK: {
      if (fast < 0 || (s && b >= locals)) break;
      const bool in = chainedAt(f, index, marks);
      if (a == BOP_MOD && gsIsSmallWhole(gsWordFloat(extra1)))
        return arith(f, marks, in ? GS_H_BINOPK_IN_MODW : GS_H_BINOPK_MODW, 0, s, index + 2);
      return arith(f, marks, in ? GS_H_BINOPK_IN_ADD : GS_H_BINOPK_ADD, fast, s, index + 2);
    }
    case OP_BINOPL: {
      if (fast < 0 || b >= locals || (s && extra1 >= locals)) break;
      const gsHandler first = chainedAt(f, index, marks) ? GS_H_BINOPL_IN_ADD : GS_H_BINOPL_ADD;
      return arith(f, marks, first, fast, s, index + (s ? 2 : 1));
    }
    case OP_LOCOPK: {
      if (fast < 0 || b >= locals || (s && extra2 >= locals)) break;
      if (a == BOP_MOD && gsIsSmallWhole(gsWordFloat(extra1)))
        return arith(f, marks, GS_H_LOCOPK_MODW, 0, s, index + 2);
      if (!s && fast >= 5) {
        const int branch = branchAt(f, index + 2);
        if (branch >= 0) return static_cast<gsHandler>(GS_H_LOCOPK_EQ_JZ + 2 * (fast - 5) + branch);
      }
      return arith(f, marks, GS_H_LOCOPK_ADD, fast, s, index + 2);
    }
    case OP_LOCOPL: {
      const uint32_t rightSlot = extra1 & 0xFFFFu;
      const uint32_t dest = extra1 >> 16;
      if (fast < 0 || b >= locals || rightSlot >= locals || (s && dest >= locals)) break;
      if (!s && fast >= 5) {
        const int branch = branchAt(f, index + 2);
        if (branch >= 0) return static_cast<gsHandler>(GS_H_LOCOPL_EQ_JZ + 2 * (fast - 5) + branch);
      }
      return arith(f, marks, GS_H_LOCOPL_ADD, fast, s, index + 2);
    }
    case OP_PUSHL:
      if (b >= locals) break;
      if (index + 2 < f->codeCount && gsWordOp(extra1) == OP_PUSHL && gsWordB(extra1) < locals) {
        if (gsWordOp(extra2) == OP_GETIDX) {
          // Compared with a local (BINOPL without s) and jumped on.
          const uint32_t compare = index + 3 < f->codeCount ? f->code[index + 3] : 0;
          const int compareFast = gsWordA(compare) < GS_BINARY_OP_COUNT ? fastIndex(gsWordA(compare)) : -1;
          const int branch = branchAt(f, index + 4);
          if (gsWordOp(compare) == OP_BINOPL && !gsWordS(compare) && compareFast >= 5 &&
              gsWordB(compare) < locals && branch >= 0)
            return static_cast<gsHandler>(GS_H_ELEMENT_EQ_JZ + 2 * (compareFast - 5) + branch);
          if (gsWordOp(compare) == OP_BINOP && compareFast >= 0 && gsWordS(compare) &&
              gsWordB(compare) < locals)
            return GS_H_GETIDX_LL_OP;
          if (gsWordOp(compare) == OP_BINOP && compareFast >= 0 && !gsWordS(compare))
            return chainedAt(f, index + 4, marks) ? GS_H_GETIDX_LL_OP_C : GS_H_GETIDX_LL_OP;
          return GS_H_GETIDX_LL;
        }
        if (gsWordOp(extra2) == OP_SETIDX) return GS_H_SETIDX_LL;
      }
      return GS_H_PUSHL;
    case OP_POPL:
      if (b < locals) return GS_H_POPL;
      break;
    case OP_PUSHK: {
      // A constant element number, its container pushed from a local or
      // as `this`, then read, written or called.
      const uint32_t push = index + 3 < f->codeCount ? f->code[index + 2] : 0;
      const uint32_t use = index + 3 < f->codeCount ? gsWordOp(f->code[index + 3]) : uint32_t{OP_BREAK};
      if (gsWordOp(push) == OP_PUSHL && gsWordB(push) < locals) {
        if (use == OP_GETIDX) return GS_H_GETIDX_KL;
        if (use == OP_SETIDX) return GS_H_SETIDX_KL;
        if (use == OP_CALLM) return GS_H_CALLM_KL;
      }
      if (gsWordOp(push) == OP_PUSHTHIS) {
        if (use == OP_GETIDX) return GS_H_GETIDX_KT;
        if (use == OP_SETIDX) return GS_H_SETIDX_KT;
      }
      return GS_H_PUSHK;
    }
    case OP_PUSHG:
      // (A missing next word reads as 0, which is no call.)
      return gsWordOp(extra1) == OP_CALL ? GS_H_PUSHG_CALL : GS_H_PUSHG;
    case OP_PUSHTHIS:
      return GS_H_PUSHG;
    case OP_GETIDX:
      return GS_H_GETIDX;
    case OP_SETIDX:
      return GS_H_SETIDX;
    case OP_JMP:
      if (b < codeCount) return GS_H_JMP;
      break;
    case OP_JZ:
      if (b < codeCount) return GS_H_JZ;
      break;
    case OP_JNZ:
      if (b < codeCount) return GS_H_JNZ;
      break;
    case OP_CALL:
    case OP_CALLM:
      return GS_H_CALL;
    case OP_RET:
      return GS_H_RET;
    case OP_SETLK:
      if (b < locals) return GS_H_SETLK;
      break;
    case OP_COPYL:
      if (b < locals && extra1 < locals) return GS_H_COPYL;
      break;
    default:
      break;
  }
  return GS_H_GENERIC;
}

}  // namespace

bool gsDispatchGenericOnly = false;

gsHandler gsChooseHandler(const gsFunction* f, int index) {
  if (index >= f->codeCount) return GS_H_END;
  auto* marks = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(f->codeCount) + 1));
  if (!marks) return GS_H_GENERIC;
  markWords(f, f->codeCount, marks);
  const gsHandler handler = choose(f, index, marks);
  std::free(marks);
  return handler;
}

const gsDispatch* gsBuildDispatch(gsFunction* f, const int32_t* offsets) {
  const int count = f->code && f->codeCount > 0 ? f->codeCount : 0;
  auto* marks = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(count) + 1));
  auto* d = marks ? static_cast<gsDispatch*>(std::realloc(
                        f->dispatch,
                        offsetof(gsDispatch, entries) + sizeof(int32_t) * (static_cast<size_t>(count) + 1)))
                  : nullptr;
  if (!d) {
    std::free(marks);
    return nullptr;
  }
  f->dispatch = d;
  d->code = f->code;
  d->codeCount = f->codeCount;
  d->locals = f->locals;
  d->stringCount = f->stringCount;
  d->params = f->params;
  d->paramCells = gsmachine::paramCount(f);
  d->frameCells = gsmachine::frameCells(f);
  markWords(f, count, marks);
  for (int i = 0; i <= count; ++i) d->entries[i] = offsets[choose(f, i, marks)];
  std::free(marks);
  return d;
}
