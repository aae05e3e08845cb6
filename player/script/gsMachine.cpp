// The machine's entry points: contexts, calls and returns, indexing. The loop
// over code words is gsExecute.cpp.
#include "gsMachine.h"

#include <cstdlib>

#include "gsMachineCells.h"
#include "gsOperators.h"

using namespace gsmachine;

namespace {

// Installed by gsNewContext as the error callback, so a new context starts with a callback that
// ignores every error.
void doNothing(gsContext*, gsError*) {}

// Releases and pops `count` cells from the top.
void dropCells(gsContext* context, int count) {
  // `top` points one past the last live cell, so each step moves down first and then releases the
  // cell it reached.
  for (; count > 0; --count) release(context->heap, --context->top);
}

// A call that cannot be made: callee and arguments (`count` cells) go, and
// the caller still finds the results it wants, as zero values.
void skipCall(gsContext* context, int count, int wanted) {
  dropCells(context, count);
  // The zero results stop at the end of the stack, so a full stack can leave the caller fewer than
  // `wanted` cells.
  gsValue* limit = context->stack + context->stackCapacity;
  for (; wanted > 0 && context->top < limit; --wanted) *context->top++ = gsZeroValue;
}

// Calls are refused near the end of the stacks, so that runaway recursion
// ends in skipped calls instead of an overflow.
bool callRefused(const gsContext* context, int wanted) {
  // Refused past three quarters of the stack, with every frame in use, or when the wanted results
  // would not fit. With 1000 cells, 751 in use is refused and 750 is allowed.
  const int64_t used = context->top - context->stack;
  return used > static_cast<int64_t>(context->stackCapacity) * 3 / 4 ||
         context->frameCount >= context->frameCapacity || used + wanted > context->stackCapacity;
}

// The function a callee cell names: a function cell with a record, or a
// string naming a global that holds one.
gsFunction* resolveCallee(gsState* heap, const gsValue& callee) {
  // A string callee is looked up by record identity, which is enough because equal texts share one
  // interned record.
  if (callee.tag == GS_FUNCTION) return callee.function;
  if (callee.tag != GS_STRING) return nullptr;
  const int index = gsFindGlobalIndex(heap, callee.string);
  if (index < 0) return nullptr;
  const gsValue& value = heap->globals[index].value;
  return value.tag == GS_FUNCTION ? value.function : nullptr;
}

// Element number of an index cell: a number truncated toward zero, a string
// its member slot (the string is released). False for any other kind.
bool elementNumber(gsState* heap, gsValue* index, int32_t* element) {
  // Truncated toward zero, so 2.9 selects element 2 and -0.5 selects element 0.
  if (index->tag == GS_NUMBER) {
    *element = gsTruncInt(index->number);
    return true;
  }
  if (index->tag == GS_STRING) {
    *element = index->string->memberSlot;
    // The cell is zeroed after its release, so the caller's later release of the index does
    // nothing.
    gsReleaseString(heap, &index->string);
    *index = gsZeroValue;
    return true;
  }
  return false;
}

}  // namespace

namespace gsmachine {

// Takes over the caller's references to `container` and `index`; the result holds its own
// reference. A cell that is not a table goes to gsIndexValue, which handles string bytes.
bool readIndex(gsContext* context, gsValue container, gsValue index, gsValue* result) {
  gsState* heap = context->heap;
  if (container.tag != GS_TABLE) {
    bool ok = gsIndexValue(context, &container, &index);
    *result = ok ? container : gsZeroValue;
    return ok;
  }
  int32_t element = 0;
  // On a bad or out-of-range index, both references are dropped and the result is zero.
  if (!elementNumber(heap, &index, &element) || element < 0 || element >= container.table->count) {
    release(heap, &index);
    gsReleaseTable(heap, &container.table);
    *result = gsZeroValue;
    return false;
  }
  // The element is retained before the table is released: if that was the table's last reference,
  // releasing it releases the elements, and the value would go with them.
  gsValue value = container.table->cells[element];
  gsRetainValue(value);
  gsReleaseTable(heap, &container.table);
  *result = value;
  return true;
}

// Consumes all three cells. On any failure, all three references are dropped and nothing is
// written.
bool writeIndex(gsContext* context, gsValue container, gsValue index, gsValue value) {
  gsState* heap = context->heap;
  int32_t element = 0;
  if (container.tag != GS_TABLE || !elementNumber(heap, &index, &element) || element < 0 ||
      element >= container.table->count) {
    release(heap, &index);
    release(heap, &value);
    release(heap, &container);
    return false;
  }
  store(heap, &container.table->cells[element], value);
  // If this drops the table's last reference, the table goes with the value just stored.
  gsReleaseTable(heap, &container.table);
  return true;
}

}  // namespace gsmachine

