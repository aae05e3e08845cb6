// The emitter: appends code words to the current function, keeps its line
// table and string constants, and rewrites the last instructions on the fly
// (constant folding, fused local operations, increments).
#include <cstdlib>
#include <cstring>

#include "gsCompiler.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

namespace {

constexpr int kCodeStep = 128;
constexpr int kLineStep = 128;
constexpr int kStringStep = 32;

// Grows by at least `step` entries and by half the size, so that filling a
// long function does not copy its code over and over.
template <typename T>
void grow(T*& array, int32_t& capacity, int32_t count, int step) {
  if (count < capacity) return;
  capacity += capacity / 2 > step ? capacity / 2 : step;
  array = static_cast<T*>(std::realloc(array, sizeof(T) * static_cast<size_t>(capacity)));
}

void addLine(gsCompiler* c, int index) {
  gsFunction* f = c->function;
  const uint32_t line = static_cast<uint32_t>(c->line) & 0xFFFFu;
  if (f->lineCount > 0 && (f->lines[f->lineCount - 1] >> 16) == line) return;
  grow(f->lines, c->lineCapacity, f->lineCount, kLineStep);
  f->lines[f->lineCount++] = (static_cast<uint32_t>(index) & 0xFFFFu) | (line << 16);
}

int append(gsCompiler* c, uint32_t word) {
  gsFunction* f = c->function;
  grow(f->code, c->codeCapacity, f->codeCount, kCodeStep);
  const int index = f->codeCount++;
  f->code[index] = word;
  addLine(c, index);
  return index;
}

// Drops the words from `count` on, with the line entries that start there.
void truncate(gsCompiler* c, int count) {
  gsFunction* f = c->function;
  f->codeCount = count;
  while (f->lineCount > 0 && static_cast<int>(f->lines[f->lineCount - 1] & 0xFFFFu) >= count) --f->lineCount;
}

void appendInstruction(gsCompiler* c, uint32_t word) {
  const int index = append(c, word);
  c->lastWord = word;
  // Only the last three instructions are ever looked at.
  if (c->recent.size() >= 64) c->recent.erase(c->recent.begin(), c->recent.begin() + 32);
  c->recent.push_back({index, word});
}

// The last instruction now counts as `word` for the rewrites.
void setLast(gsCompiler* c, uint32_t word) {
  c->lastWord = word;
  c->recent.back().word = word;
}

uint32_t opOf(const gsEmitted& e) { return gsWordOp(e.word); }

// Folds "push-number x; operator-with-immediate k" into one push of the result.
void foldConstant(gsCompiler* c) {
  const size_t n = c->recent.size();
  if (n < 2) return;
  const gsEmitted last = c->recent[n - 1];
  const gsEmitted before = c->recent[n - 2];
  gsFunction* f = c->function;
  if (opOf(last) != OP_BINOPK || opOf(before) != OP_PUSHK) return;
  if (before.position + 2 != last.position || last.position + 2 != f->codeCount) return;
  const uint32_t op = gsWordA(last.word);
  const float k = gsWordFloat(f->code[last.position + 1]);
  if ((op == BOP_DIV || op == BOP_MOD) && k == 0.0f) return;
  gsValue left = gsMakeNumber(gsWordFloat(f->code[before.position + 1]));
  gsValue right = gsMakeNumber(k);
  gsApplyBinary(c->context, op, &left, &right);
  f->code[before.position + 1] = static_cast<uint32_t>(left.payload);
  truncate(c, last.position);
  c->recent.pop_back();
  c->lastWord = c->recent.back().word;
}

}  // namespace

int gsCodeLength(const gsCompiler* c) { return c->function->codeCount; }

int gsCheckField(gsCompiler* c, int64_t value, int64_t limit, const char* what) {
  if (value <= limit) return 0;
  return gsReportError(c, ERR_LIMIT, 0, what);
}

void gsMarkTarget(gsCompiler* c) { c->recent.clear(); }

int gsEmitNumber(gsCompiler* c, float number) { return append(c, gsFloatWord(number)); }

int gsEmitWord(gsCompiler* c, uint32_t word) { return append(c, word); }

