// Compile units: the declaration and function passes over the top level,
// functions, object classes with their event methods, the local table and
// error reporting.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "gsCompiler.h"
#include "gsOpcodes.h"

namespace {

gsMessageBoxHook gMessageBoxHook = nullptr;

const char* const kEventNames[] = {"OnInit", "OnRun", "OnDraw", "OnEnd"};

int nameLength(const char* name) { return static_cast<int>(std::strlen(name)); }

constexpr size_t kFirstLocalChains = 64;

int32_t& localChainOf(gsCompiler* c, const gsString* name) {
  const int bits = std::countr_zero(c->localChains.size());
  return c->localChains[name->chainHash >> (32 - bits)];
}

// Empties the local index, one chain for each local it holds, and the
// locals, whose references have moved elsewhere.
void forgetLocals(gsCompiler* c) {
  for (const gsLocal& local : c->locals) localChainOf(c, local.name) = -1;
  c->locals.clear();
}

// Starts filling `f` as the current function, in the compiler's arrays.
void beginFunction(gsCompiler* c, gsFunction* f) {
  c->function = f;
  f->strings = std::exchange(c->spareStrings, nullptr);
  f->code = std::exchange(c->spareCode, nullptr);
  f->lines = std::exchange(c->spareLines, nullptr);
  c->recent.clear();
  // A failure inside a loop of an earlier method must not let `break` pass
  // in the next one.
  c->loopDepth = 0;
  c->loopJumps.clear();
  c->line = 1;
}

// Body, goto resolution and the final return of no values.
int compileUnitBody(gsCompiler* c, gsNode* body) {
  if (int status = gsCompileStatements(c, body)) return status;
  if (int status = gsResolveJumps(c)) return status;
  gsEmit(c, 0, OP_RET, 0);
  return 0;
}

// Moves the local names (and their references) into the function record.
void moveLocals(gsCompiler* c, gsFunction* f) {
  const size_t count = c->locals.size();
  if (count == 0) return;
  f->locals = static_cast<int32_t>(count);
  f->localNames = static_cast<gsString**>(std::malloc(sizeof(gsString*) * count));
  for (size_t i = 0; i < count; ++i) f->localNames[i] = c->locals[i].name;
  forgetLocals(c);
}

// Arrays of more entries than this are not copied when their function is
// done.
constexpr int32_t kCopiedEntries = 1024;

// Gives the function arrays of its own, just as long as it fills, and
// takes the compiler's back: most functions are short, and the arrays grow
// in steps of a hundred or more entries. A long array is the function's
// own, cut to its length, and the next function starts with none: a copy
// would hold it twice.
void takeArraysBack(gsCompiler* c, gsFunction* f) {
  const auto own = [](auto*& array, auto*& spare, int32_t count, int32_t& capacity) {
    using Array = std::remove_reference_t<decltype(array)>;
    if (count > kCopiedEntries) {
      array = static_cast<Array>(std::realloc(array, sizeof(*array) * size_t(count)));
      spare = nullptr;
      capacity = 0;
      return;
    }
    spare = array;
    array = nullptr;
    if (count <= 0) return;
    array = static_cast<Array>(std::malloc(sizeof(*array) * size_t(count)));
    std::memcpy(array, spare, sizeof(*array) * size_t(count));
  };
  own(f->strings, c->spareStrings, f->stringCount, c->stringCapacity);
  own(f->code, c->spareCode, f->codeCount, c->codeCapacity);
  own(f->lines, c->spareLines, f->lineCount, c->lineCapacity);
}

void endFunction(gsCompiler* c) {
  c->labels.clear();
  // A cleared map keeps its buckets, and clearing it again costs as many:
  // one function of many labels must not make every later one pay.
  if (!c->labelIndex.empty()) c->labelIndex = decltype(c->labelIndex)();
  gsClearLocals(c);
  c->function = nullptr;
}

gsFunction** eventSlot(gsObjectClass* cls, int event) {
  switch (event) {
    case 1:
      return &cls->onInit;
    case 2:
      return &cls->onRun;
    case 3:
      return &cls->onDraw;
    default:
      return &cls->onEnd;
  }
}

}  // namespace

void gsSetMessageBoxHook(gsMessageBoxHook hook) { gMessageBoxHook = hook; }

void gsInitCompiler(gsCompiler* c) {
  *c = gsCompiler{};
  c->localChains.assign(kFirstLocalChains, -1);
}

