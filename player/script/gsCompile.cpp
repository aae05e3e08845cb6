// The compile entry: scanner, parser and code generator, then the compiled
// top level runs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gs.h"
#include "gsCompiler.h"
#include "gsParser.h"

namespace {

// Compiles `buffer`; a text held by `owned` goes as soon as it is parsed,
// since the tree keeps copies of what it needs of it.
int compileText(gsContext* context, std::unique_ptr<char[]> owned, const char* buffer, int size,
                const char* unit, const char* source) {
  if (!buffer || size == 0) return 0;
  if (size < 2 || buffer[size - 1] != '\0' || buffer[size - 2] != '\0') return ERR_BUFFER;

  // Begun with no node alive on this thread, the compile holds every node
  // there is until it ends, and drops them all at once instead of visiting
  // each; while a caller holds nodes of its own, the tree goes node by node.
  const bool holdsEveryNode = gsLiveNodes() == 0;
  gsNode* root = nullptr;
  if (gsParseBuffer(context, buffer, static_cast<size_t>(size), &root, source)) return ERR_PARSE;
  owned.reset();
  if (!root) return 0;

  auto compiler = std::make_unique<gsCompiler>();
  gsInitCompiler(compiler.get());
  compiler->source = source;
  const int status = gsCompileUnit(context, root, unit, compiler.get());
  gsFreeCompiler(compiler.get());
  if (holdsEveryNode)
    gsFreeEveryNode();
  else
    gsFreeTree(root);

  // The unit runs when its global holds a function, also after a failed
  // compilation that found it defined by an earlier one.
  const int index = unit ? gsFindGlobal(context, unit) : -1;
  if (index >= 0) {
    const gsValue value = context->heap->globals[index].value;
    if (value.tag == GS_FUNCTION && value.function &&
        context->top < context->stack + context->stackCapacity) {
      *context->top++ = value;
      gsCall(context);  // the outcome of the run is not reported
    }
  }
  return status;
}

}  // namespace

int gsCompileBuffer(gsContext* context, char* buffer, int size, const char* unit, const char* source) {
  return compileText(context, nullptr, buffer, size, unit, source);
}

int gsCompileString(gsContext* context, const char* text, const char* unit) {
  if (!text || !*text) return 0;
  const size_t length = std::strlen(text);
  if (length > static_cast<size_t>(INT32_MAX) - 2) return 0;
  std::unique_ptr<char[]> buffer(new char[length + 2]);
  std::memcpy(buffer.get(), text, length);
  buffer[length] = buffer[length + 1] = '\0';
  const char* copy = buffer.get();
  return compileText(context, std::move(buffer), copy, static_cast<int>(length + 2), unit, nullptr);
}

int gsCompileFile(gsContext* context, const char* path, const char* unit) {
  if (!path || !*path) return 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size < 0 || size > INT32_MAX - 2 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return 0;
  }
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size) + 2]);
  const size_t read = std::fread(buffer.get(), 1, static_cast<size_t>(size), file);
  std::fclose(file);
  if (read < static_cast<size_t>(size)) return 0;
  buffer[size] = buffer[size + 1] = '\0';
  const char* text = buffer.get();
  return compileText(context, std::move(buffer), text, static_cast<int>(size + 2), unit, path);
}
