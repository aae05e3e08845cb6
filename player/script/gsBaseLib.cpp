// The miscellaneous library: compiling further scripts from a running script,
// globals by index, the debug level and the reserved `error`. Wrong or
// missing arguments: nothing happens and nothing is pushed.
#include <cstdlib>
#include <cstring>

#include "gs.h"
#include "gsNativeSupport.h"

namespace {

using namespace gsArgTags;

// Compilations started by running scripts that have not returned yet. Each
// level holds C stack (compiler, nested gsCall, machine, this native), so a
// script that compiles itself must meet a bound before the stack runs out.
// One thread uses the script system, so a plain counter is enough.
int compileNesting = 0;

// The unit name: only when exactly two arguments are given and the second
// is a string.
const char* unitName(gsContext* context) {
  return gsArgCount(context) == 2 ? gsArgString(context, 1) : nullptr;
}

bool hasNul(const gsString* s) { return std::memchr(s->text, 0, static_cast<size_t>(s->length)) != nullptr; }

// Runs `compile` one nesting level deeper and pushes its status; past the
// bound the run ends with GS_STATUS_NESTING instead.
template <typename Compile>
void nestedCompile(gsContext* context, Compile compile) {
  if (compileNesting >= GS_MAX_COMPILE_NESTING) {
    context->status = GS_STATUS_NESTING;
    return;
  }
  ++compileNesting;
  const int status = compile();
  --compileNesting;
  gsPushInt(context, status);
}

void error(gsContext*) {}

void debug(gsContext* context) {
  if (!gsArgsAre(context, {N})) return;
  context->debugLevel = gsArgInt(context, 0);
}

void compile_file(gsContext* context) {
  if (!gsArgsAre(context, {S})) return;
  const gsString* path = gsArgStringRecord(context, 0);
  const char* unit = unitName(context);
  // A path with a NUL byte names no file (the file system would see a
  // shorter name): like a missing file, status 0.
  if (hasNul(path)) return gsPushInt(context, 0);
  nestedCompile(context, [&] { return gsCompileFile(context, path->text, unit); });
}

// The text goes to the compiler by its length, so a NUL byte inside it is
// a character of the text (the scanner rejects it) rather than its end.
void compile_string(gsContext* context) {
  if (!gsArgsAre(context, {S})) return;
  const gsString* text = gsArgStringRecord(context, 0);
  const char* unit = unitName(context);
  nestedCompile(context, [&] {
    if (text->length == 0) return 0;
    const size_t size = static_cast<size_t>(text->length) + 2;
    char* buffer = static_cast<char*>(std::malloc(size));
    if (!buffer) return 0;
    std::memcpy(buffer, text->text, size - 2);
    buffer[size - 2] = buffer[size - 1] = '\0';
    const int status = gsCompileBuffer(context, buffer, static_cast<int>(size), unit, nullptr);
    std::free(buffer);
    return status;
  });
}

void gid(gsContext* context) {
  if (!gsArgsAre(context, {S})) return;
  gsPushInt(context, gsFindGlobalIndex(context->heap, gsArgStringRecord(context, 0)));
}

void gname(gsContext* context) {
  if (!gsArgsAre(context, {N})) return;
  gsPushGlobalName(context, gsArgInt(context, 0));
}

void gget(gsContext* context) {
  if (!gsArgsAre(context, {N})) return;
  gsPushGlobal(context, gsArgInt(context, 0));
}

// The copy of v moves into the global; when the global refuses it, the copy
// stays on the stack and is the result.
void gset(gsContext* context) {
  if (gsArgCount(context) != 2 || !gsArgsAre(context, {N, ANY})) return;
  gsValue value = context->base[1];
  gsRetainValue(value);
  if (gsPushCell(context, value)) gsSetGlobal(context, gsArgInt(context, 0));
}

}  // namespace

void gsRegisterBaseLibrary(gsContext* context) {
  static const gsNamedNative natives[] = {
      {"error", error},
      {"debug", debug},
      {"compile_file", compile_file},
      {"compile_string", compile_string},
      {"gid", gid},
      {"gname", gname},
      {"gget", gget},
      {"gset", gset},
  };
  gsRegisterNatives(context, natives);
}
