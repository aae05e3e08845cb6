// A tiny test-side assembler for pixel shader token streams: builds the
// version, instruction, parameter, comment and end tokens by hand so tests
// can state programs (and malformed ones) without a shader compiler.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace shasm {

enum Reg : uint32_t {
  R = 0,
  V = 1,
  C = 2,
  T = 3,
  OC = 8,
  ODEPTH = 9,
  S = 10,
  CONSTINT = 7,
  CONSTBOOL = 14,
  LOOPREG = 15,
  MISC = 17,  // 0 vPos, 1 vFace
  LABEL = 18,
  PRED = 19
};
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
  CALL = 25,
  CALLNZ = 26,
  LOOP = 27,
  RET = 28,
  ENDLOOP = 29,
  LABELOP = 30,
  DCL = 31,
  POW = 32,
  CRS = 33,
  ABS = 35,
  NRM = 36,
  SINCOS = 37,
  REP = 38,
  ENDREP = 39,
  IF = 40,
  IFC = 41,
  ELSE = 42,
  ENDIF = 43,
  BREAK = 44,
  BREAKC = 45,
  DEFB = 47,
  DEFI = 48,
  TEXCOORD = 64,
  TEXKILL = 65,
  TEX = 66,
  TEXBEM = 67,
  TEXBEML = 68,
  TEXREG2AR = 69,
  TEXREG2GB = 70,
  TEXM3X2PAD = 71,
  TEXM3X2TEX = 72,
  TEXM3X3PAD = 73,
  TEXM3X3TEX = 74,
  TEXM3X3SPEC = 76,
  TEXM3X3VSPEC = 77,
  CND = 80,
  DEF = 81,
  TEXREG2RGB = 82,
  TEXDP3TEX = 83,
  TEXM3X2DEPTH = 84,
  TEXDP3 = 85,
  TEXM3X3 = 86,
  TEXDEPTH = 87,
  CMP = 88,
  BEM = 89,
  DP2ADD = 90,
  DSX = 91,
  DSY = 92,
  TEXLDD = 93,
  SETP = 94,
  TEXLDL = 95,
  BREAKP = 96,
};
// Comparisons of if_comp, break_comp and setp_comp (the instruction control).
enum Cmp : uint32_t { GT = 1, EQ = 2, GE = 3, LT = 4, NE = 5, LE = 6 };
// Input usages of ps_3_0 declarations.
enum Usage : uint32_t { USAGE_TEXCOORD = 5, USAGE_COLOR = 10, USAGE_NORMAL = 3 };
constexpr uint32_t kEnd = 0x0000FFFF, kPhase = 0x0000FFFD;
// Each pair of bits picks the source component for one output component, lowest pair first, with
// x=0 through w=3. So 0xE4, which is 11 10 01 00 in binary, maps x,y,z,w to themselves, and 0x55
// repeats y in all four.
constexpr uint32_t XYZW = 0xE4, XXXX = 0x00, YYYY = 0x55, ZZZZ = 0xAA, WWWW = 0xFF;
// Source modifiers, which Src shifts to bit 24; SAT and PP below are destination modifiers, which
// Dst shifts to bit 20.
constexpr uint32_t NEG = 1, BIAS = 2, BX2 = 4, COMP = 6, X2 = 7, ABSMOD = 11, NOT = 13;
constexpr uint32_t SAT = 1, PP = 2;

