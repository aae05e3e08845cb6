// The host interface: registration, globals, argument and push helpers and
// the table helpers natives use.
#include <cstring>
#include <initializer_list>

#include "gs.h"
#include "gsNativeSupport.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

namespace {

// The stack is full when top reaches stack + stackCapacity; every push below checks this first and
// does nothing, or returns false, when there is no room.
bool stackHasRoom(const gsContext* context) { return context->top < context->stack + context->stackCapacity; }

// The entry of a global that exists (index inside the table, entry named).
gsGlobal* namedGlobal(gsContext* context, int index) {
  gsState* heap = context->heap;
  // Rejects indexes outside the table; a slot inside it whose name is null is reported as no
  // global, so callers can pass any int.
  if (index < 0 || index >= heap->globalCapacity) return nullptr;
  gsGlobal* global = &heap->globals[index];
  return global->name ? global : nullptr;
}

int findGlobal(gsState* heap, const char* name, int length) {
  // Only an already interned string can name a global, so a name never interned gives -1 without
  // searching the globals.
  gsString* interned = gsFindString(heap, length, name);
  return interned ? gsFindGlobalIndex(heap, interned) : -1;
}

}  // namespace

// ---- Support shared by the natives ---------------------------------------------

bool gsPushCell(gsContext* context, gsValue cell) {
  // The cell's reference belongs to this call, so a full stack releases it instead of dropping it;
  // callers must not release it again.
  if (!stackHasRoom(context)) {
    gsReleaseValue(context->heap, &cell);
    return false;
  }
  *context->top++ = cell;
  return true;
}

int gsOptInt(gsContext* context, int i, int fallback) {
  // The fallback covers both a missing argument and one that is not a number; a number is
  // truncated to an int.
  if (i >= gsArgCount(context) || context->base[i].tag != GS_NUMBER) return fallback;
  return gsTruncInt(context->base[i].number);
}

gsRange gsClampRange(int start, int count, int size) {
  // Widening to 64 bits keeps start + count from overflowing. Example: start -3, count 10, size 5
  // gives s 0, c 7, then c 5. Start 8, count 2, size 5 gives c -3, clamped to 0.
  int64_t s = start, c = count;
  if (s < 0) {
    c += s;
    s = 0;
  }
  if (s + c > size) c = size - s;
  if (c < 0) c = 0;
  return {static_cast<int>(s), static_cast<int>(c)};
}

void gsTextBuilder::append(const char* bytes, int64_t length) {
  // A failure sticks: later appends are ignored and push returns false, so the text is never
  // pushed with a part missing.
  if (failed_ || length <= 0) return;
  if (length_ + length > GS_MAX_STRING_LENGTH) {
    failed_ = true;
    return;
  }
  // The scratch buffer is requested at the full new length; the new bytes are copied after the
  // length_ bytes already built.
  char* scratch = gsScratchBuffer(heap_, static_cast<int>(length_ + length));
  if (!scratch) {
    failed_ = true;
    return;
  }
  std::memcpy(scratch + length_, bytes, static_cast<size_t>(length));
  length_ += length;
}

bool gsTextBuilder::push(gsContext* context) {
  if (failed_) return false;
  // An empty text uses a literal "" rather than the scratch buffer, which the builder has not
  // requested when nothing was appended.
  const char* text = length_ ? heap_->scratch : "";
  return gsPushString(context, text, static_cast<int>(length_)) != nullptr;
}

// ---- Registration ----------------------------------------------------------------

int gsRegisterConstant(gsContext* context, float value) {
  gsState* heap = context->heap;
  int index = gsDefineGlobal(heap, 2, "pi");
  if (index < 0) return -1;
  gsGlobal& global = heap->globals[index];
  // The earlier value is released before it is overwritten, so registering again drops the old
  // reference.
  gsReleaseValue(heap, &global.value);
  global.flags = GS_GLOBAL_HOST | GS_GLOBAL_CONSTANT;
  global.value = gsMakeNumber(value);
  return index;
}

int gsRegisterFunction(gsContext* context, const char* name, gsNativeFunction function) {
  gsState* heap = context->heap;
  const int length = static_cast<int>(std::strlen(name));
  int index = findGlobal(heap, name, length);
  if (index >= 0) {
    // Only a function global that holds a record can take a native; any
    // other kind keeps its value, and its payload is never read as a record.
    gsGlobal& global = heap->globals[index];
    // An existing global keeps its record and only has its native replaced, so values that already
    // point at the record also call the new native.
    if (global.value.tag != GS_FUNCTION || !global.value.function) return -1;
    global.value.function->native = function;
    return index;
  }
  index = gsDefineGlobal(heap, length, name);
  if (index < 0) return -1;
  gsGlobal& global = heap->globals[index];
  // The record takes the global's name string rather than the caller's text.
  gsFunction* record = gsNewFunction(heap, global.name);
  if (!record) return -1;
  record->native = function;
  global.flags = GS_GLOBAL_HOST | GS_GLOBAL_FUNCTION;
  global.value = gsMakeFunction(record);
  return index;
}

