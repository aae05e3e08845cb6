// Small helpers that the library natives share: argument checks, pushing a
// cell whose reference moves to the stack, the range clamping of the table
// and string functions, and a text builder on the heap's scratch buffer.
// Internal to the script library; hosts use gs.h.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "gs.h"

// A library: its natives in registration order.
struct gsNamedNative {
  const char* name;
  gsNativeFunction function;
};
template <size_t N>
void gsRegisterNatives(gsContext* context, const gsNamedNative (&natives)[N]) {
  for (const gsNamedNative& native : natives) gsRegisterFunction(context, native.name, native.function);
}

// Pushes `cell`, whose reference the stack takes over. When the stack is full
// the push is skipped and the reference dropped. True when pushed.
bool gsPushCell(gsContext* context, gsValue cell);

// Short names of the tags the natives' argument checks list.
namespace gsArgTags {
constexpr int S = GS_STRING, T = GS_TABLE, N = GS_NUMBER, ANY = -1;
}

// True when at least `count` arguments were passed and the first `count`
// have the tags given (one per argument; -1 accepts any tag). Inline: every
// native call begins with it.
inline bool gsArgsAre(gsContext* context, std::initializer_list<int> tags) {
  if (context->top - context->base < static_cast<std::ptrdiff_t>(tags.size())) return false;
  const gsValue* arg = context->base;
  for (int tag : tags) {
    if (tag >= 0 && arg->tag != static_cast<uint32_t>(tag)) return false;
    ++arg;
  }
  return true;
}

inline gsTable* gsArgTable(gsContext* context, int i) { return context->base[i].table; }
inline gsString* gsArgStringRecord(gsContext* context, int i) { return context->base[i].string; }

// Optional number argument i: its truncation when present and a number,
// else `fallback`.
int gsOptInt(gsContext* context, int i, int fallback);

// A start and count clamped to 0 .. size: start defaults to 0 and count to
// size; a negative start is added to count and becomes 0; count is cut to
// size - start and a negative count becomes 0 (then start may exceed size).
struct gsRange {
  int start;
  int count;
};
gsRange gsClampRange(int start, int count, int size);

// Builds a text piece by piece in the heap's scratch buffer (asking for room
// before every piece, since the buffer may move) and interns it. A text that
// would exceed GS_MAX_STRING_LENGTH or cannot get room marks the builder
// failed; pushing a failed builder pushes nothing.
class gsTextBuilder {
 public:
  explicit gsTextBuilder(gsState* heap) : heap_(heap) {}
  void append(const char* bytes, int64_t length);
  void appendByte(char byte) { append(&byte, 1); }
  // Pushes the built text as a string; false when nothing was pushed.
  bool push(gsContext* context);

 private:
  gsState* heap_;
  int64_t length_ = 0;
  bool failed_ = false;
};
