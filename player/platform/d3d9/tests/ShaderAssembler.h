// A tiny test-side assembler for pixel shader token streams: builds the
// version, instruction, parameter, comment and end tokens by hand so tests
// can state programs (and malformed ones) without a shader compiler.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace shasm {

// Register type numbers, passed to Type() through Dst and Src. A type above 7 is split over two
// bit fields.
enum Reg : uint32_t { R = 0, V = 1, C = 2, T = 3, OC = 8, ODEPTH = 9, S = 10, CONSTINT = 7, PRED = 19 };
enum Opc : uint32_t {
  NOP = 0,
  MOV = 1,
  ADD = 2,
  SUB = 3,
  MAD = 4,
  MUL = 5,
  RCP = 6,
  RSQ = 7,
  DP3 = 8,
  DP4 = 9,
  MIN = 10,
  MAX = 11,
  SLT = 12,
  EXP = 14,
  LOG = 15,
  LRP = 18,
  FRC = 19,
  M4X4 = 20,
  M4X3 = 21,
  M3X4 = 22,
  M3X3 = 23,
  M3X2 = 24,
  LOOP = 27,
  DCL = 31,
  POW = 32,
  CRS = 33,
  ABS = 35,
  NRM = 36,
  SINCOS = 37,
  IF = 40,
  TEXCOORD = 64,
  TEXKILL = 65,
  TEX = 66,
  TEXBEM = 67,
  TEXREG2AR = 69,
  TEXREG2GB = 70,
  CND = 80,
  DEF = 81,
  TEXREG2RGB = 82,
  TEXDP3TEX = 83,
  TEXDP3 = 85,
  TEXM3X3 = 86,
  TEXDEPTH = 87,
  CMP = 88,
  BEM = 89,
  DP2ADD = 90,
  DSX = 91,
};
constexpr uint32_t kEnd = 0x0000FFFF, kPhase = 0x0000FFFD;
// Swizzles pack one 2-bit component selector per output component, x in the lowest bits: XYZW
// selects 0,1,2,3 (0xE4), XXXX all zeros, WWWW all threes.
constexpr uint32_t XYZW = 0xE4, XXXX = 0x00, YYYY = 0x55, ZZZZ = 0xAA, WWWW = 0xFF;
// Source modifier codes; Src places them at bit 24.
constexpr uint32_t NEG = 1, BIAS = 2, BX2 = 4, COMP = 6, X2 = 7, ABSMOD = 11;
// Destination modifier flags; Dst places them at bit 20, alongside the write mask at bit 16.
constexpr uint32_t SAT = 1, PP = 2;

// Example: Version(2, 0) = 0xFFFF0200.
constexpr uint32_t Version(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }
// The low three bits go to bits 28..30 and bits 3..4 to bits 11..12. Example: S (10) gives
// 0x20000000 | 0x800 = 0x20000800.
constexpr uint32_t Type(uint32_t type) { return (type & 7) << 28 | (type & 0x18) << 8; }
constexpr uint32_t Dst(uint32_t type, uint32_t n, uint32_t mask = 0xF, uint32_t mod = 0, int shift = 0) {
  // A negative shift keeps only its low four bits, so -1 is stored as 0xF.
  return 0x80000000u | Type(type) | n | mask << 16 | mod << 20 | (uint32_t(shift) & 0xF) << 24;
}
constexpr uint32_t Src(uint32_t type, uint32_t n, uint32_t swizzle = XYZW, uint32_t mod = 0) {
  return 0x80000000u | Type(type) | n | swizzle << 16 | mod << 24;
}
// ps_2 instruction tokens carry their length; ps_1 ones do not.
constexpr uint32_t Ins(uint32_t op, uint32_t length, uint32_t controls = 0) {
  // The opcode takes the low 16 bits, controls start at bit 16 and the length at bit 24. Def's
  // Ins(DEF, 5) counts the five tokens that follow it.
  return op | controls << 16 | length << 24;
}
// Bit 30 marks a ps_1 instruction as co-issued with the one before it.
constexpr uint32_t Ins1(uint32_t op, bool coissue = false) { return op | (coissue ? 1u << 30 : 0u); }
constexpr uint32_t Comment(uint32_t words) { return 0xFFFE | words << 16; }
// memcpy copies the float's bit pattern without breaking aliasing rules.
inline uint32_t F(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

struct Stream {
  std::vector<uint32_t> t;
  // Appends the tokens in order and returns the stream, so calls chain into one program.
  Stream& operator()(std::initializer_list<uint32_t> tokens) {
    t.insert(t.end(), tokens);
    return *this;
  }
  // ps_2 helpers
  Stream& DclSampler(uint32_t n) { return (*this)({Ins(DCL, 2), 0x80000000u | 2u << 27, Dst(S, n)}); }
  Stream& DclT(uint32_t n, uint32_t mask = 0xF) {
    return (*this)({Ins(DCL, 2), 0x80000000u, Dst(T, n, mask)});
  }
  Stream& DclV(uint32_t n, uint32_t mask = 0xF) {
    return (*this)({Ins(DCL, 2), 0x80000000u, Dst(V, n, mask)});
  }
  Stream& Def(uint32_t n, float x, float y, float z, float w) {
    return (*this)({Ins(DEF, 5), Dst(C, n), F(x), F(y), F(z), F(w)});
  }
  Stream& End() { return (*this)({kEnd}); }
};

}  // namespace shasm