// ---- Globals -----------------------------------------------------------------------

int gsFindGlobal(gsContext* context, const char* name) {
  if (!name) return -1;
  return findGlobal(context->heap, name, static_cast<int>(std::strlen(name)));
}

void gsPushGlobal(gsContext* context, int index) {
  gsGlobal* global = namedGlobal(context, index);
  // A bad index or a full stack pushes nothing. Otherwise the value is retained, because the
  // global and the stack cell each hold a reference.
  if (!global || !stackHasRoom(context)) return;
  gsRetainValue(global->value);
  *context->top++ = global->value;
}

void gsSetGlobal(gsContext* context, int index) {
  gsGlobal* global = namedGlobal(context, index);
  if (!global || context->top <= context->stack) return;
  // Constants and function globals are refused. The popped value is then not taken, so it stays on
  // the stack for the caller.
  if (global->flags & (GS_GLOBAL_CONSTANT | GS_GLOBAL_FUNCTION)) return;
  gsReleaseValue(context->heap, &global->value);
  // The value moves from the stack into the global, so its reference passes over without a retain.
  global->value = *--context->top;
}

void gsPushGlobalName(gsContext* context, int index) {
  gsGlobal* global = namedGlobal(context, index);
  if (!global || !stackHasRoom(context)) return;
  // The name's refcount is raised directly, because the pushed string cell owns one more reference
  // to it.
  ++global->name->refcount;
  *context->top++ = gsMakeString(global->name);
}

int gsGlobalTag(gsContext* context, int index) {
  gsGlobal* global = namedGlobal(context, index);
  return global ? static_cast<int>(global->value.tag) : -1;
}

bool gsGlobalNumber(gsContext* context, int index, float* value) {
  gsGlobal* global = namedGlobal(context, index);
  if (!global || global->value.tag != GS_NUMBER) return false;
  *value = global->value.number;
  return true;
}

const char* gsGlobalString(gsContext* context, int index, int* length) {
  gsGlobal* global = namedGlobal(context, index);
  if (!global || global->value.tag != GS_STRING) return nullptr;
  // The returned pointer is the record's own text, not a copy. The length is given separately
  // because the text may contain NUL bytes.
  if (length) *length = global->value.string->length;
  return global->value.string->text;
}

const char* gsGlobalName(gsContext* context, int index, int* length) {
  gsGlobal* global = namedGlobal(context, index);
  if (!global) return nullptr;
  if (length) *length = global->name->length;
  return global->name->text;
}

gsObjectClass* gsGlobalClass(gsContext* context, int index) {
  gsGlobal* global = namedGlobal(context, index);
  return global && global->value.tag == GS_CLASS ? global->value.objectClass : nullptr;
}

// ---- Calls -------------------------------------------------------------------------

int gsCallFunction(gsContext* context, gsFunction* function) {
  if (!function || !stackHasRoom(context)) return 0;
  // A function whose first word returns nothing does nothing: it is not
  // entered. Layers call each instance's events every frame, and most
  // objects leave some of them empty.
  if (!function->native && function->codeCount > 0 && function->code[0] == gsMakeWord(OP_RET)) {
    // Status 0 and a return of 0 report the skipped call as a call that ran.
    context->status = 0;
    return 0;
  }
  *context->top++ = gsMakeFunction(function);
  return gsCall(context);
}

int gsCallNative(gsContext* context, gsNativeFunction native, const gsValue* args, int argc, gsValue* results,
                 int capacity) {
  // All argc arguments must fit in the free stack space at once. A negative count is refused, with
  // -1.
  if (argc < 0 || argc > context->stack + context->stackCapacity - context->top) return -1;
  gsValue* const savedBase = context->base;
  // The arguments are placed above the caller's values, and base points at the first one, so the
  // native reads them as arguments 0 to argc - 1.
  gsValue* const base = context->top;
  for (int i = 0; i < argc; ++i) {
    gsRetainValue(args[i]);
    *context->top++ = args[i];
  }
  context->base = base;
  native(context);
  // Results are the cells the native pushed above its arguments. Example: argc 2, three pushed,
  // capacity 1: results[0] takes the first, the other two are released, and 3 is returned.
  const int pushed = static_cast<int>(context->top - (base + argc));
  for (int i = 0; i < pushed; ++i) {
    // Results copied out keep their reference, so the caller owns them; those past capacity are
    // released.
    if (i < capacity)
      results[i] = base[argc + i];
    else
      gsReleaseValue(context->heap, &base[argc + i]);
  }
  context->top = base + argc;
  while (context->top > base) gsReleaseValue(context->heap, --context->top);
  context->base = savedBase;
  return pushed;
}

// ---- Arguments ---------------------------------------------------------------------

int gsArgCount(gsContext* context) { return static_cast<int>(context->top - context->base); }

