// Statements and control flow: blocks, assignments, steps, calls, returns,
// if, the three loops with break and continue, labels and goto.
//
// Jump layout: placeholders carry b = 0xFFFF until patched; `break` jumps
// carry a = 1, `continue` a = 2 and forward gotos a = 3 with b = the label
// number. Every jump target is a barrier for the emitter's rewrites.
#include "gsCompiler.h"
#include "gsOpcodes.h"

namespace {

// gsPatchLoopJumps reads field a to pick a target, and gsResolveJumps rewrites only words whose a
// is kJumpGoto. Every jump they finish gets a = 0, so a later pass never sees it again.
constexpr uint32_t kJumpBreak = 1, kJumpContinue = 2, kJumpGoto = 3;

// The current code length as a jump target.
int target(gsCompiler* c, int* out) {
  *out = gsCodeLength(c);
  // The barrier is set before the limit check, so it holds even on failure. Without it, the first
  // instruction at a loop top could be fused into a word before the top, and the jump back would
  // land inside a rewritten instruction.
  gsMarkTarget(c);
  return gsCheckField(c, *out, kLastTarget, "function too long");
}

int compileStatement(gsCompiler* c, gsNode* n);

// Targets are gathered first because the values are pushed left to right and then popped in
// reverse. For example, `a, b = f()` asks the call for 2 results, so b takes the top value and a
// the one below it.
int compileAssignment(gsCompiler* c, gsNode* n) {
  gsPendingFrame targets(c);
  for (gsNode* t = n->Child(0); t; t = t->next) targets.Push(t);
  const int count = static_cast<int>(targets.Size());
  if (int status = gsCheckField(c, count, 127, "too many results")) return status;
  gsNode* value = n->Child(1);
  if (value->kind == NODE_CALL) {
    if (int status = gsCompileExpression(c, value, count)) return status;
  } else {
    // Anything but a call gives one value: the other targets get zero, so
    // that every store pops a value that was pushed.
    if (int status = gsCompileExpression(c, value, 1)) return status;
    // For example, `a, b, c = 5` pushes 5, 0, 0, and the stores then give c = 0, b = 0, a = 5.
    for (int i = 1; i < count; ++i) {
      gsEmit(c, 0, OP_PUSHK, 0);
      gsEmitNumber(c, 0.0f);
    }
  }
  for (size_t i = targets.Size(); i-- > 0;)
    if (int status = gsCompileStore(c, targets.At(i))) return status;
  return 0;
}

// A local name gets a single INCL or DECL. Any other target is loaded, combined with 1 by operator
// 0 (up) or 1 (down), and stored back. The lookup does not create names, so stepping an unknown
// name reports ERR_UNKNOWN_NAME.
int compileStep(gsCompiler* c, gsNode* n) {
  gsNode* t = n->Child(0);
  const bool up = n->subKind == 1;
  if (t->kind == NODE_IDD) {
    const gsName name = gsLookupName(c, t->text, false);
    if (name.index < 0) return name.status;
    if (name.local) {
      gsEmit(c, static_cast<uint32_t>(name.index), up ? OP_INCL : OP_DECL, 0);
      return 0;
    }
  }
  if (int status = gsCompileLoad(c, t)) return status;
  gsEmit(c, 0, OP_PUSHK, 0);
  gsEmitNumber(c, 1.0f);
  gsEmit(c, 0, OP_BINOP, up ? 0 : 1);
  return gsCompileStore(c, t);
}

// For a local and a number literal, the emitter turns these words into one. For example, `x += 1`
// with x in slot 3 emits PUSHL 3 and BINOPK, which becomes LOCOPK; the POPL 3 of the store then
// turns it into INCL 3 when the operator is BOP_ADD.
int compileOperatorAssignment(gsCompiler* c, gsNode* n) {
  if (int status = gsCompileLoad(c, n->Child(0))) return status;
  const uint32_t op = static_cast<uint32_t>(n->subKind);
  if (isNumberLiteral(n->Child(1))) {
    gsEmit(c, 0, OP_BINOPK, op);
    gsEmitNumber(c, n->Child(1)->value);
  } else {
    if (int status = gsCompileExpression(c, n->Child(1), 1)) return status;
    gsEmit(c, 0, OP_BINOP, op);
  }
  return gsCompileStore(c, n->Child(0));
}

// Every value is compiled before the count is checked. RET carries the count in field a.
int compileReturn(gsCompiler* c, gsNode* n) {
  int count = 0;
  for (gsNode* v = n->Child(0); v; v = v->next, ++count)
    if (int status = gsCompileExpression(c, v, 1)) return status;
  if (int status = gsCheckField(c, count, 127, "too many results")) return status;
  gsEmit(c, 0, OP_RET, static_cast<uint32_t>(count));
  return 0;
}

// A nested statement (loop body, branch); `n` stands alone, not in a list.
int compileBody(gsCompiler* c, gsNode* n) { return gsCompileStatements(c, n); }

// break and continue are refused while loopDepth is 0. The depth is restored even when the body
// fails.
int compileLoopBody(gsCompiler* c, gsNode* n) {
  ++c->loopDepth;
  const int status = compileBody(c, n);
  --c->loopDepth;
  return status;
}

// Layout: condition, JZ, then-branch, an optional JMP, else-branch. Without an else, the JZ lands
// just past the then-branch.
int compileIf(gsCompiler* c, gsNode* n) {
  if (int status = gsCompileExpression(c, n->Child(0), 1)) return status;
  const int j1 = gsEmit(c, kPlaceholder, OP_JZ, 0);
  if (int status = compileBody(c, n->Child(1))) return status;
  int j2 = -1;
  // The JMP is emitted before j1 is patched, so j1 skips it and lands on the else-branch.
  if (n->Child(2)) j2 = gsEmit(c, kPlaceholder, OP_JMP, 0);
  if (int status = gsPatchJump(c, j1, gsCodeLength(c))) return status;
  if (!n->Child(2)) return 0;
  if (int status = compileBody(c, n->Child(2))) return status;
  return gsPatchJump(c, j2, gsCodeLength(c));
}

// Layout: top, condition, JZ end, body, JMP top, end. break goes to end, and continue goes to top,
// where the condition is tested again.
int compileWhile(gsCompiler* c, gsNode* n) {
  const size_t jumps = c->loopJumps.size();
  int top = 0, end = 0;
  if (int status = target(c, &top)) return status;
  if (int status = gsCompileExpression(c, n->Child(0), 1)) return status;
  gsFunction* f = c->function;
  int jz = -1;
  // A condition that is a non-zero number literal needs no test.
  const bool endless = !c->recent.empty() && gsWordOp(c->recent.back().word) == OP_PUSHK &&
                       c->recent.back().position + 2 == f->codeCount && f->code[f->codeCount - 1] != 0;
  // The condition's PUSHK and its number word are dropped with their line entries, as the
  // emitter's truncate does. The last entry of recent is popped too, so no rewrite fuses with a
  // removed word. For example, `while (1)` leaves just the body and the back jump.
  if (endless) {
    f->codeCount -= 2;
    while (f->lineCount > 0 && static_cast<int>(f->lines[f->lineCount - 1] & 0xFFFFu) >= f->codeCount)
      --f->lineCount;
    c->recent.pop_back();
  } else {
    jz = gsEmit(c, kPlaceholder, OP_JZ, 0);
  }
  if (int status = compileLoopBody(c, n->Child(1))) return status;
  // The back jump gets its target at once, since top is already known.
  gsEmit(c, static_cast<uint32_t>(top), OP_JMP, 0);
  if (int status = target(c, &end)) return status;
  if (jz >= 0)
    if (int status = gsPatchJump(c, jz, end)) return status;
  gsPatchLoopJumps(c, jumps, end, top);
  return 0;
}

// Layout: top, body, test, condition, JNZ top, end. continue goes to the test, not to top, so the
// condition is still checked.
int compileDo(gsCompiler* c, gsNode* n) {
  const size_t jumps = c->loopJumps.size();
  int top = 0, test = 0, end = 0;
  if (int status = target(c, &top)) return status;
  if (int status = compileLoopBody(c, n->Child(0))) return status;
  if (int status = target(c, &test)) return status;
  if (int status = gsCompileExpression(c, n->Child(1), 1)) return status;
  gsEmit(c, static_cast<uint32_t>(top), OP_JNZ, 0);
  if (int status = target(c, &end)) return status;
  gsPatchLoopJumps(c, jumps, end, test);
  return 0;
}

// The children are init, condition, step and body. Layout: init, top, condition, JZ end, body,
// step, JMP top, end. continue goes to the step.
int compileFor(gsCompiler* c, gsNode* n) {
  const size_t jumps = c->loopJumps.size();
  int top = 0, step = 0, end = 0;
  if (int status = compileBody(c, n->Child(0))) return status;
  if (int status = target(c, &top)) return status;
  if (int status = gsCompileExpression(c, n->Child(1), 1)) return status;
  const int jz = gsEmit(c, kPlaceholder, OP_JZ, 0);
  if (int status = compileLoopBody(c, n->Child(3))) return status;
  if (int status = target(c, &step)) return status;
  if (int status = compileBody(c, n->Child(2))) return status;
  gsEmit(c, static_cast<uint32_t>(top), OP_JMP, 0);
  if (int status = target(c, &end)) return status;
  if (int status = gsPatchJump(c, jz, end)) return status;
  gsPatchLoopJumps(c, jumps, end, step);
  return 0;
}

// A label already placed gets a direct jump. Otherwise the jump carries the label number in b, and
// gsResolveJumps fills it in once the whole function is compiled.
int compileGoto(gsCompiler* c, gsNode* n) {
  int label = gsFindLabel(c, n->text);
  if (label >= 0 && c->labels[label].position >= 0) {
    gsEmit(c, static_cast<uint32_t>(c->labels[label].position), OP_JMP, 0);
    return 0;
  }
  if (label < 0) {
    // Keeping the count at most 0xFFFF keeps every label number at or below 0xFFFE, so it never
    // equals the placeholder.
    if (int status = gsCheckField(c, c->labels.size() + 1, 0xFFFF, "too many labels")) return status;
    // A label created here has position -1 and this goto's line, so an undefined label is reported
    // at its first goto.
    label = gsAddLabel(c, n->text, -1, c->line);
  }
  gsEmit(c, static_cast<uint32_t>(label), OP_JMP, kJumpGoto);
  return 0;
}

int compileLabel(gsCompiler* c, gsNode* n) {
  int position = 0;
  if (int status = target(c, &position)) return status;
  const int label = gsFindLabel(c, n->text);
  // A label that only forward gotos have named receives its position here. A label that already
  // has a position is a duplicate.
  if (label < 0) {
    if (int status = gsCheckField(c, c->labels.size() + 1, 0xFFFF, "too many labels")) return status;
    gsAddLabel(c, n->text, position, c->line);
    return 0;
  }
  if (c->labels[label].position >= 0) return gsReportError(c, ERR_DUPLICATE_LABEL, 0, n->text);
  c->labels[label].position = position;
  return 0;
}

int compileStatement(gsCompiler* c, gsNode* n) {
  switch (n->kind) {
    // These produce no code in a statement list.
    case NODE_FUNCTION:
    case NODE_OBJECT:
    case NODE_VAR:
      return 0;
    case NODE_CALL:
      return gsCompileCall(c, n, 0);
    case NODE_OPCODE:
      // The node's subKind is emitted as a raw opcode with fields a and b zero.
      gsEmit(c, 0, static_cast<uint32_t>(n->subKind), 0);
      return 0;
    case NODE_BREAK:
    case NODE_CONTINUE:
      if (c->loopDepth == 0) return gsReportError(c, ERR_OUTSIDE_LOOP, 0, nullptr);
      // The jump is patched when the innermost enclosing loop finishes.
      c->loopJumps.push_back(
          gsEmit(c, kPlaceholder, OP_JMP, n->kind == NODE_BREAK ? kJumpBreak : kJumpContinue));
      return 0;
    case NODE_RETURN:
      return compileReturn(c, n);
    case NODE_ASG:
      return compileAssignment(c, n);
    case NODE_STEP:
      return compileStep(c, n);
    case NODE_ASGOP:
      return compileOperatorAssignment(c, n);
    case NODE_IF:
      return compileIf(c, n);
    case NODE_WHILE:
      return compileWhile(c, n);
    case NODE_DO:
      return compileDo(c, n);
    case NODE_FOR:
      return compileFor(c, n);
    case NODE_GOTO:
      return compileGoto(c, n);
    case NODE_LABEL:
      return compileLabel(c, n);
    default:
      return gsReportError(c, ERR_NODE, n->kind, nullptr);
  }
}

// Calls `visit` for every instruction word (extra words skipped) in
// first .. last.
template <typename Visit>
void forEachInstruction(gsCompiler* c, int first, int last, Visit visit) {
  // The code pointer is read once, so visit may rewrite words in place but must not append.
  uint32_t* code = c->function->code;
  // Extra words, such as the number word after a PUSHK, are stepped over, so their bits are never
  // read as an opcode.
  for (int i = first; i <= last && i < c->function->codeCount; i += 1 + gsExtraWords(code[i])) {
    ++c->wordsWalked;
    visit(i, code[i]);
  }
}

}  // namespace

