// The table library: eleven natives over tables. Functions that build a new
// table push it first (it then lies just above the arguments, where the
// table helpers reach it as argument `argc`) and fill it there. Wrong or
// missing arguments: nothing happens and nothing is pushed.
#include <algorithm>

#include "gs.h"
#include "gsMachine.h"
#include "gsNativeSupport.h"

namespace {

using namespace gsArgTags;

// Pushes a new table of `count` zero elements; its argument number (the
// count of the caller's arguments) or -1 when it could not be pushed.
int pushNewTable(gsContext* context, int count) {
  const int arg = gsArgCount(context);
  gsTable* table = gsNewTable(context->heap, count);
  if (!table || !gsPushCell(context, gsMakeTable(table))) return -1;
  return arg;
}

void tabsize(gsContext* context) {
  if (!gsArgsAre(context, {T})) return;
  gsPushInt(context, gsArgTable(context, 0)->count);
}

void tabresize(gsContext* context) {
  if (!gsArgsAre(context, {T, N})) return;
  gsTable* table = gsArgTable(context, 0);
  const int count = std::max(0, gsArgInt(context, 1));
  if (count > GS_MAX_TABLE_COUNT) return;
  for (int i = count; i < table->count; ++i) {
    gsReleaseValue(context->heap, &table->cells[i]);
    table->cells[i] = gsZeroValue;
  }
  gsResizeTable(context->heap, table, count);
}

void tabsub(gsContext* context) {
  if (!gsArgsAre(context, {T})) return;
  const int size = gsArgTable(context, 0)->count;
  const gsRange range = gsClampRange(gsOptInt(context, 1, 0), gsOptInt(context, 2, size), size);
  const int result = pushNewTable(context, range.count);
  if (result >= 0) gsTableCopy(context, 0, range.start, result, 0, range.count);
}

void tabcut(gsContext* context) {
  if (!gsArgsAre(context, {T})) return;
  const int size = gsArgTable(context, 0)->count;
  int64_t start = gsOptInt(context, 1, 0);
  int64_t count = gsOptInt(context, 2, size);
  if (start < 0) {
    count += start;
    start = 0;
  }
  start = std::min<int64_t>(start, size);
  count = std::clamp<int64_t>(count, 0, size - start);
  const int kept = size - static_cast<int>(count);
  const int result = pushNewTable(context, kept);
  if (result < 0) return;
  gsTableCopy(context, 0, 0, result, 0, static_cast<int>(start));
  gsTableCopy(context, 0, static_cast<int>(start + count), result, static_cast<int>(start),
              kept - static_cast<int>(start));
}

// A new table: the first `pos` elements of t1, all of t2, the rest of t1.
void pushJoined(gsContext* context, int pos) {
  const int size1 = gsArgTable(context, 0)->count;
  const int size2 = gsArgTable(context, 1)->count;
  const int result = pushNewTable(context, size1 + size2);
  if (result < 0) return;
  gsTableCopy(context, 0, 0, result, 0, pos);
  gsTableCopy(context, 1, 0, result, pos, size2);
  gsTableCopy(context, 0, pos, result, pos + size2, size1 - pos);
}

void tabadd(gsContext* context) {
  if (!gsArgsAre(context, {T, T})) return;
  pushJoined(context, gsArgTable(context, 0)->count);
}

void tabins(gsContext* context) {
  if (!gsArgsAre(context, {T, T})) return;
  const int size1 = gsArgTable(context, 0)->count;
  pushJoined(context, std::clamp(gsOptInt(context, 2, size1), 0, size1));
}

// Elements of t1 that equal no element of t2 by identity (both words of the
// cell: numbers bit for bit, strings and tables by record), in order.
void tabrem(gsContext* context) {
  if (!gsArgsAre(context, {T, T})) return;
  const gsTable* t1 = gsArgTable(context, 0);
  const gsTable* t2 = gsArgTable(context, 1);
  auto removed = [t2](const gsValue& cell) {
    return std::any_of(t2->cells, t2->cells + t2->count,
                       [&cell](const gsValue& other) { return gsSameValue(cell, other); });
  };
  const int kept = static_cast<int>(
      std::count_if(t1->cells, t1->cells + t1->count, [&](const gsValue& cell) { return !removed(cell); }));
  const int result = pushNewTable(context, kept);
  if (result < 0) return;
  int out = 0;
  for (int i = 0; i < t1->count; ++i) {
    if (!removed(t1->cells[i])) gsTableCopy(context, 0, i, result, out++, 1);
  }
}

void tabset(gsContext* context) {
  if (!gsArgsAre(context, {T, ANY})) return;
  gsTable* table = gsArgTable(context, 0);
  const int size = table->count;
  const gsRange range = gsClampRange(gsOptInt(context, 2, 0), gsOptInt(context, 3, size), size);
  for (int i = range.start; i < range.start + range.count; ++i) {
    const gsValue value = context->base[1];
    gsRetainValue(value);
    gsReleaseValue(context->heap, &table->cells[i]);
    table->cells[i] = value;
  }
}

void tabcpy(gsContext* context) {
  if (!gsArgsAre(context, {T, N, N, N})) return;
  gsTable* table = gsArgTable(context, 0);
  const int64_t size = table->count;
  int64_t from = gsArgInt(context, 1), to = gsArgInt(context, 2), count = gsArgInt(context, 3);
  if (from < 0) {
    count += from;
    from = 0;
  }
  if (from >= size) return;
  to = std::max<int64_t>(to, 0);
  if (to >= size || count < 0) return;
  count = std::min({count, size - from, size - to});
  if (count == 0 || from == to) return;
  if (to > from && to < from + count) {
    // The ranges overlap with the destination above: copy from the top down.
    for (int64_t k = count - 1; k >= 0; --k)
      gsTableCopy(context, 0, static_cast<int>(from + k), 0, static_cast<int>(to + k), 1);
  } else {
    gsTableCopy(context, 0, static_cast<int>(from), 0, static_cast<int>(to), static_cast<int>(count));
  }
}

void tabpop(gsContext* context) {
  if (!gsArgsAre(context, {T})) return;
  const int size = gsArgTable(context, 0)->count;
  const int pos = gsArgCount(context) == 2 ? gsOptInt(context, 1, size - 1) : size - 1;
  if (pos < 0 || pos >= size) return;
  gsTableRemove(context, pos);
}

}  // namespace