// Version(2, 0) gives 0xFFFF0200, and Version(3, 0) gives 0xFFFF0300.
constexpr uint32_t Version(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }
// The five-bit register type is split across two fields: the low three bits go to bits 28-30 and
// bits 3-4 go to bits 11-12. For example, LOOPREG 15 gives 0x70000800 and MISC 17 gives
// 0x10001000.
constexpr uint32_t Type(uint32_t type) { return (type & 7) << 28 | (type & 0x18) << 8; }
// Bit 31 marks a parameter token. The write mask sits at bits 16-19, modifiers at 20-23 and the
// shift at 24-27; a negative shift keeps its low four bits, so -1 becomes 0xF.
constexpr uint32_t Dst(uint32_t type, uint32_t n, uint32_t mask = 0xF, uint32_t mod = 0, int shift = 0) {
  return 0x80000000u | Type(type) | n | mask << 16 | mod << 20 | (uint32_t(shift) & 0xF) << 24;
}
// The swizzle fills bits 16-23 and the modifier bits 24-27, so NEG sets 0x01000000.
constexpr uint32_t Src(uint32_t type, uint32_t n, uint32_t swizzle = XYZW, uint32_t mod = 0) {
  return 0x80000000u | Type(type) | n | swizzle << 16 | mod << 24;
}
// ps_2 instruction tokens carry their length; ps_1 ones do not.
constexpr uint32_t Ins(uint32_t op, uint32_t length, uint32_t controls = 0) {
  // Ins(DEF, 5) gives 0x05000051: the opcode sits in the low bits, the controls from bit 16 and
  // the length from bit 24.
  return op | controls << 16 | length << 24;
}
// Bit 30 marks an instruction issued together with the previous one.
constexpr uint32_t Ins1(uint32_t op, bool coissue = false) { return op | (coissue ? 1u << 30 : 0u); }
// A predicated instruction: its p0 source follows the destination.
constexpr uint32_t Pred(uint32_t instruction) { return instruction | 1u << 28; }
// The count of following words goes in the upper half; the caller must append exactly that many
// words after this token.
constexpr uint32_t Comment(uint32_t words) { return 0xFFFE | words << 16; }
// The float's bits are copied unchanged through memcpy, so F(1.0f) gives 0x3F800000.
inline uint32_t F(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Every helper appends to t and returns the same Stream, so calls chain. Nothing terminates the
// program except an explicit End(), which lets tests build unterminated streams.
struct Stream {
  std::vector<uint32_t> t;
  Stream& operator()(std::initializer_list<uint32_t> tokens) {
    t.insert(t.end(), tokens);
    return *this;
  }
  // ps_2 helpers
  Stream& DclSampler(uint32_t n) { return (*this)({Ins(DCL, 2), 0x80000000u | 2u << 27, Dst(S, n)}); }
  // The second token carries only bit 31, with no usage or sampler type, unlike DclSampler and
  // DclInput.
  Stream& DclT(uint32_t n, uint32_t mask = 0xF) {
    return (*this)({Ins(DCL, 2), 0x80000000u, Dst(T, n, mask)});
  }
  Stream& DclV(uint32_t n, uint32_t mask = 0xF) {
    return (*this)({Ins(DCL, 2), 0x80000000u, Dst(V, n, mask)});
  }
  Stream& Def(uint32_t n, float x, float y, float z, float w) {
    return (*this)({Ins(DEF, 5), Dst(C, n), F(x), F(y), F(z), F(w)});
  }
  // ps_2_x and ps_3_0 helpers
  Stream& DefI(uint32_t n, int x, int y = 0, int z = 0) {
    // Negative integers keep their two's-complement bits through the cast, and the fourth
    // component is always 0.
    return (*this)({Ins(DEFI, 5), Dst(CONSTINT, n), uint32_t(x), uint32_t(y), uint32_t(z), 0});
  }
  Stream& DefB(uint32_t n, bool value) { return (*this)({Ins(DEFB, 2), Dst(CONSTBOOL, n), value ? 1u : 0u}); }
  Stream& DclInput(uint32_t n, uint32_t usage, uint32_t index, uint32_t mask = 0xF) {
    return (*this)({Ins(DCL, 2), 0x80000000u | usage | index << 16, Dst(V, n, mask)});
  }
  Stream& DclMisc(uint32_t n) {
    // Register 0 is declared with mask 0x3 (xy); every other register gets 0x1 (x).
    return (*this)({Ins(DCL, 2), 0x80000000u, Dst(MISC, n, n == 0 ? 0x3 : 0x1)});
  }
  Stream& End() { return (*this)({kEnd}); }
};

}  // namespace shasm