int gsCompileStatements(gsCompiler* c, gsNode* list) {
  // Blocks are entered with an explicit stack of "what follows the block",
  // so deeply nested braces do not nest C calls.
  gsPendingFrame after(c);
  gsNode* n = list;
  for (;;) {
    if (!n) {
      if (after.Size() == 0) return 0;
      n = after.Pop();
      continue;
    }
    c->line = n->line;
    // The statement after the block is saved and the walk enters the block's children. A block
    // that ends its list saves null, and popping it just leads to the next pop. For example, `{ x
    // = 1; } y = 2` compiles x = 1 and then pops y = 2.
    if (n->kind == NODE_BLOCK) {
      after.Push(n->next);
      n = n->Child(0);
      continue;
    }
    // The tree of a large text has left the caches by now: the next
    // statement is fetched while this one compiles.
    if (n->next) __builtin_prefetch(n->next);
    if (int status = compileStatement(c, n)) return status;
    n = n->next;
  }
}

// Jumps from first on belong to this loop alone, since inner loops have already patched and
// dropped theirs. Each patched jump target becomes a barrier.
void gsPatchLoopJumps(gsCompiler* c, size_t first, int breakTarget, int continueTarget) {
  for (size_t k = first; k < c->loopJumps.size(); ++k) {
    uint32_t& word = c->function->code[c->loopJumps[k]];
    const int to = gsWordA(word) == kJumpBreak ? breakTarget : continueTarget;
    word = gsMakeWord(OP_JMP, 0, static_cast<uint32_t>(to));
    c->lastWord = word;
    gsMarkTarget(c);
  }
  c->loopJumps.resize(first);
}