void gsTabPush(gsContext* context) {
  if (!gsArgsAre(context, {T, ANY})) return;
  gsTable* table = gsArgTable(context, 0);
  const int size = table->count;
  const int pos = context->top - context->base == 3 ? std::clamp(gsOptInt(context, 2, size), 0, size) : size;
  // Copied field by field: the machine has just written the argument so,
  // and a copy of the whole cell would wait for both writes.
  gsValue value;
  value.payload = context->base[1].payload;
  value.tag = context->base[1].tag;
  gsRetainValue(value);
  if (pos == size && context->top < context->stack + context->stackCapacity) {
    // Appending, as the insert below would, without its trip over the
    // stack; within the table's room only the count changes.
    if (size < table->room)
      table->count = size + 1;
    else if (!gsResizeTable(context->heap, table, size + 1)) {
      gsReleaseValue(context->heap, &value);
      return;
    }
    table->cells[size].payload = value.payload;
    table->cells[size].tag = value.tag;
    return;
  }
  if (gsPushCell(context, value)) gsTableInsert(context, pos);
}

void gsRegisterTabLibrary(gsContext* context) {
  static const gsNamedNative natives[] = {
      {"tabsize", tabsize}, {"tabresize", tabresize}, {"tabsub", tabsub}, {"tabcut", tabcut},
      {"tabadd", tabadd},   {"tabins", tabins},       {"tabrem", tabrem}, {"tabset", tabset},
      {"tabcpy", tabcpy},   {"tabpush", gsTabPush},   {"tabpop", tabpop},
  };
  gsRegisterNatives(context, natives);
}