// ---- Contexts ------------------------------------------------------------------

gsContext* gsNewContext(gsState* heap) {
  // calloc leaves frameCount, entryLevel, status and function at zero or null.
  auto* context = static_cast<gsContext*>(std::calloc(1, sizeof(gsContext)));
  if (!context) return nullptr;
  // Cells above the top and frames above the count are never read: the
  // stacks need no clearing, and their pages stay untouched until used.
  context->stack = static_cast<gsValue*>(std::malloc(sizeof(gsValue) * GS_STACK_CAPACITY));
  context->frames = static_cast<gsFrame*>(std::malloc(sizeof(gsFrame) * GS_FRAME_CAPACITY));
  if (!context->stack || !context->frames) {
    std::free(context->stack);
    std::free(context->frames);
    std::free(context);
    return nullptr;
  }
  context->stackCapacity = GS_STACK_CAPACITY;
  context->frameCapacity = GS_FRAME_CAPACITY;
  context->top = context->stack;
  context->base = context->stack;
  context->heap = heap;
  context->debugLevel = 3;
  context->errorCallback = doNothing;
  return context;
}

void gsFreeContext(gsContext* context) {
  // Each frame holds a reference to its `self` cell, so frames are released before the stack
  // cells.
  if (!context) return;
  while (context->frameCount > 0) release(context->heap, &context->frames[--context->frameCount].self);
  while (context->top > context->stack) release(context->heap, --context->top);
  std::free(context->stack);
  std::free(context->frames);
  std::free(context);
}

// ---- Calls -----------------------------------------------------------------------

int gsEnterFunction(gsContext* context, int argc, gsValue self, gsFunction* function, int wanted) {
  // The arguments are the top `argc` cells. They become the frame's base, so slot 0 is the first
  // argument.
  gsValue* args = context->top - argc;
  // A script function needs `frameCells` slots from its first argument. The -1 comes back before
  // anything has changed, so the caller can still skip the call.
  if (!function->native && context->stack + context->stackCapacity - args < frameCells(function)) return -1;
  gsRetainValue(self);
  context->frames[context->frameCount++] =
      gsFrame{context->function, context->position, context->base, args, self, wanted, 0};
  context->base = args;
  context->function = function;
  context->position = function->code;
  if (!function->native) {
    context->top =
        fitArguments(context->heap, args, context->top, paramCount(function), frameCells(function));
    return 0;
  }
  // A host function's results are the cells it pushed above `found`. If it pushes 2, gsReturn gets
  // 2; a negative difference counts as 0. A nonzero status leaves the frame in place for the
  // caller to unwind.
  gsValue* found = context->top;
  function->native(context);
  if (context->status != 0) return context->status;
  const int64_t results = context->top - found;
  gsReturn(context, results > 0 ? static_cast<int>(results) : 0);
  return 0;
}

int gsReturn(gsContext* context, int count) {
  // Returns 1 without leaving a frame once the frame count is down to `entryLevel`, the level
  // gsCall records.
  if (context->frameCount <= context->entryLevel) return 1;
  context->top = leaveFrame(context, context->top, count);
  return 0;
}

