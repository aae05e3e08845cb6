/*
 * Turns code words into text, one line per instruction: the opcode name, its a, s and b fields
 * when non-zero or set, then the extra words that opcode carries. The index steps past those extra
 * words, so every line starts at an instruction's first word.
 */
#include "gsDisasm.h"

#include "gsHeap.h"
#include "gsOpcodes.h"
#include "gsOperators.h"

namespace {

// Indexed by opcode value, so the order must follow the opcode numbering.
constexpr const char* kNames[GS_OPCODE_COUNT] = {
    "OP_UNOP",  "OP_INCL",  "OP_DECL",  "OP_BINOP", "OP_BINOPK",   "OP_BINOPL", "OP_LOCOPK", "OP_LOCOPL",
    "OP_PUSHL", "OP_POPL",  "OP_PUSHG", "OP_POPG",  "OP_GETIDX",   "OP_SETIDX", "OP_SETLK",  "OP_COPYL",
    "OP_PUSHK", "OP_PUSHS", "OP_MKTAB", "OP_PUSHZ", "OP_PUSHTHIS", "OP_JMP",    "OP_JZ",     "OP_JNZ",
    "OP_ANDJ",  "OP_ORJ",   "OP_CALL",  "OP_CALLM", "OP_RET",      "OP_CAST",   "OP_STOP",   "OP_BREAK",
};

// What an extra word of an opcode holds, in order.
enum class Extra { Float, Dest, Pair };

}  // namespace

const char* gsOpcodeName(uint32_t opcode) {
  // Opcodes past the table read as its last entry instead of out of range.
  return kNames[opcode < GS_OPCODE_COUNT ? opcode : uint32_t{OP_BREAK}];
}

std::string gsDisassemble(const uint32_t* code, int count) {
  std::string out;
  for (int i = 0; i < count;) {
    const uint32_t word = code[i];
    out += std::to_string(i) + ": " + gsOpcodeName(gsWordOp(word));
    if (gsWordA(word)) out += " a=" + std::to_string(gsWordA(word));
    if (gsWordS(word)) out += " s";
    if (gsWordB(word)) out += " b=" + std::to_string(gsWordB(word));
    // Two at most: OP_LOCOPK with s carries a float, then a destination.
    Extra extras[2];
    int extraCount = 0;
    switch (gsWordOp(word)) {
      case OP_BINOPK:
      case OP_PUSHK:
      case OP_SETLK:
        extras[extraCount++] = Extra::Float;
        break;
      case OP_COPYL:
        extras[extraCount++] = Extra::Dest;
        break;
      case OP_BINOPL:
        // Without s there is no extra word, and the next word is the next instruction.
        if (gsWordS(word)) extras[extraCount++] = Extra::Dest;
        break;
      case OP_LOCOPK:
        extras[extraCount++] = Extra::Float;
        if (gsWordS(word)) extras[extraCount++] = Extra::Dest;
        break;
      case OP_LOCOPL:
        extras[extraCount++] = Extra::Pair;
        break;
      default:
        break;
    }
    ++i;
    // If the code ends first, the line is marked truncated and i stays at count, which ends the
    // outer loop.
    for (int e = 0; e < extraCount; ++e, ++i) {
      if (i >= count) {
        out += " <truncated>";
        break;
      }
      const uint32_t extra = code[i];
      switch (extras[e]) {
        case Extra::Float:
          out += std::string(" k=") + gsFormatNumber(gsWordFloat(extra));
          break;
        case Extra::Dest:
          out += " d=" + std::to_string(extra);
          break;
        case Extra::Pair:
          // One word holds two slots, e.g. 0x00030002 gives r=2 and, with s, d=3.
          out += " r=" + std::to_string(extra & 0xFFFFu);
          if (gsWordS(word)) out += " d=" + std::to_string(extra >> 16);
          break;
      }
    }
    out += '\n';
  }
  return out;
}

std::string gsDisassemble(const gsFunction* function) {
  // Null code counts as zero words.
  return gsDisassemble(function->code, function->code ? function->codeCount : 0);
}
