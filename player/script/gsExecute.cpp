// The loop over code words: gsExecute, dispatching through the running
// function's handler table (gsDispatch.h).
#include <cstdint>

#include "gsDispatch.h"
#include "gsHandlers.h"
#include "gsMachine.h"
#include "gsMachineCells.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

using namespace gsmachine;

int gsExecute(gsContext* context) {
  if (!context->function) return 0;
  context->status = 0;
  context->fault = 0;
  gsState* const heap = context->heap;
  gsValue* const limit = context->stack + context->stackCapacity;
  // Calls are refused above three quarters of the stack (see callRefused).
  // Kept in memory, read by the call handlers only: otherwise the compiler
  // computes it again on the way into other handlers, or holds a register
  // for it that the busiest handlers then lack.
  gsValue* volatile const callLimit = context->stack + context->stackCapacity * 3 / 4;

  // Working copies of the context, written back before calls and exits.
  gsFunction* function;
  const uint32_t* pc;
  const uint32_t* code;
  const uint32_t* end;
  gsValue* top;
  gsValue* base;
  gsValue* temps;  // first cell above the locals: pops never go below it
  uint32_t locals;
  // Entry i of the running function's handler table lies at code + i
  // shifted by `delta` (both arrays hold 4-byte elements).
  uintptr_t delta;
  // The number a _C handler hands to the _IN handler of the next word.
  float chained = 0.0f;

  // Handler offsets from h_GENERIC, in gsHandler order.
#define GS_OFFSET_SIMPLE(name) \
  static_cast<int32_t>(static_cast<char*>(&&h_##name) - static_cast<char*>(&&h_GENERIC)),
#define GS_OFFSET_ARITH(form, op) \
  GS_OFFSET_SIMPLE(form##_##op) GS_OFFSET_SIMPLE(form##_##op##_S) GS_OFFSET_SIMPLE(form##_##op##_C)
#define GS_OFFSET_BRANCH(form, op) GS_OFFSET_SIMPLE(form##_##op##_JZ) GS_OFFSET_SIMPLE(form##_##op##_JNZ)
  static const int32_t kOffsets[GS_HANDLER_COUNT] = {
      GS_HANDLERS(GS_OFFSET_SIMPLE, GS_OFFSET_ARITH, GS_OFFSET_BRANCH)};
#undef GS_OFFSET_SIMPLE
#undef GS_OFFSET_ARITH
#undef GS_OFFSET_BRANCH
  char* const handlers = static_cast<char*>(&&h_GENERIC);

#define GS_SAVE() (context->position = pc, context->top = top, context->base = base)
#define GS_LOAD()                                                                \
  do {                                                                           \
    function = context->function;                                                \
    if (!function || function->native || !function->code) goto halt;             \
    code = function->code;                                                       \
    end = code + function->codeCount;                                            \
    pc = context->position;                                                      \
    top = context->top;                                                          \
    base = context->base;                                                        \
    locals = static_cast<uint32_t>(function->locals > 0 ? function->locals : 0); \
    temps = base + locals;                                                       \
    if (pc < code || pc > end) goto pause;                                       \
    GS_TABLE();                                                                  \
    /* the first word never takes a chained operand (gsDispatch.h) */            \
    if (pc != code && pc < end && mayTakeChained(*pc)) goto h_GENERIC;           \
  } while (0)
// The handler table of `function` (whose `code` is set); a run that cannot
// get one for lack of memory pauses.
#define GS_TABLE()                                                                           \
  do {                                                                                       \
    const gsDispatch* table = gsDispatchFor(function, kOffsets);                             \
    if (!table) goto pause;                                                                  \
    delta = reinterpret_cast<uintptr_t>(table->entries) - reinterpret_cast<uintptr_t>(code); \
  } while (0)
// Runs the handler of the instruction at pc; GS_CHAIN after a _C handler,
// whose result the next one takes from `chained`.
#define GS_NEXT()                     \
  goto* static_cast<void*>(handlers + \
                           *reinterpret_cast<const int32_t*>(reinterpret_cast<uintptr_t>(pc) + delta))
#define GS_CHAIN() GS_NEXT()
#define GS_CHECK(condition)                            \
  do {                                                 \
    if (__builtin_expect(!(condition), 0)) goto pause; \
  } while (0)
// After an arithmetic word without s, whose result is on the stack: an
// OP_BINOPK or OP_BINOPL next, which may expect it in `chained`, runs here.
#define GS_RESULT_PUSHED()                                                 \
  do {                                                                     \
    if (!gsWordS(word) && pc < end && mayTakeChained(*pc)) goto h_GENERIC; \
  } while (0)
#define GS_EXTRA(var) \
  GS_CHECK(pc < end); \
  const uint32_t var = *pc++

  GS_LOAD();
  GS_NEXT();

  // ---- Specialised handlers (gsDispatch.h); each falls back to the generic one.
#define GS_FAST_BINOP(op, s) fastBinop<BOP_##op, s>(heap, pc, top, temps, base, chained)
#define GS_FAST_BINOPK(op, s) fastBinopK<BOP_##op, s>(heap, pc, top, temps, base, chained)
#define GS_FAST_BINOPL(op, s) fastBinopL<BOP_##op, s>(heap, pc, top, temps, base, chained)
#define GS_FAST_LOCOPK(op, s) fastLocopK<BOP_##op, s>(heap, pc, top, limit, base, chained)
#define GS_FAST_LOCOPL(op, s) fastLocopL<BOP_##op, s>(heap, pc, top, limit, base, chained)
#define GS_FAST_BINOPK_IN(op, s) fastBinopKIn<BOP_##op, s>(heap, pc, top, base, chained)
#define GS_FAST_BINOPL_IN(op, s) fastBinopLIn<BOP_##op, s>(heap, pc, top, base, chained)
#define GS_FAST_LOCOPK_BRANCH(op, jnz) fastLocopKBranch<BOP_##op, jnz>(pc, code, top, limit, base)
#define GS_FAST_LOCOPL_BRANCH(op, jnz) fastLocopLBranch<BOP_##op, jnz>(pc, code, top, limit, base)
#define GS_FAST_STEP_LOCOPK_BRANCH(op, jnz) fastStepBranch<BOP_##op, jnz, false>(pc, code, top, limit, base)
#define GS_FAST_STEP_LOCOPL_BRANCH(op, jnz) fastStepBranch<BOP_##op, jnz, true>(pc, code, top, limit, base)
#define GS_FAST_ELEMENT_BRANCH(op, jnz) fastElementBranch<BOP_##op, jnz>(pc, code, top, limit, base)
#define GS_ARITH_LABELS(form, op)                                   \
  h_##form##_##op : if (GS_FAST_##form(op, kPush)) GS_NEXT();       \
  goto h_GENERIC;                                                   \
  h_##form##_##op##_S : if (GS_FAST_##form(op, kStore)) GS_NEXT();  \
  goto h_GENERIC;                                                   \
  h_##form##_##op##_C : if (GS_FAST_##form(op, kChain)) GS_CHAIN(); \
  goto h_GENERIC;
#define GS_BRANCH_LABELS(form, op)                                          \
  h_##form##_##op##_JZ : if (GS_FAST_##form##_BRANCH(op, false)) GS_NEXT(); \
  goto h_GENERIC;                                                           \
  h_##form##_##op##_JNZ : if (GS_FAST_##form##_BRANCH(op, true)) GS_NEXT(); \
  goto h_GENERIC;

  GS_FAST_OPS(GS_ARITH_LABELS, BINOP)
  GS_FAST_OPS(GS_ARITH_LABELS, BINOPK)
  GS_FAST_OPS(GS_ARITH_LABELS, BINOPL)
  GS_FAST_OPS(GS_ARITH_LABELS, LOCOPK)
  GS_FAST_OPS(GS_ARITH_LABELS, LOCOPL)
  GS_FAST_OPS(GS_ARITH_LABELS, BINOPK_IN)
  GS_FAST_OPS(GS_ARITH_LABELS, BINOPL_IN)
  GS_COMPARE_OPS(GS_BRANCH_LABELS, LOCOPK)
  GS_COMPARE_OPS(GS_BRANCH_LABELS, LOCOPL)
  GS_COMPARE_OPS(GS_BRANCH_LABELS, STEP_LOCOPK)
  GS_COMPARE_OPS(GS_BRANCH_LABELS, STEP_LOCOPL)
  GS_COMPARE_OPS(GS_BRANCH_LABELS, ELEMENT)
  GS_ARITH_LABELS(BINOPK, MODW)
  GS_ARITH_LABELS(LOCOPK, MODW)
  GS_ARITH_LABELS(BINOPK_IN, MODW)
#undef GS_ARITH_LABELS
#undef GS_BRANCH_LABELS
#undef GS_FAST_BINOP
#undef GS_FAST_BINOPK
#undef GS_FAST_BINOPL
#undef GS_FAST_LOCOPK
#undef GS_FAST_LOCOPL
#undef GS_FAST_BINOPK_IN
#undef GS_FAST_BINOPL_IN
#undef GS_FAST_LOCOPK_BRANCH
#undef GS_FAST_LOCOPL_BRANCH
#undef GS_FAST_STEP_LOCOPK_BRANCH
#undef GS_FAST_STEP_LOCOPL_BRANCH
#undef GS_FAST_ELEMENT_BRANCH

h_INCL:
h_DECL : {
  float stepped;
  if (!stepLocal(*pc, base, &stepped)) goto h_GENERIC;
  pc += 1;
  GS_NEXT();
}
h_INCL_JMP:
h_DECL_JMP : {
  // A loop's step and the jump back to its condition.
  float stepped;
  if (!stepLocal(*pc, base, &stepped)) goto h_GENERIC;
  pc = code + gsWordB(pc[1]);
  GS_NEXT();
}
h_PUSHL : {
  if (top >= limit) goto h_GENERIC;
  // A number local is read by its float alone: storeNumber may just have
  // written only that, and a wider load would wait for the store to retire.
  const gsValue& local = base[gsWordB(*pc)];
  if (local.tag == GS_NUMBER) {
    pushNumber(top, local.number);
  } else {
    copyCell(top, local);
    gsRetainValue(*top++);
  }
  pc += 1;
  GS_NEXT();
}
h_POPL : {
  if (top <= temps) goto h_GENERIC;
  gsValue* local = base + gsWordB(*pc);
  pc += 1;
  store(heap, local, *(--top));
  GS_NEXT();
}
h_PUSHK : {
  if (top >= limit) goto h_GENERIC;
  pushNumber(top, gsWordFloat(pc[1]));
  pc += 2;
  GS_NEXT();
}
h_PUSHG : {
  // Pushes of a global and of `this` (a method's table, read often).
  if (gsWordOp(*pc) == OP_PUSHTHIS) {
    if (top >= limit || context->frameCount <= 0) goto h_GENERIC;
    copyCell(top, context->frames[context->frameCount - 1].self);
    gsRetainValue(*top++);
    pc += 1;
    GS_NEXT();
  }
  const uint32_t b = gsWordB(*pc);
  if (b >= static_cast<uint32_t>(heap->globalCapacity) || top >= limit) goto h_GENERIC;
  copyCell(top, heap->globals[b].value);
  gsRetainValue(*top++);
  pc += 1;
  GS_NEXT();
}
h_GETIDX : {
  if (top - temps < 2) goto h_GENERIC;
  gsTable* table = tableElement(top[-1], top[-2]);
  if (!table) goto h_GENERIC;
  const gsValue* element = table->cells + gsTruncInt(top[-2].number);
  top -= 2;
  copyCell(top, *element);
  gsRetainValue(*top);
  release(heap, top + 1);  // the container's reference; the element holds its own
  ++top;
  pc += 1;
  GS_NEXT();
}
h_SETIDX : {
  if (top - temps < 3) goto h_GENERIC;
  gsTable* table = tableElement(top[-1], top[-2]);
  if (!table) goto h_GENERIC;
  top -= 3;
  store(heap, table->cells + gsTruncInt(top[1].number), top[0]);
  release(heap, top + 2);
  pc += 1;
  GS_NEXT();
}
h_JMP:
  pc = code + gsWordB(*pc);
  GS_NEXT();
h_JZ:
h_JNZ : {
  if (top <= temps) goto h_GENERIC;
  const uint32_t word = *pc;
  --top;
  pc = gsIsTrue(*top) == (gsWordOp(word) == OP_JNZ) ? code + gsWordB(word) : pc + 1;
  release(heap, top);
  GS_NEXT();
}
h_SETLK:
  storeNumber(heap, base + gsWordB(*pc), gsWordFloat(pc[1]));
  pc += 2;
  GS_NEXT();
h_COPYL : {
  gsValue copy;
  copyCell(&copy, base[gsWordB(*pc)]);
  gsRetainValue(copy);
  store(heap, base + pc[1], copy);
  pc += 2;
  GS_NEXT();
}
h_GETIDX_LL : {
  // PUSHL index; PUSHL container; GETIDX
  const gsValue& index = base[gsWordB(pc[0])];
  const gsValue& container = base[gsWordB(pc[1])];
  if (limit - top < 2) goto h_GENERIC;
  gsTable* table = tableElement(container, index);
  if (!table) goto h_GENERIC;
  copyCell(top, table->cells[gsTruncInt(index.number)]);
  gsRetainValue(*top++);
  pc += 3;
  GS_NEXT();
}
h_GETIDX_LL_OP : {
  const uint32_t word = pc[3];
  float r;
  if (!fastElementOperation(pc, top, temps, limit, base, &r)) goto h_GENERIC;
  if (gsWordS(word))
    storeNumber(heap, base + gsWordB(word), r);
  else
    pushNumber(top, r);
  GS_NEXT();
}
h_GETIDX_LL_OP_C:
  if (!fastElementOperation(pc, top, temps, limit, base, &chained)) goto h_GENERIC;
  GS_CHAIN();
h_SETIDX_LL : {
  // [value] PUSHL index; PUSHL container; SETIDX. The local keeps the
  // table alive while the old element is released.
  const gsValue& index = base[gsWordB(pc[0])];
  const gsValue& container = base[gsWordB(pc[1])];
  if (top <= temps || limit - top < 2) goto h_GENERIC;
  gsTable* table = tableElement(container, index);
  if (!table) goto h_GENERIC;
  --top;
  store(heap, table->cells + gsTruncInt(index.number), *top);
  pc += 3;
  GS_NEXT();
}
// PUSHK k; PUSHL container (_KL) or PUSHTHIS (_KT); GETIDX or SETIDX: an
// element at a constant number, `t[2]`, `this[0]`. The two pushes need room
// all the same; the local or the frame keeps the table alive.
#define GS_CONSTANT_ELEMENT(container, read)                   \
  do {                                                         \
    const float index = gsWordFloat(pc[1]);                    \
    gsTable* table = tableElementAt(container, index);         \
    if (!table) goto h_GENERIC;                                \
    gsValue* const element = table->cells + gsTruncInt(index); \
    if (read) {                                                \
      copyCell(top, *element);                                 \
      gsRetainValue(*top++);                                   \
    } else {                                                   \
      --top;                                                   \
      store(heap, element, *top);                              \
    }                                                          \
    pc += 4;                                                   \
    GS_NEXT();                                                 \
  } while (0)
h_GETIDX_KL:
  if (limit - top < 2) goto h_GENERIC;
  GS_CONSTANT_ELEMENT(base[gsWordB(pc[2])], true);
h_GETIDX_KT:
  if (limit - top < 2 || context->frameCount <= 0) goto h_GENERIC;
  GS_CONSTANT_ELEMENT(context->frames[context->frameCount - 1].self, true);
h_SETIDX_KL:
  if (top <= temps || limit - top < 2) goto h_GENERIC;
  GS_CONSTANT_ELEMENT(base[gsWordB(pc[2])], false);
h_SETIDX_KT:
  if (top <= temps || limit - top < 2 || context->frameCount <= 0) goto h_GENERIC;
  GS_CONSTANT_ELEMENT(context->frames[context->frameCount - 1].self, false);
#undef GS_CONSTANT_ELEMENT
// Enters the script function `callee`, whose handler table is `table`,
// with the arguments from `args` up to the top; the caller goes on at
// `returnPc`. The context's copy of the
// running state is written by the next save.
#define GS_ENTER(callee, table, args, wanted, returnPc, self)                                \
  do {                                                                                       \
    context->frames[context->frameCount++] =                                                 \
        gsFrame{function, returnPc, base, args, self, static_cast<int32_t>(wanted), delta};  \
    top = fitArguments(heap, args, top, table->paramCells, table->frameCells);               \
    context->function = function = callee;                                                   \
    base = args;                                                                             \
    pc = code = callee->code;                                                                \
    end = code + callee->codeCount;                                                          \
    locals = static_cast<uint32_t>(table->locals > 0 ? table->locals : 0);                   \
    temps = base + locals;                                                                   \
    delta = reinterpret_cast<uintptr_t>(table->entries) - reinterpret_cast<uintptr_t>(code); \
  } while (0)
// Whether a call with the callee cell at `calleeTop - 1` can enter the
// script function `callee` here and now (natives, names and refused calls
// take the other paths); sets `table`.
#define GS_ENTERABLE(callee, calleeTop, argc, wanted, table)                                               \
  (callee && !callee->native && callee->code && calleeTop <= callLimit && calleeTop + wanted <= limit &&   \
   context->frameCount < context->frameCapacity && (table = gsDispatchFor(callee, kOffsets)) != nullptr && \
   limit - (calleeTop - 1 - argc) >= table->frameCells)

// The same for a method call whose element number and container would lie
// below `calleeTop`, the arguments below them.
#define GS_METHOD_ENTERABLE(callee, calleeTop, argc, wanted, table)                                        \
  (callee && !callee->native && callee->code && calleeTop <= callLimit && calleeTop + wanted <= limit &&   \
   context->frameCount < context->frameCapacity && (table = gsDispatchFor(callee, kOffsets)) != nullptr && \
   limit - (calleeTop - 2 - argc) >= table->frameCells)

// Whether a call with the callee cell at `calleeTop - 1` can run the host
// function `callee` here and now (the refusals of gsCallValue).
#define GS_NATIVE_CALLABLE(callee, calleeTop, wanted)                                   \
  (callee && callee->native && calleeTop <= callLimit && calleeTop + wanted <= limit && \
   context->frameCount < context->frameCapacity)
// Runs the host function `callee` on the arguments from `args` up to the
// top, as gsEnterFunction does, and goes on with the caller, whose record
// and code the host function may have changed.
#define GS_CALL_NATIVE(callee, args, wanted, returnPc)                                         \
  do {                                                                                         \
    context->frames[context->frameCount++] =                                                   \
        gsFrame{function, returnPc, base, args, gsZeroValue, static_cast<int32_t>(wanted), 0}; \
    context->function = callee;                                                                \
    context->position = callee->code;                                                          \
    context->base = args;                                                                      \
    context->top = top;                                                                        \
    callee->native(context);                                                                   \
    if (context->status != 0) return context->status;                                          \
    context->top = leaveFrame(context, context->top, static_cast<int>(context->top - top));    \
    GS_LOAD();                                                                                 \
    GS_NEXT();                                                                                 \
  } while (0)

h_CALL : {
  // Both call words: a function cell's call, and a table element's (CALLM,
  // `t[i](...)`), which enters script methods here too.
  const uint32_t word = *pc;
  const uint32_t wanted = gsWordA(word);
  const uint32_t argc = gsWordB(word);
  if (gsWordOp(word) == OP_CALLM) {
    if (static_cast<uint32_t>(top - temps) < argc + 2) goto h_GENERIC;
    gsTable* container = tableElement(top[-1], top[-2]);
    if (!container) goto h_GENERIC;
    const gsValue& element = container->cells[gsTruncInt(top[-2].number)];
    if (element.tag != GS_FUNCTION) goto h_GENERIC;
    gsFunction* callee = element.function;
    const gsDispatch* table = nullptr;
    if (!GS_METHOD_ENTERABLE(callee, top, argc, wanted, table)) goto h_GENERIC;
    // The container's reference passes from its cell to the frame's
    // `this`; the index is a number.
    top -= 2;
    gsValue* const args = top - argc;
    GS_ENTER(callee, table, args, wanted, pc + 1, gsMakeTable(container));
    GS_NEXT();
  }
  if (static_cast<uint32_t>(top - temps) < argc + 1 || top[-1].tag != GS_FUNCTION) goto h_GENERIC;
  gsFunction* callee = top[-1].function;
  const gsDispatch* table = nullptr;
  if (GS_NATIVE_CALLABLE(callee, top, wanted)) {
    --top;  // the callee cell: a function, not counted
    gsValue* const args = top - argc;
    GS_CALL_NATIVE(callee, args, wanted, pc + 1);
  }
  if (!GS_ENTERABLE(callee, top, argc, wanted, table)) goto h_GENERIC;
  --top;  // the callee cell: a function, not counted
  gsValue* const args = top - argc;
  GS_ENTER(callee, table, args, wanted, pc + 1, gsZeroValue);
  GS_NEXT();
}
h_CALLM_KL : {
  // PUSHK k; PUSHL t; CALLM: `t[k](...)` entering a script method, `this`
  // taking a reference of its own to the local's table.
  const uint32_t word = pc[3];
  const uint32_t wanted = gsWordA(word);
  const uint32_t argc = gsWordB(word);
  const float index = gsWordFloat(pc[1]);
  if (limit - top < 2 || static_cast<uint32_t>(top - temps) < argc) goto h_GENERIC;
  gsTable* container = tableElementAt(base[gsWordB(pc[2])], index);
  if (!container) goto h_GENERIC;
  const gsValue& element = container->cells[gsTruncInt(index)];
  if (element.tag != GS_FUNCTION) goto h_GENERIC;
  gsFunction* callee = element.function;
  const gsDispatch* table = nullptr;
  if (!GS_METHOD_ENTERABLE(callee, top + 2, argc, wanted, table)) goto h_GENERIC;
  gsValue self = gsMakeTable(container);
  gsRetainValue(self);
  gsValue* const args = top - argc;
  GS_ENTER(callee, table, args, wanted, pc + 4, self);
  GS_NEXT();
}
h_PUSHG_CALL : {
  // PUSHG f; CALL: the global's function is entered without its cell
  // ever reaching the stack; anything unusual runs the two words apart.
  const uint32_t global = gsWordB(pc[0]);
  const uint32_t wanted = gsWordA(pc[1]);
  const uint32_t argc = gsWordB(pc[1]);
  if (global >= static_cast<uint32_t>(heap->globalCapacity) || top >= limit ||
      static_cast<uint32_t>(top - temps) < argc || heap->globals[global].value.tag != GS_FUNCTION)
    goto h_PUSHG;
  gsFunction* callee = heap->globals[global].value.function;
  gsValue* const args = top - argc;
  if (GS_NATIVE_CALLABLE(callee, top + 1, wanted)) {
    // tabpush(t, v) as a statement, appending within the table's room: the
    // library function's work without the host call. The value's reference
    // passes to the new element; the table's is released.
    if (callee->native == gsTabPush && argc == 2 && wanted == 0 && args[0].tag == GS_TABLE &&
        args[0].table->count < args[0].table->room && top < limit) {
      gsTable* const table = args[0].table;
      table->cells[table->count].payload = args[1].payload;
      table->cells[table->count].tag = args[1].tag;
      ++table->count;
      release(heap, &args[0]);
      top = args;
      pc += 2;
      GS_NEXT();
    }
    GS_CALL_NATIVE(callee, args, wanted, pc + 2);
  }
  const gsDispatch* table = nullptr;
  if (!GS_ENTERABLE(callee, top + 1, argc, wanted, table)) goto h_PUSHG;
  GS_ENTER(callee, table, args, wanted, pc + 2, gsZeroValue);
  GS_NEXT();
}
h_RET : {
  // Back to a script caller in this run, whose handler table the frame
  // remembers; returns to the host and to natives take the generic path.
  const uint32_t count = gsWordA(*pc);
  if (static_cast<uint32_t>(top - base) < count || context->frameCount <= context->entryLevel + 1)
    goto h_GENERIC;
  const gsFrame& frame = context->frames[context->frameCount - 1];
  // A host function registered over the caller meanwhile ends the run
  // there, as the generic return does.
  if (!frame.callerTable || frame.callerFunction->native) goto h_GENERIC;
  const uintptr_t callerTable = frame.callerTable;
  top = leaveFrame(context, top, static_cast<int>(count));
  function = context->function;
  code = function->code;
  end = code + function->codeCount;
  pc = context->position;
  base = context->base;
  locals = static_cast<uint32_t>(function->locals > 0 ? function->locals : 0);
  temps = base + locals;
  delta = callerTable;
  GS_NEXT();
}
h_END:
  goto pause;

h_GENERIC : {
  // Every instruction, with every check: the words no specialised handler
  // takes, and those whose operands did not suit one.
  GS_CHECK(pc < end);
  const uint32_t word = *pc++;
  const uint32_t a = gsWordA(word);
  const uint32_t b = gsWordB(word);
  switch (gsWordOp(word)) {
    case OP_UNOP: {
      GS_CHECK(top > temps && b < GS_UNARY_OP_COUNT);
      gsApplyUnary(context, b, top - 1);
      GS_CHECK(!context->fault);
      break;
    }
    case OP_INCL:
    case OP_DECL: {
      GS_CHECK(b < locals);
      float stepped;
      GS_CHECK(stepLocal(word, base, &stepped));
      break;
    }
    // The five binary forms: the left operand is (or is copied to) the
    // stack top, which receives the result; with s the result is popped
    // into a local.
    case OP_BINOP: {
      GS_CHECK(top - temps >= 2 && a < GS_BINARY_OP_COUNT && (!gsWordS(word) || b < locals));
      --top;
      const bool ok = operate(context, a, top - 1, top);
      if (gsWordS(word)) store(heap, base + b, *(--top));
      GS_CHECK(ok);
      GS_RESULT_PUSHED();
      break;
    }
    case OP_BINOPK: {
      GS_EXTRA(k);
      GS_CHECK(top > temps && a < GS_BINARY_OP_COUNT && (!gsWordS(word) || b < locals));
      gsValue right = gsMakeNumber(gsWordFloat(k));
      const bool ok = operate(context, a, top - 1, &right);
      if (gsWordS(word)) store(heap, base + b, *(--top));
      GS_CHECK(ok);
      GS_RESULT_PUSHED();
      break;
    }
    case OP_BINOPL: {
      uint32_t dest = 0;
      if (gsWordS(word)) {
        GS_EXTRA(d);
        dest = d;
      }
      GS_CHECK(top > temps && a < GS_BINARY_OP_COUNT && b < locals && (!gsWordS(word) || dest < locals));
      gsValue right;
      copyCell(&right, base[b]);
      gsRetainValue(right);
      const bool ok = operate(context, a, top - 1, &right);
      if (gsWordS(word)) store(heap, base + dest, *(--top));
      GS_CHECK(ok);
      GS_RESULT_PUSHED();
      break;
    }
    case OP_LOCOPK: {
      GS_EXTRA(k);
      uint32_t dest = 0;
      if (gsWordS(word)) {
        GS_EXTRA(d);
        dest = d;
      }
      GS_CHECK(top < limit && a < GS_BINARY_OP_COUNT && b < locals && (!gsWordS(word) || dest < locals));
      copyCell(top, base[b]);
      gsRetainValue(*top++);
      gsValue right = gsMakeNumber(gsWordFloat(k));
      const bool ok = operate(context, a, top - 1, &right);
      if (gsWordS(word)) store(heap, base + dest, *(--top));
      GS_CHECK(ok);
      GS_RESULT_PUSHED();
      break;
    }
    case OP_LOCOPL: {
      GS_EXTRA(pair);
      const uint32_t rightSlot = pair & 0xFFFFu;
      const uint32_t dest = pair >> 16;
      GS_CHECK(top < limit && a < GS_BINARY_OP_COUNT && b < locals && rightSlot < locals &&
               (!gsWordS(word) || dest < locals));
      copyCell(top, base[b]);
      gsRetainValue(*top++);
      gsValue right;
      copyCell(&right, base[rightSlot]);
      gsRetainValue(right);
      const bool ok = operate(context, a, top - 1, &right);
      if (gsWordS(word)) store(heap, base + dest, *(--top));
      GS_CHECK(ok);
      GS_RESULT_PUSHED();
      break;
    }
    case OP_PUSHL: {
      GS_CHECK(b < locals && top < limit);
      copyCell(top, base[b]);
      gsRetainValue(*top++);
      break;
    }
    case OP_POPL: {
      GS_CHECK(b < locals && top > temps);
      store(heap, base + b, *(--top));
      break;
    }
    case OP_PUSHG: {
      GS_CHECK(b < static_cast<uint32_t>(heap->globalCapacity) && top < limit);
      copyCell(top, heap->globals[b].value);
      gsRetainValue(*top++);
      break;
    }
    case OP_POPG: {
      GS_CHECK(b < static_cast<uint32_t>(heap->globalCapacity) && top > temps);
      gsGlobal& global = heap->globals[b];
      GS_CHECK(global.name && !(global.flags & (GS_GLOBAL_CONSTANT | GS_GLOBAL_FUNCTION)));
      store(heap, &global.value, *--top);
      break;
    }
    case OP_GETIDX: {
      GS_CHECK(top - temps >= 2);
      top -= 2;
      gsValue container, index;
      copyCell(&container, top[1]);
      copyCell(&index, top[0]);
      const bool ok = readIndex(context, container, index, top);
      if (ok) ++top;
      GS_CHECK(ok);
      break;
    }
    case OP_SETIDX: {
      GS_CHECK(top - temps >= 3);
      top -= 3;
      gsValue container, index, value;
      copyCell(&container, top[2]);
      copyCell(&index, top[1]);
      copyCell(&value, top[0]);
      GS_CHECK(writeIndex(context, container, index, value));
      break;
    }
    case OP_SETLK: {
      GS_EXTRA(k);
      GS_CHECK(b < locals);
      store(heap, base + b, gsMakeNumber(gsWordFloat(k)));
      break;
    }
    case OP_COPYL: {
      GS_EXTRA(dest);
      GS_CHECK(b < locals && dest < locals);
      gsValue copy;
      copyCell(&copy, base[b]);
      gsRetainValue(copy);
      store(heap, base + dest, copy);
      break;
    }
    case OP_PUSHK: {
      GS_EXTRA(k);
      GS_CHECK(top < limit);
      *top++ = gsMakeNumber(gsWordFloat(k));
      break;
    }
    case OP_PUSHS: {
      GS_CHECK(b < static_cast<uint32_t>(function->stringCount) && top < limit);
      gsString* s = function->strings[b];
      ++s->refcount;
      *top++ = gsMakeString(s);
      break;
    }
    case OP_MKTAB: {
      if (a != 0) {
        GS_CHECK(top - temps >= b);
        gsTable* table = gsNewTable(heap, static_cast<int>(b));
        GS_CHECK(table);
        top -= b;
        for (uint32_t i = 0; i < b; ++i) table->cells[i] = top[i];
        *top++ = gsMakeTable(table);
      } else {
        GS_CHECK(top > temps);
        gsValue count = *--top;
        if (count.tag != GS_NUMBER) {
          release(heap, &count);
          goto pause;
        }
        gsTable* table = gsNewTable(heap, gsTruncInt(count.number));
        GS_CHECK(table);
        *top++ = gsMakeTable(table);
      }
      break;
    }
    case OP_PUSHZ: {
      // Null strings and tables would break every later use of the cell.
      GS_CHECK(b < GS_TAG_COUNT && !gsIsCounted(b) && top < limit);
      *top++ = gsValue{{0}, b};
      break;
    }
    case OP_PUSHTHIS: {
      GS_CHECK(top < limit);
      *top = context->frameCount > 0 ? context->frames[context->frameCount - 1].self : gsZeroValue;
      gsRetainValue(*top++);
      break;
    }
    case OP_JMP: {
      GS_CHECK(b < static_cast<uint32_t>(function->codeCount));
      pc = code + b;
      break;
    }
    case OP_JZ:
    case OP_JNZ: {
      GS_CHECK(top > temps && b < static_cast<uint32_t>(function->codeCount));
      --top;
      if (gsIsTrue(*top) == (gsWordOp(word) == OP_JNZ)) pc = code + b;
      release(heap, top);
      break;
    }
    case OP_ANDJ:
    case OP_ORJ: {
      GS_CHECK(top > temps && b < static_cast<uint32_t>(function->codeCount));
      if (gsIsTrue(top[-1]) == (gsWordOp(word) == OP_ORJ)) {
        pc = code + b;
      } else {
        release(heap, --top);
      }
      break;
    }
    case OP_CALL:
    case OP_CALLM: {
      const uint32_t operands = b + (gsWordOp(word) == OP_CALL ? 1u : 2u);
      GS_CHECK(static_cast<uint32_t>(top - temps) >= operands);
      GS_SAVE();
      const int status = gsWordOp(word) == OP_CALL
                             ? gsCallValue(context, static_cast<int>(b), static_cast<int>(a))
                             : gsCallMethod(context, static_cast<int>(b), static_cast<int>(a));
      if (status != 0) return context->status;
      GS_LOAD();
      break;
    }
    case OP_RET: {
      GS_CHECK(static_cast<uint32_t>(top - base) >= a);
      GS_SAVE();
      if (context->frameCount <= context->entryLevel) return 0;
      context->top = leaveFrame(context, top, static_cast<int>(a));
      if (context->frameCount == context->entryLevel) return 0;
      GS_LOAD();
      break;
    }
    case OP_CAST: {
      GS_CHECK(top > temps && (b == GS_NO_INDEX || b < static_cast<uint32_t>(function->stringCount)));
      gsCast(context, top - 1, static_cast<int>(a), b == GS_NO_INDEX ? nullptr : function->strings[b]);
      break;
    }
    case OP_STOP: {
      GS_SAVE();
      context->status = GS_STATUS_STOP;
      return GS_STATUS_STOP;
    }
    default:
      goto pause;
  }
}
  GS_NEXT();

pause:
  // Faults and breakpoints: the run stops after the word, the frames stay
  // for gsCall to remove.
  GS_SAVE();
halt:
  context->fault = 0;
  return 0;

#undef GS_SAVE
#undef GS_LOAD
#undef GS_ENTER
#undef GS_ENTERABLE
#undef GS_METHOD_ENTERABLE
#undef GS_NATIVE_CALLABLE
#undef GS_CALL_NATIVE
#undef GS_TABLE
#undef GS_NEXT
#undef GS_CHECK
#undef GS_EXTRA
#undef GS_RESULT_PUSHED
#undef GS_CHAIN
}