void gsFreeCompiler(gsCompiler* c) {
  gsClearLocals(c);
  c->pending.clear();
  c->pending.shrink_to_fit();
  c->loopJumps.clear();
  c->loopJumps.shrink_to_fit();
  std::free(std::exchange(c->spareStrings, nullptr));
  std::free(std::exchange(c->spareCode, nullptr));
  std::free(std::exchange(c->spareLines, nullptr));
  c->stringCapacity = c->codeCapacity = c->lineCapacity = 0;
  c->locals.shrink_to_fit();
  c->labels.clear();
  c->labels.shrink_to_fit();
  c->labelIndex.clear();
}

int gsReportError(gsCompiler* c, int code, int detail, const char* text) {
  gsError error{code, detail, 0, text, c->line, c->source};
  c->context->errorCallback(c->context, &error);
  return code;
}

int gsFindLocal(gsCompiler* c, const char* name) {
  if (c->locals.empty()) return -1;
  return gsFindLocalString(c, gsFindString(c->heap, nameLength(name), name));
}

int gsFindLocalString(gsCompiler* c, const gsString* name) {
  if (!name || c->locals.empty()) return -1;
  for (int32_t slot = localChainOf(c, name); slot >= 0; slot = c->locals[slot].next)
    if (c->locals[slot].name == name) return slot;
  return -1;
}

int gsAddLocal(gsCompiler* c, const char* name) {
  const int length = nameLength(name);
  if (length >= GS_MAX_NAME) return -gsReportError(c, ERR_NAME_TOO_LONG, 0, name);
  const int existing = gsFindLocal(c, name);
  if (existing >= 0) return existing;
  if (int status = gsCheckField(c, static_cast<int64_t>(c->locals.size()) + 1, 0xFFFF, "too many locals"))
    return -status;
  gsString* s = gsInternString(c->heap, length, name);
  const int slot = static_cast<int>(c->locals.size());
  int32_t& head = localChainOf(c, s);
  c->locals.push_back({s, head});
  head = slot;
  if (c->locals.size() > c->localChains.size()) {
    c->localChains.assign(c->localChains.size() * 2, -1);
    for (size_t i = 0; i < c->locals.size(); ++i) {
      int32_t& chain = localChainOf(c, c->locals[i].name);
      c->locals[i].next = chain;
      chain = static_cast<int32_t>(i);
    }
  }
  return slot;
}

void gsClearLocals(gsCompiler* c) {
  for (gsLocal& local : c->locals) {
    localChainOf(c, local.name) = -1;
    gsReleaseString(c->heap, &local.name);
  }
  c->locals.clear();
}

int gsFindDeclaredGlobal(gsCompiler* c, const char* name) {
  const gsString* s = gsFindString(c->heap, nameLength(name), name);
  return s ? gsFindGlobalIndex(c->heap, s) : -1;
}

int gsDeclareGlobal(gsCompiler* c, const char* name, uint32_t tag) {
  if (nameLength(name) >= GS_MAX_NAME) {
    gsReportError(c, ERR_NAME_TOO_LONG, 0, name);
    return -1;
  }
  if (gsFindDeclaredGlobal(c, name) >= 0) return -1;
  const int index = gsDefineGlobal(c->heap, nameLength(name), name);
  if (index < 0) return -1;
  gsGlobal& g = c->heap->globals[index];
  g.value.tag = tag;
  if (tag == GS_FUNCTION) g.flags |= GS_GLOBAL_FUNCTION;
  return index;
}

int gsDeclarePass(gsCompiler* c, gsNode* root) {
  for (gsNode* n = root; n; n = n->next) {
    c->line = n->line;
    if (n->kind == NODE_FUNCTION || n->kind == NODE_OBJECT) {
      const uint32_t tag = n->kind == NODE_FUNCTION ? GS_FUNCTION : GS_CLASS;
      if (gsDeclareGlobal(c, n->text, tag) < 0) return gsReportError(c, ERR_REDEFINITION, 0, n->text);
    } else if (n->kind == NODE_VAR) {
      for (gsNode* name = n->Child(0); name; name = name->next)
        if (gsDeclareGlobal(c, name->text, GS_NUMBER) < 0)
          return gsReportError(c, ERR_REDEFINITION, 0, name->text);
      if (gsNode* init = n->Child(1)) {
        // The initialiser runs as a statement of the unit, in text order.
        gsNode* target = gsNewNamedNode(NODE_IDD, n->line, 0,
                                        gsCopyText(n->Child(0)->text, nameLength(n->Child(0)->text)));
        gsNode* assign = gsNewNode(NODE_ASG, n->line, 0, target, init);
        n->SetChild(1, nullptr);
        assign->next = n->next;
        n->next = assign;
        n = assign;
      }
    }
  }
  return 0;
}