int gsEmit(gsCompiler* c, uint32_t b, uint32_t opcode, uint32_t a) {
  foldConstant(c);
  gsFunction* f = c->function;
  const uint32_t word = gsMakeWord(opcode, a, b);
  if (c->recent.empty()) {
    appendInstruction(c, word);
    return f->codeCount - 1;
  }
  const gsEmitted last = c->recent.back();
  const uint32_t lastOp = opOf(last);
  uint32_t& lastCode = f->code[last.position];
  const size_t n = c->recent.size();

  if (opcode == OP_BINOP) {
    if (lastOp == OP_PUSHL && n >= 2 && opOf(c->recent[n - 2]) == OP_PUSHL) {
      const gsEmitted before = c->recent[n - 2];
      const uint32_t fused = gsMakeWord(OP_LOCOPL, a, gsWordB(before.word));
      f->code[before.position] = fused;
      lastCode = gsSlotPair(gsWordB(last.word), 0);
      c->recent.pop_back();
      setLast(c, fused);
      return f->codeCount - 1;
    }
    if (lastOp == OP_PUSHL) {
      lastCode = gsMakeWord(OP_BINOPL, a, gsWordB(last.word));
      setLast(c, lastCode);
      return f->codeCount - 1;
    }
    if (lastOp == OP_PUSHK) {
      lastCode = gsMakeWord(OP_BINOPK, a);
      setLast(c, lastCode);
      return f->codeCount - 1;
    }
  } else if (opcode == OP_BINOPK) {
    if (lastOp == OP_PUSHL) {
      lastCode = gsMakeWord(OP_LOCOPK, a, gsWordB(last.word));
      setLast(c, lastCode);
      return f->codeCount - 1;
    }
  } else if (opcode == OP_POPL) {
    const uint32_t popl = gsMakeWord(OP_POPL, 0, b);
    switch (lastOp) {
      case OP_LOCOPL:
        lastCode = gsWithS(lastCode);
        f->code[last.position + 1] = gsSlotPair(f->code[last.position + 1], b);
        setLast(c, popl);
        return f->codeCount - 1;
      case OP_LOCOPK: {
        const uint32_t op = gsWordA(lastCode);
        const float k = gsWordFloat(f->code[last.position + 1]);
        const bool same = gsWordB(lastCode) == b;
        const bool up = same && ((op == BOP_ADD && k == 1.0f) || (op == BOP_SUB && k == -1.0f));
        const bool down = same && ((op == BOP_ADD && k == -1.0f) || (op == BOP_SUB && k == 1.0f));
        if (up || down) {
          lastCode = gsMakeWord(up ? OP_INCL : OP_DECL, 0, b);
          truncate(c, last.position + 1);
          setLast(c, lastCode);
          return f->codeCount - 1;
        }
        lastCode = gsWithS(lastCode);
        append(c, b);
        setLast(c, popl);
        return f->codeCount - 1;
      }
      case OP_BINOPK:
      case OP_BINOP:
        lastCode = gsWithB(gsWithS(lastCode), b);
        setLast(c, popl);
        return f->codeCount - 1;
      case OP_PUSHK:
        lastCode = gsMakeWord(OP_SETLK, 0, b);
        setLast(c, lastCode);
        return f->codeCount - 1;
      case OP_PUSHL: {
        const uint32_t copy = gsMakeWord(OP_COPYL, 0, gsWordB(last.word));
        lastCode = copy;
        append(c, b);  // may move the code array
        setLast(c, copy);
        return f->codeCount - 1;
      }
      default:
        break;
    }
  }
  appendInstruction(c, word);
  return f->codeCount - 1;
}

int gsPatchJump(gsCompiler* c, int position, int target) {
  if (int status = gsCheckField(c, target, kLastTarget, "function too long")) return status;
  uint32_t& word = c->function->code[position];
  word = gsWithB(word, static_cast<uint32_t>(target));
  c->lastWord = word & 0xFFFFu;
  gsMarkTarget(c);
  return 0;
}

int gsAddStringConstant(gsCompiler* c, const char* text) {
  gsFunction* f = c->function;
  // Index 0xFFFF means "no format" in a cast word.
  if (gsCheckField(c, f->stringCount + 1, GS_NO_INDEX, "too many string constants")) return -1;
  // The heap holds no longer text; a record that cannot be made is kept
  // nowhere, since every run of the constant would use it.
  const size_t length = std::strlen(text);
  if (gsCheckField(c, static_cast<int64_t>(length), GS_MAX_STRING_LENGTH, "string constant too long"))
    return -1;
  gsString* s = gsInternString(c->heap, static_cast<int>(length), text);
  if (!s) {
    gsReportError(c, ERR_LIMIT, 0, "out of memory");
    return -1;
  }
  grow(f->strings, c->stringCapacity, f->stringCount, kStringStep);
  f->strings[f->stringCount] = s;
  return f->stringCount++;
}
