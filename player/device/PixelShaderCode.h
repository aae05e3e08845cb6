// The decoded form of a pixel shader, shared by its validator
// (PixelShaderProgram.cpp) and its interpreter (PixelShaderRun.cpp).
//
// Invariants the validator establishes: every register index plus the rows a
// matrix reads lies inside its file; relative indices are checked when run;
// flow control is properly nested, every jump target is an index into `code`,
// calls name labels and nest at most kMaxCallDepth deep without recursion;
// loops nest at most kMaxLoopDepth and ifs kMaxIfDepth deep inside one routine.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "PixelShaderProgram.h"

namespace orv::d3d9::shader {

enum Op : uint16_t {
  kNop = 0,
  kMov = 1,
  kAdd = 2,
  kSub = 3,
  kMad = 4,
  kMul = 5,
  kRcp = 6,
  kRsq = 7,
  kDp3 = 8,
  kDp4 = 9,
  kMin = 10,
  kMax = 11,
  kExp = 14,
  kLog = 15,
  kLrp = 18,
  kFrc = 19,
  kM4x4 = 20,
  kM4x3 = 21,
  kM3x4 = 22,
  kM3x3 = 23,
  kM3x2 = 24,
  kCall = 25,
  kCallNz = 26,
  kLoop = 27,
  kRet = 28,
  kEndLoop = 29,
  kLabel = 30,
  kDcl = 31,
  kPow = 32,
  kCrs = 33,
  kAbs = 35,
  kNrm = 36,
  kSinCos = 37,
  kRep = 38,
  kEndRep = 39,
  kIf = 40,
  kIfC = 41,
  kElse = 42,
  kEndIf = 43,
  kBreak = 44,
  kBreakC = 45,
  kDefB = 47,
  kDefI = 48,
  kTexCoord = 64,
  kTexKill = 65,
  kTex = 66,
  kTexBem = 67,
  kTexBemL = 68,
  kTexReg2Ar = 69,
  kTexReg2Gb = 70,
  kTexM3x2Pad = 71,
  kTexM3x2Tex = 72,
  kTexM3x3Pad = 73,
  kTexM3x3Tex = 74,
  kTexM3x3Spec = 76,
  kTexM3x3VSpec = 77,
  kCnd = 80,
  kDef = 81,
  kTexReg2Rgb = 82,
  kTexDp3Tex = 83,
  kTexM3x2Depth = 84,
  kTexDp3 = 85,
  kTexM3x3 = 86,
  kTexDepth = 87,
  kCmp = 88,
  kBem = 89,
  kDp2Add = 90,
  kDsx = 91,
  kDsy = 92,
  kTexLdd = 93,
  kSetP = 94,
  kTexLdl = 95,
  kBreakP = 96,
  kPhase = 0xFFFD,
  kComment = 0xFFFE,
  kEnd = 0xFFFF,
};

enum SrcMod : uint8_t {
  kModNone = 0,
  kModNeg = 1,
  kModBias = 2,
  kModBiasNeg = 3,
  kModSign = 4,
  kModSignNeg = 5,
  kModComp = 6,
  kModX2 = 7,
  kModX2Neg = 8,
  kModDivZ = 9,
  kModDivW = 10,
  kModAbs = 11,
  kModAbsNeg = 12,
  kModNot = 13,
};

// Comparisons of if_comp, break_comp and setp_comp.
enum Compare : uint8_t { kGt = 1, kEq = 2, kGe = 3, kLt = 4, kNe = 5, kLe = 6 };

constexpr uint8_t V11 = 0x11, V12 = 0x12, V13 = 0x13, V14 = 0x14, V20 = 0x20, V21 = 0x21, V30 = 0x30;

// Register files of the interpreter. Lane-varying files the program writes
// live in one array of registers (see the k*Base offsets); inputs are read
// where the rasteriser left them; constants are uniform over a quad.
enum File : uint8_t {
  kFileTemp,
  kFileInput,  // v#: colours before ps_3_0, semantic inputs in ps_3_0
  kFileConst,
  kFileTex,
  kFileOut,
  kFileDepth,
  kFileSampler,
  kFileConstInt,
  kFileConstBool,
  kFileLoop,
  kFilePredicate,
  kFilePosition,  // vPos
  kFileFace,      // vFace
  kFileLabel,
};

constexpr int kTempBase = 0, kTexBase = 32, kOutBase = 40, kPositionReg = 44, kFaceReg = 45,
              kLaneRegisters = 46;
constexpr int kMaxCallDepth = 4, kMaxLoopDepth = 4, kMaxIfDepth = 24;

struct Dest {
  File file = kFileTemp;
  uint16_t index = 0;
  uint8_t mask = 0xF;
  bool saturate = false;
  int8_t shift = 0;  // ps_1: result scaled by 2^shift
};

struct Source {
  File file = kFileTemp;
  uint16_t index = 0;
  uint8_t swizzle[4] = {0, 1, 2, 3};
  uint8_t modifier = kModNone;
  bool relative = false;   // index + aL (ps_3_0 constants and inputs)
  bool immediate = false;  // a constant the stream defined: `value` holds it
  float value[4] = {};
  int16_t splat = -1;  // immediate: its index in DecodedShader::splats
};

struct Instruction {
  uint16_t op = kNop;
  uint8_t control = 0;   // texld: 1 project, 2 bias; comparisons: Compare
  bool coissue = false;  // runs in parallel with the previous instruction (ps_1)
  bool predicated = false;
  Source predicate;  // p0 with its swizzle and _not
  Dest dst;
  Source src[4];
  int stage = 0;   // sampler stage of texture loads
  int target = 0;  // flow control: index of the matching instruction or label
  // Computes straight into its destination register when every lane runs:
  // a plain write (no shift, predicate or co-issue) whose sources read the
  // destination register, if at all, only component for component.
  bool direct = false;
};

// A source's value as every lane reads it: for constants the stream defines,
// after its swizzle and modifier; [component][lane].
struct alignas(64) LaneSplat {
  float v[4][kShaderLanes];
};

// One input register of ps_3_0 filled from a vertex attribute.
struct InputBinding {
  uint8_t reg = 0, mask = 0;
  bool color = false;  // colour set, otherwise texture coordinate set
  uint8_t set = 0;
  bool zero = false;  // a semantic the device's vertices do not carry
};

}  // namespace orv::d3d9::shader

namespace orv::d3d9 {

struct DecodedShader {
  uint8_t version = 0;
  std::vector<shader::Instruction> code;
  std::array<std::array<float, 4>, 224> defined{};
  std::array<bool, 224> isDefined{};
  std::array<std::array<int32_t, 4>, 16> definedInt{};
  std::array<bool, 16> isDefinedInt{};
  std::array<int32_t, 16> definedBool{};
  std::array<bool, 16> isDefinedBool{};
  std::vector<shader::InputBinding> inputs;  // ps_3_0
  int temps = 0;                             // temporaries the program names
  int constants = 0;                         // float constants the caller provides
  uint8_t texUsed = 0;                       // t# registers to fill (before ps_3_0)
  bool positionUsed = false, faceUsed = false;
  bool writesDepth = false;
  std::vector<shader::LaneSplat> splats;  // filled by PrepareRun
};

// What the interpreter works out once per program: the splats of the
// immediate sources and which instructions are `direct`.
void PrepareRun(DecodedShader& program);

}  // namespace orv::d3d9
