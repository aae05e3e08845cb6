// The instruction words of the stack machine.
//
// One 32-bit word: bits 0-7 opcode, bits 8-14 field `a` (7 bits), bit 15 the
// store flag `s`, bits 16-31 field `b` (16 bits, unsigned). Some opcodes take
// one or two extra words after the instruction word: float immediates (IEEE
// single bit patterns) or raw words holding local slots. Jump targets are
// word indexes from the first word of the running function's code; locals are
// slots from the frame base (slot 0 is the first parameter).
#pragma once

#include <bit>
#include <cstdint>

enum gsOpcode : uint8_t {
  OP_UNOP = 0,     // b = unary operator: top = op top
  OP_INCL = 1,     // b = local: local += 1.0 (number only)
  OP_DECL = 2,     // b = local: local -= 1.0 (number only)
  OP_BINOP = 3,    // a = op; s; b = destination when s: [x y] -> [x op y]
  OP_BINOPK = 4,   // a; s; b = destination when s; extra k: [x] -> [x op k]
  OP_BINOPL = 5,   // a; s; b = right local; extra destination when s
  OP_LOCOPK = 6,   // a; s; b = left local; extra k, then destination when s
  OP_LOCOPL = 7,   // a; s; b = left local; extra: right local | dest << 16
  OP_PUSHL = 8,    // b = local
  OP_POPL = 9,     // b = local
  OP_PUSHG = 10,   // b = global index
  OP_POPG = 11,    // b = global index (refused for constants and functions)
  OP_GETIDX = 12,  // [i t] -> [t[i]]
  OP_SETIDX = 13,  // [v i t] -> []
  OP_SETLK = 14,   // b = local; extra k: local = k
  OP_COPYL = 15,   // b = source local; extra destination local
  OP_PUSHK = 16,   // extra k
  OP_PUSHS = 17,   // b = string constant
  OP_MKTAB = 18,   // a = mode, b = count
  OP_PUSHZ = 19,   // b = tag: payload 0 with that tag
  OP_PUSHTHIS = 20,
  OP_JMP = 21,    // b = target
  OP_JZ = 22,     // b = target; pops
  OP_JNZ = 23,    // b = target; pops
  OP_ANDJ = 24,   // b = target; keeps the top when jumping
  OP_ORJ = 25,    // b = target; keeps the top when jumping
  OP_CALL = 26,   // a = results wanted, b = argument count: [args f]
  OP_CALLM = 27,  // a = results wanted, b = argument count: [args i t]
  OP_RET = 28,    // a = returned cells
  OP_CAST = 29,   // a = target tag, b = format string constant or 0xFFFF
  OP_STOP = 30,   // status 24
  OP_BREAK = 31,  // every opcode from 31 on pauses
};
constexpr int GS_OPCODE_COUNT = 32;

// Field b of a cast without a format, and of a jump placeholder.
constexpr uint32_t GS_NO_INDEX = 0xFFFF;

constexpr uint32_t gsMakeWord(uint32_t opcode, uint32_t a = 0, uint32_t b = 0, bool s = false) {
  return (opcode & 0xFFu) | ((a & 0x7Fu) << 8) | (s ? 0x8000u : 0u) | ((b & 0xFFFFu) << 16);
}
constexpr uint32_t gsWordOp(uint32_t word) { return word & 0xFFu; }
constexpr uint32_t gsWordA(uint32_t word) { return (word >> 8) & 0x7Fu; }
constexpr bool gsWordS(uint32_t word) { return (word & 0x8000u) != 0; }
constexpr uint32_t gsWordB(uint32_t word) { return word >> 16; }
constexpr uint32_t gsWithS(uint32_t word) { return word | 0x8000u; }
constexpr uint32_t gsWithA(uint32_t word, uint32_t a) { return (word & ~0x7F00u) | ((a & 0x7Fu) << 8); }
constexpr uint32_t gsWithB(uint32_t word, uint32_t b) { return (word & 0xFFFFu) | ((b & 0xFFFFu) << 16); }
constexpr uint32_t gsWithOp(uint32_t word, uint32_t opcode) { return (word & ~0xFFu) | (opcode & 0xFFu); }

// Float immediates and the two slots of OP_LOCOPL's extra word.
constexpr uint32_t gsFloatWord(float f) { return std::bit_cast<uint32_t>(f); }
constexpr float gsWordFloat(uint32_t word) { return std::bit_cast<float>(word); }
constexpr uint32_t gsSlotPair(uint32_t low, uint32_t high) {
  return (low & 0xFFFFu) | ((high & 0xFFFFu) << 16);
}

// Extra words each opcode takes after its instruction word; OP_BINOPL and
// OP_LOCOPK take one more when s is set.
constexpr int gsExtraWords(uint32_t word) {
  switch (gsWordOp(word)) {
    case OP_BINOPK:
    case OP_SETLK:
    case OP_COPYL:
    case OP_PUSHK:
    case OP_LOCOPL:
      return 1;
    case OP_BINOPL:
      return gsWordS(word) ? 1 : 0;
    case OP_LOCOPK:
      return gsWordS(word) ? 2 : 1;
    default:
      return 0;
  }
}