int gsResolveJumps(gsCompiler* c) {
  int status = 0;
  forEachInstruction(c, 0, c->function->codeCount - 1, [&](int i, uint32_t word) {
    // Once status is set, the remaining words are still walked but left unchanged, so only the
    // first error is reported.
    if (status || gsWordOp(word) != OP_JMP || gsWordA(word) != kJumpGoto) return;
    const uint32_t label = gsWordB(word);
    if (label >= c->labels.size()) {
      // The error is placed at the line the line table gives for this jump.
      c->line = gsCodeLine(c->function, i);
      status = gsReportError(c, ERR_UNDEFINED_LABEL, static_cast<int>(label), "invalid jump");
      return;
    }
    const gsLabel& l = c->labels[label];
    if (l.position < 0) {
      c->line = l.line;
      status = gsReportError(c, ERR_UNDEFINED_LABEL, 0, l.name);
      return;
    }
    c->function->code[i] = gsMakeWord(OP_JMP, 0, static_cast<uint32_t>(l.position));
    c->lastWord = c->function->code[i];
    gsMarkTarget(c);
  });
  return status;
}

// Labels are unique per function; an index keeps a function with many
// labels from taking quadratic time.
int gsFindLabel(gsCompiler* c, const char* name) {
  // The keys view the tree's label text, so the tree must outlive the function's compilation.
  const auto found = c->labelIndex.find(name);
  return found == c->labelIndex.end() ? -1 : found->second;
}

int gsAddLabel(gsCompiler* c, const char* name, int position, int line) {
  const int number = static_cast<int>(c->labels.size());
  c->labels.push_back({name, position, line});
  // emplace keeps an existing key, but both callers add a label only after gsFindLabel found none.
  c->labelIndex.emplace(name, number);
  return number;
}
