// What the machine's entry points (gsMachine.cpp) and its loop
// (gsExecute.cpp) share: copying and storing cells, entering and leaving
// frames, element access. Internal to the script language.
#pragma once

#include <cstdint>

#include "gsHeap.h"
#include "gsMachine.h"
#include "gsValue.h"

namespace gsmachine {

[[gnu::always_inline]] inline void release(gsState* heap, gsValue* cell) { gsReleaseValue(heap, cell); }

// Cells are copied field by field in the machine: a 16-byte copy of a cell
// that was just written by two smaller stores (payload, tag) defeats the
// processor's store-to-load forwarding and stalls the loop.
[[gnu::always_inline]] inline void copyCell(gsValue* to, const gsValue& from) {
  to->payload = from.payload;
  to->tag = from.tag;
}

// Replaces a cell's value, releasing the old one after the new one is in
// place (the new value may hold the last reference to something the old one
// reaches).
[[gnu::always_inline]] inline void store(gsState* heap, gsValue* slot, const gsValue& value) {
  if (!gsIsCounted(slot->tag)) {
    copyCell(slot, value);
    return;
  }
  gsValue old;
  copyCell(&old, *slot);
  copyCell(slot, value);
  gsReleaseCounted(heap, &old);
}

// Parameters of a script function (a negative count from a broken record
// counts as none) and the cells it needs from its frame base: its locals,
// and never fewer than its parameters.
inline int paramCount(const gsFunction* f) { return f->params > 0 ? f->params : 0; }
inline int frameCells(const gsFunction* f) { return f->locals > paramCount(f) ? f->locals : paramCount(f); }

// Fits the arguments between args and top to a callee's `params`
// parameters (surplus released from the top down, missing ones zero) and
// adds its zero locals up to `cells` (paramCount and frameCells; room for
// them was checked). Returns the new top.
[[gnu::always_inline]] inline gsValue* fitArguments(gsState* heap, gsValue* args, gsValue* top, int params,
                                                    int cells) {
  gsValue* paramsEnd = args + params;
  while (top > paramsEnd) gsReleaseValue(heap, --top);
  gsValue* localsEnd = args + cells;
  while (top < localsEnd) *top++ = gsZeroValue;
  return top;
}

// Pops the top frame: the `count` cells below `top` (clamped to the frame)
// become the caller's wanted results, the rest of the frame is released, the
// caller's function, position and base come back. Returns the new top.
[[gnu::always_inline]] inline gsValue* leaveFrame(gsContext* context, gsValue* top, int count) {
  gsState* heap = context->heap;
  const gsFrame& frame = context->frames[context->frameCount - 1];
  gsValue* base = frame.arguments;
  if (count < 0) count = 0;
  if (count > top - base) count = static_cast<int>(top - base);
  gsValue* results = top - count;
  for (gsValue* cell = base; cell < results; ++cell) release(heap, cell);
  const int keep = count < frame.resultsWanted ? count : frame.resultsWanted;
  for (int i = keep; i < count; ++i) release(heap, &results[i]);
  for (int i = 0; i < keep; ++i) copyCell(&base[i], results[i]);
  for (int i = keep; i < frame.resultsWanted; ++i) base[i] = gsZeroValue;
  context->function = frame.callerFunction;
  context->position = frame.callerPosition;
  context->base = frame.callerBase;
  gsValue self;
  copyCell(&self, frame.self);
  gsValue* newTop = base + frame.resultsWanted;
  --context->frameCount;
  release(heap, &self);
  return newTop;
}

// The table of `container` when `index` is a number naming one of its
// elements; null otherwise (the general path then decides). The first form
// takes the number itself.
[[gnu::always_inline]] inline gsTable* tableElementAt(const gsValue& container, float index) {
  if (container.tag != GS_TABLE) return nullptr;
  const int32_t element = gsTruncInt(index);
  return element >= 0 && element < container.table->count ? container.table : nullptr;
}
[[gnu::always_inline]] inline gsTable* tableElement(const gsValue& container, const gsValue& index) {
  return index.tag == GS_NUMBER ? tableElementAt(container, index.number) : nullptr;
}

// t[i] for reading: the result goes to *result (which may be the index or
// the container cell); both operands are consumed. False on a fault.
bool readIndex(gsContext* context, gsValue container, gsValue index, gsValue* result);
// t[i] = value; all three references consumed. False on a fault (operands
// released).
bool writeIndex(gsContext* context, gsValue container, gsValue index, gsValue value);

}  // namespace gsmachine