// Arguments are read without a bounds check: i must be below gsArgCount.
int gsArgTag(gsContext* context, int i) { return static_cast<int>(context->base[i].tag); }

float gsArgNumber(gsContext* context, int i) {
  const gsValue& cell = context->base[i];
  return cell.tag == GS_NUMBER ? cell.number : 0.0f;
}

int gsArgInt(gsContext* context, int i) {
  const gsValue& cell = context->base[i];
  return cell.tag == GS_NUMBER ? gsTruncInt(cell.number) : 0;
}

const char* gsArgString(gsContext* context, int i) {
  const gsValue& cell = context->base[i];
  return cell.tag == GS_STRING ? cell.string->text : nullptr;
}

int gsArgLength(gsContext* context, int i) {
  const gsValue& cell = context->base[i];
  // The length of a string is its byte count and the length of a table is its cell count; any
  // other kind has length 0.
  if (cell.tag == GS_STRING) return cell.string->length;
  if (cell.tag == GS_TABLE) return cell.table->count;
  return 0;
}

// ---- Results -----------------------------------------------------------------------

void gsPushInt(gsContext* context, int value) { gsPushNumber(context, static_cast<float>(value)); }

// Host functions compute their results with the platform's arithmetic: a
// NaN among them becomes the language's one NaN, like an operator's.
void gsPushNumber(gsContext* context, float value) {
  // A full stack drops the number silently.
  if (stackHasRoom(context)) *context->top++ = gsMakeNumber(gsCanonicalNan(value));
}

gsString* gsPushString(gsContext* context, const char* text, int length) {
  if (!text) return nullptr;
  // A negative length means the text ends at its first NUL.
  if (length < 0) length = static_cast<int>(std::strlen(text));
  gsString* record = gsInternString(context->heap, length, text);
  if (!record) return nullptr;
  return gsPushCell(context, gsMakeString(record)) ? record : nullptr;
}

// ---- Tables of arguments -----------------------------------------------------------

void gsTableInsert(gsContext* context, int position) {
  gsTable* table = gsArgTable(context, 0);
  // The value is popped before the position is checked, so every path either stores it or releases
  // it. The table is argument 0.
  gsValue cell = *--context->top;
  const int count = table->count;
  // Position may equal count, which appends. Example: count 3, position 1 moves cells 1 and 2 to 2
  // and 3.
  if (position < 0 || position > count || !gsResizeTable(context->heap, table, count + 1)) {
    gsReleaseValue(context->heap, &cell);
    return;
  }
  std::memmove(table->cells + position + 1, table->cells + position,
               static_cast<size_t>(count - position) * sizeof(gsValue));
  table->cells[position] = cell;
}

void gsTableRemove(gsContext* context, int i) {
  gsTable* table = gsArgTable(context, 0);
  const int count = table->count;
  if (i < 0 || i >= count) return;
  gsValue cell = table->cells[i];
  std::memmove(table->cells + i, table->cells + i + 1, static_cast<size_t>(count - i - 1) * sizeof(gsValue));
  // The last slot is cleared because its contents now sit one position lower; the removed cell's
  // reference goes to the stack.
  table->cells[count - 1] = gsZeroValue;
  gsResizeTable(context->heap, table, count - 1);
  gsPushCell(context, cell);
}

void gsTableSet(gsContext* context, int arg, int i) {
  gsTable* table = gsArgTable(context, arg);
  gsValue cell = *--context->top;
  // An index outside the table releases the popped value.
  if (i < 0 || i >= table->count) {
    gsReleaseValue(context->heap, &cell);
    return;
  }
  gsReleaseValue(context->heap, &table->cells[i]);
  table->cells[i] = cell;
}

void gsTablePush(gsContext* context, int i) {
  gsTable* table = gsArgTable(context, 0);
  if (i < 0 || i >= table->count) return;
  gsValue cell = table->cells[i];
  // The value is retained because the table keeps its cell while the stack gets a copy.
  gsRetainValue(cell);
  gsPushCell(context, cell);
}

void gsTableCopy(gsContext* context, int sourceArg, int sourceIndex, int destArg, int destIndex, int count) {
  gsTable* source = gsArgTable(context, sourceArg);
  gsTable* dest = gsArgTable(context, destArg);
  // No range is checked: both runs of count cells must lie inside their tables.
  for (int k = 0; k < count; ++k) {
    const gsValue cell = source->cells[sourceIndex + k];
    gsRetainValue(cell);  // before the release: the two may be one cell
    gsReleaseValue(context->heap, &dest->cells[destIndex + k]);
    dest->cells[destIndex + k] = cell;
  }
}

// ---- Intrinsics --------------------------------------------------------------------

const char* gsIntrinsicName(int i) {
  // An index outside the intrinsics table gives null.
  return i >= 0 && i < GS_INTRINSIC_COUNT ? gsIntrinsics[i].name : nullptr;
}