int gsCallValue(gsContext* context, int argc, int wanted) {
  // Bad counts, or too few cells above the base, return 0 with the stack unchanged.
  if (argc < 0 || wanted < 0 || context->top - context->base < argc + 1) return 0;
  if (callRefused(context, wanted)) {
    skipCall(context, argc + 1, wanted);
    return 0;
  }
  gsValue callee;
  copyCell(&callee, context->top[-1]);
  gsFunction* function = resolveCallee(context->heap, callee);
  if (!function) {
    skipCall(context, argc + 1, wanted);
    return 0;
  }
  // The callee's cell is popped and released before the frame is built, so the arguments end at
  // the top.
  --context->top;
  release(context->heap, &callee);
  const int status = gsEnterFunction(context, argc, gsZeroValue, function, wanted);
  // The callee cell is already gone here, so only the `argc` argument cells are dropped.
  if (status < 0) {
    skipCall(context, argc, wanted);
    return 0;
  }
  return status;
}

int gsCallMethod(gsContext* context, int argc, int wanted) {
  if (argc < 0 || wanted < 0 || context->top - context->base < argc + 2) return 0;
  if (callRefused(context, wanted)) {
    skipCall(context, argc + 2, wanted);
    return 0;
  }
  gsValue container, index;
  copyCell(&container, context->top[-1]);
  copyCell(&index, context->top[-2]);
  gsFunction* function = nullptr;
  // A method is only found as the element of a table, indexed by a number, whose cell names a
  // function.
  if (container.tag == GS_TABLE && index.tag == GS_NUMBER) {
    const int32_t element = gsTruncInt(index.number);
    if (element >= 0 && element < container.table->count)
      function = resolveCallee(context->heap, container.table->cells[element]);
  }
  if (!function) {
    skipCall(context, argc + 2, wanted);
    return 0;
  }
  // The table and index cells are popped, and the table becomes the frame's `self`.
  context->top -= 2;
  const int status = gsEnterFunction(context, argc, container, function, wanted);
  if (status < 0) skipCall(context, argc, wanted);
  // Released last: the frame holds its own reference to the table by now.
  release(context->heap, &container);
  return status < 0 ? 0 : status;
}

int gsCall(gsContext* context) {
  if (context->top <= context->base) return 0;
  // The callee's own cell: everything from it upward is dropped on failure.
  gsValue* savedTop = context->top - 1;
  const int savedEntry = context->entryLevel;
  const int frames = context->frameCount;
  // Nested returns stop at the current frame count. With 2 frames here, gsReturn refuses once the
  // count is back to 2.
  context->entryLevel = frames;
  context->status = 0;
  int status = gsCallValue(context, 0, 0);
  // Only a script function leaves a frame behind to execute; a host function has already returned.
  if (status == 0 && context->frameCount != frames) status = gsExecute(context);
  // On an error or an unbalanced frame count, frames are unwound to the entry level and the stack
  // is cut back, so the caller sees the stack as before the callee was pushed.
  if (status != 0 || context->frameCount != frames) {
    while (context->frameCount > context->entryLevel) gsReturn(context, 0);
    while (context->top > savedTop) release(context->heap, --context->top);
  }
  context->entryLevel = savedEntry;
  return status;
}

// ---- Indexing ----------------------------------------------------------------------

bool gsIndexValue(gsContext* context, gsValue* container, gsValue* index) {
  gsState* heap = context->heap;
  if (container->tag == GS_STRING && index->tag == GS_NUMBER) {
    const int32_t i = gsTruncInt(index->number);
    gsString* text = container->string;
    // Read as unsigned char, so bytes 128 to 255 stay positive; "AB" at index 1 gives 66.
    if (i >= 0 && i < text->length) {
      const float byte = static_cast<unsigned char>(text->text[i]);
      gsReleaseString(heap, &container->string);
      *container = gsMakeNumber(byte);
      return true;
    }
  }
  // Any other pair fails: both cells are released and the container becomes zero.
  release(heap, index);
  release(heap, container);
  *container = gsZeroValue;
  return false;
}

// The result overwrites `*container`; the caller's references pass to readIndex.
bool gsGetIndex(gsContext* context, gsValue* container, gsValue* index) {
  return readIndex(context, *container, *index, container);
}

bool gsSetIndex(gsContext* context, gsValue* container, gsValue* index, gsValue* value) {
  // The references of all three cells pass to writeIndex, whatever the outcome.
  return writeIndex(context, *container, *index, *value);
}
