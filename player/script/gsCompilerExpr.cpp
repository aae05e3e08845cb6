// Expressions, name resolution, loads, stores and calls.
//
// Left-deep chains (a + b + c ..., a.b.c ..., - - x) are walked with loops,
// not recursion: a generated text can hold hundreds of thousands of terms.
// Recursion remains only into right operands and nested brackets, whose
// depth the parser's stack limit bounds.
#include <cstring>

#include "gsCompiler.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

namespace {

int listLength(const gsNode* n) {
  int count = 0;
  for (; n; n = n->next) ++count;
  return count;
}

int emitPushK(gsCompiler* c, float k) {
  gsEmit(c, 0, OP_PUSHK, 0);
  gsEmitNumber(c, k);
  return 0;
}

int fieldCheckedGlobal(gsCompiler* c, int index) {
  return gsCheckField(c, index, 0xFFFF, "too many globals");
}

// Pushes the value of a name (a plain NODE_IDD, or a NODE_READ of one).
int loadName(gsCompiler* c, gsNode* n) {
  if (std::strcmp(n->text, "this") == 0) {
    gsEmit(c, 0, OP_PUSHTHIS, 0);
    return 0;
  }
  const gsName name = gsLookupName(c, n->text, false);
  if (name.index < 0) return name.status;
  if (name.local) {
    gsEmit(c, static_cast<uint32_t>(name.index), OP_PUSHL, 0);
    return 0;
  }
  const gsGlobal& g = c->heap->globals[name.index];
  if (g.flags & GS_GLOBAL_CONSTANT) {
    if (g.value.tag == GS_NUMBER) return emitPushK(c, g.value.number);
    if (g.value.tag == GS_STRING) {
      const int k = gsAddStringConstant(c, g.value.string->text);
      if (k < 0) return ERR_LIMIT;
      gsEmit(c, static_cast<uint32_t>(k), OP_PUSHS, 0);
      return 0;
    }
  }
  if (int status = fieldCheckedGlobal(c, name.index)) return status;
  gsEmit(c, static_cast<uint32_t>(name.index), OP_PUSHG, 0);
  return 0;
}

// The right operand of `b` and its operator, after its left operand.
int compileOperation(gsCompiler* c, gsNode* b) {
  const uint32_t op = static_cast<uint32_t>(b->subKind);
  gsNode* right = b->Child(1);
  if (op == 19 || op == 20) {
    const int jump = gsEmit(c, kPlaceholder, op == 19 ? OP_ANDJ : OP_ORJ, 0);
    if (int status = gsCompileExpression(c, right, 1)) return status;
    return gsPatchJump(c, jump, gsCodeLength(c));
  }
  if (isNumberLiteral(right)) {
    gsEmit(c, 0, OP_BINOPK, op);
    gsEmitNumber(c, right->value);
    return 0;
  }
  if (int status = gsCompileExpression(c, right, 1)) return status;
  gsEmit(c, 0, OP_BINOP, op);
  return 0;
}

// The chain is walked down with each operator's link to its left operand
// turned to point at the operator above it, and turned back on the way up:
// a chain of millions of operators needs no stack beside its tree.
int compileBinaryChain(gsCompiler* c, gsNode* node) {
  gsNode* above = nullptr;
  gsNode* n = node;
  while (n->kind == NODE_BINARY) {
    c->line = n->line;
    gsNode* left = n->Child(0);
    n->SetChild(0, above);
    above = n;
    n = left;
  }
  int status = gsCompileExpression(c, n, 1);
  // After a failure the links are still turned back.
  while (above) {
    gsNode* b = above;
    above = b->Child(0);
    b->SetChild(0, n);
    n = b;
    if (!status) status = compileOperation(c, b);
  }
  return status;
}

// A minus whose operand is a number literal is folded into the literal.
bool isNegatedLiteral(const gsNode* n) {
  return n->kind == NODE_UNARY && n->subKind == 1 && isNumberLiteral(n->Child(0));
}

int compileUnaryChain(gsCompiler* c, gsNode* node) {
  gsPendingFrame spine(c);
  gsNode* n = node;
  for (; n->kind == NODE_UNARY && !isNegatedLiteral(n); n = n->Child(0)) {
    c->line = n->line;
    spine.Push(n);
  }
  if (isNegatedLiteral(n)) {
    c->line = n->line;
    n->Child(0)->value = -n->Child(0)->value;
    emitPushK(c, n->Child(0)->value);
  } else if (int status = gsCompileExpression(c, n, 1)) {
    return status;
  }
  for (size_t i = spine.Size(); i-- > 0;) gsEmit(c, static_cast<uint32_t>(spine.At(i)->subKind), OP_UNOP, 0);
  return 0;
}

int compileTable(gsCompiler* c, gsNode* n) {
  if (n->value == 0.0f) {  // to_table(size)
    if (int status = gsCompileExpression(c, n->Child(0), 1)) return status;
    gsEmit(c, 0, OP_MKTAB, 0);
    return 0;
  }
  int count = 0;
  for (gsNode* e = n->Child(0); e; e = e->next, ++count)
    if (int status = gsCompileExpression(c, e, 1)) return status;
  if (int status = gsCheckField(c, count, 0xFFFF, "too many elements")) return status;
  gsEmit(c, static_cast<uint32_t>(count), OP_MKTAB, 1);
  return 0;
}

int compileConditional(gsCompiler* c, gsNode* n) {
  if (int status = gsCompileExpression(c, n->Child(0), 1)) return status;
  const int j1 = gsEmit(c, kPlaceholder, OP_JZ, 0);
  if (int status = gsCompileExpression(c, n->Child(1), 1)) return status;
  const int j2 = gsEmit(c, kPlaceholder, OP_JMP, 0);
  if (int status = gsPatchJump(c, j1, gsCodeLength(c))) return status;
  if (int status = gsCompileExpression(c, n->Child(2), 1)) return status;
  return gsPatchJump(c, j2, gsCodeLength(c));
}

int compileCast(gsCompiler* c, gsNode* n) {
  if (int status = gsCompileExpression(c, n->Child(0), 1)) return status;
  uint32_t format = GS_NO_INDEX;
  if (n->text) {
    const int k = gsAddStringConstant(c, n->text);
    if (k < 0) return ERR_LIMIT;
    format = static_cast<uint32_t>(k);
  }
  gsEmit(c, format, OP_CAST, static_cast<uint32_t>(n->subKind));
  return 0;
}

}  // namespace