// Unlike the declaration pass, this pass leaves the current line alone: a
// record raised after it (the unit name's redefinition) carries the line the
// last compiled body left.
int gsFunctionPass(gsCompiler* c, gsNode* root) {
  for (gsNode* n = root; n; n = n->next) {
    int status = 0;
    if (n->kind == NODE_FUNCTION)
      status = gsCompileFunction(c, n->text, n->Child(0), n->Child(1));
    else if (n->kind == NODE_OBJECT)
      status = gsCompileObject(c, n->text, n->Child(0));
    if (status) return status;
  }
  return 0;
}

int gsCompileFunction(gsCompiler* c, const char* name, gsNode* params, gsNode* body) {
  const int index = gsFindDeclaredGlobal(c, name);
  gsFunction* f = gsNewFunction(c->heap, c->heap->globals[index].name);
  c->heap->globals[index].value = gsMakeFunction(f);
  beginFunction(c, f);

  int status = 0;
  for (gsNode* p = params; p && !status; p = p->next) {
    c->line = p->line;
    if (gsFindLocal(c, p->text) >= 0) {
      status = gsReportError(c, ERR_REDEFINITION, f->params, p->text);
    } else {
      const int slot = gsAddLocal(c, p->text);
      if (slot < 0)
        status = -slot;
      else
        ++f->params;
    }
  }
  if (!status) {
    if (c->source) f->source = gsInternString(c->heap, nameLength(c->source), c->source);
    c->line = 1;
    status = compileUnitBody(c, body);
  }
  moveLocals(c, f);
  takeArraysBack(c, f);
  if (status) {
    // No partly compiled function may be called.
    gsFreeFunction(c->heap, f);
    c->heap->globals[index].value.function = nullptr;
  }
  endFunction(c);
  return status;
}

int gsCompileEvent(gsCompiler* c, int event, gsNode* body, gsFunction** method) {
  gsFunction* f = static_cast<gsFunction*>(std::calloc(1, sizeof(gsFunction)));
  f->event = event;
  beginFunction(c, f);
  const int status = compileUnitBody(c, body);
  moveLocals(c, f);
  takeArraysBack(c, f);
  if (status) {
    gsFreeFunction(c->heap, f);
    f = nullptr;
  }
  endFunction(c);
  *method = f;
  return status;
}

int gsCompileObject(gsCompiler* c, const char* name, gsNode* methods) {
  const int index = gsFindDeclaredGlobal(c, name);
  gsObjectClass* cls = gsNewObjectClass(c->heap, c->heap->globals[index].name);
  c->heap->globals[index].value = gsMakeClass(cls);
  c->objectClass = cls;
  int result = 0;
  for (gsNode* m = methods; m; m = m->next) {
    int event = 0;
    for (int e = 0; e < 4 && !event; ++e)
      if (std::strcmp(m->text, kEventNames[e]) == 0) event = e + 1;
    if (!event) continue;
    gsFunction* method = nullptr;
    const int status = gsCompileEvent(c, event, m->Child(1), &method);
    gsFunction** slot = eventSlot(cls, event);
    gsFreeFunction(c->heap, *slot);  // a later method of the same name replaces it
    *slot = method;
    if (status && event == 1 && gMessageBoxHook) gMessageBoxHook("error");
    if (!result) result = status;
  }
  c->objectClass = nullptr;
  return result;
}

int gsCompileUnit(gsContext* context, gsNode* root, const char* unit, gsCompiler* c) {
  c->context = context;
  c->heap = context->heap;
  int status = gsDeclarePass(c, root);
  if (!status) status = gsFunctionPass(c, root);
  if (!status && unit) {
    if (gsDeclareGlobal(c, unit, GS_FUNCTION) < 0)
      status = gsReportError(c, ERR_REDEFINITION, 0, unit);
    else
      status = gsCompileFunction(c, unit, nullptr, root);
  }
  c->context = nullptr;
  c->heap = nullptr;
  return status;
}