gsName gsLookupName(gsCompiler* c, const char* name, bool create) {
  const size_t length = std::strlen(name);
  // Locals and globals are both named by interned strings: one search of the
  // string table serves both.
  if (const gsString* s =
          length < GS_MAX_NAME ? gsFindString(c->heap, static_cast<int>(length), name) : nullptr) {
    const int slot = gsFindLocalString(c, s);
    if (slot >= 0) return {slot, true, 0};
    const int global = gsFindGlobalIndex(c->heap, s);
    if (global >= 0) return {global, false, 0};
  }
  if (create) {
    const int slot = gsAddLocal(c, name);
    if (slot < 0) return {-1, true, -slot};
    return {slot, true, 0};
  }
  return {-1, false, gsReportError(c, ERR_UNKNOWN_NAME, 0, name)};
}

int gsCompileLoad(gsCompiler* c, gsNode* node) {
  // a.b.c: the keys from the outside in, then the innermost container, then
  // one index read per level.
  int levels = 0;
  gsNode* n = node;
  for (; n && n->kind == NODE_INDEX; n = n->Child(0), ++levels)
    if (int status = gsCompileExpression(c, n->Child(1), 1)) return status;
  if (!n || n->kind != NODE_IDD) return gsReportError(c, ERR_NODE, n ? n->kind : 0, nullptr);
  if (int status = loadName(c, n)) return status;
  for (int i = 0; i < levels; ++i) gsEmit(c, 0, OP_GETIDX, 0);
  return 0;
}

int gsCompileStore(gsCompiler* c, gsNode* node) {
  if (node->kind == NODE_IDD) {
    const gsName name = gsLookupName(c, node->text, true);
    if (name.index < 0) return name.status;
    if (!name.local)
      if (int status = fieldCheckedGlobal(c, name.index)) return status;
    gsEmit(c, static_cast<uint32_t>(name.index), name.local ? OP_POPL : OP_POPG, 0);
    return 0;
  }
  if (node->kind == NODE_INDEX) {
    if (int status = gsCompileExpression(c, node->Child(1), 1)) return status;
    if (int status = gsCompileLoad(c, node->Child(0))) return status;
    gsEmit(c, 0, OP_SETIDX, 0);
    return 0;
  }
  return gsReportError(c, ERR_NODE, node->kind, nullptr);
}

int gsCompileIntrinsic(gsCompiler* c, gsNode* call, int argc, int wanted) {
  const char* name = call->Child(0)->text;
  for (const gsIntrinsic& in : gsIntrinsics) {
    if (std::strcmp(in.name, name) != 0) continue;
    if (argc != in.args || wanted != in.results) return ERR_INTRINSIC;
    if (in.args == 1)
      gsEmit(c, static_cast<uint32_t>(in.op), OP_UNOP, 0);
    else
      gsEmit(c, 0, OP_BINOP, static_cast<uint32_t>(in.op));
    return 0;
  }
  return 1;
}

int gsCompileCall(gsCompiler* c, gsNode* call, int wanted) {
  c->line = call->line;
  if (int status = gsCheckField(c, wanted, 127, "too many results")) return status;
  const int argc = listLength(call->Child(1));
  if (int status = gsCheckField(c, argc, 0xFFFF, "too many arguments")) return status;
  for (gsNode* arg = call->Child(1); arg; arg = arg->next)
    if (int status = gsCompileExpression(c, arg, 1)) return status;
  gsNode* callee = call->Child(0);
  const uint32_t a = static_cast<uint32_t>(wanted);
  const uint32_t b = static_cast<uint32_t>(argc);
  if (callee->kind == NODE_IDD) {
    const int intrinsic = gsCompileIntrinsic(c, call, argc, wanted);
    if (intrinsic != 1) return intrinsic;
    const gsName name = gsLookupName(c, callee->text, false);
    if (name.index < 0) return name.status;
    if (!name.local)
      if (int status = fieldCheckedGlobal(c, name.index)) return status;
    gsEmit(c, static_cast<uint32_t>(name.index), name.local ? OP_PUSHL : OP_PUSHG, 0);
    gsEmit(c, b, OP_CALL, a);
    return 0;
  }
  if (callee->kind == NODE_INDEX) {
    if (int status = gsCompileExpression(c, callee->Child(1), 1)) return status;
    if (int status = gsCompileLoad(c, callee->Child(0))) return status;
    gsEmit(c, b, OP_CALLM, a);
    return 0;
  }
  return gsReportError(c, ERR_NODE, callee->kind, nullptr);
}

int gsCompileExpression(gsCompiler* c, gsNode* n, int wanted) {
  c->line = n->line;
  switch (n->kind) {
    case NODE_CALL:
      return gsCompileCall(c, n, wanted);
    case NODE_READ:
      // A read of a plain name holds the name itself.
      if (!n->Child(0) && n->text) return loadName(c, n);
      return gsCompileLoad(c, n->Child(0));
    case NODE_VALUE:
      if (n->subKind == VALUE_NUMBER) return emitPushK(c, n->value);
      if (n->subKind == VALUE_STRING) {
        const int k = gsAddStringConstant(c, n->text);
        if (k < 0) return ERR_LIMIT;
        gsEmit(c, static_cast<uint32_t>(k), OP_PUSHS, 0);
        return 0;
      }
      if (n->subKind == VALUE_TABLE) return compileTable(c, n);
      break;
    case NODE_UNARY:
      return compileUnaryChain(c, n);
    case NODE_BINARY:
      return compileBinaryChain(c, n);
    case NODE_CND:
      return compileConditional(c, n);
    case NODE_CAST:
      return compileCast(c, n);
    default:
      break;
  }
  return gsReportError(c, ERR_NODE, n->kind, nullptr);
}
