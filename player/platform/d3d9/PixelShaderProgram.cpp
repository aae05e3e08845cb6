// Validation, decoding and per-pixel interpretation of pixel shader token
// streams (ps_1_1 to ps_1_4, ps_2_0 and ps_2_x).
//
// Token layout of the compiled stream:
//   version   0xFFFF0000 | major << 8 | minor
//   comment   0xFFFE | dwords << 16, followed by that many dwords (skipped)
//   phase     0x0000FFFD (ps_1_4 only)
//   end       0x0000FFFF
//   instruction: bits 0-15 opcode, 16-23 controls (texld project/bias),
//     24-27 length in dwords (ps_2 and later; optional in ps_1), 28 predicated, 30 co-issue
//     (ps_1), 31 clear.
//   parameter (bit 31 set): bits 0-10 register number, 11-12 and 28-30 the
//     register type, 13 relative addressing.
//     destination: 16-19 write mask, 20-23 result modifier (1 saturate,
//       2 partial precision, 4 centroid), 24-27 signed shift (ps_1 only).
//     source: 16-23 swizzle (two bits per component, x first), 24-27 modifier.
#include "PixelShaderProgram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cfloat>
#include <cstring>

namespace orv::d3d9 {
namespace {

// Opcode values carried in the low 16 bits of an instruction token. kPhase, kComment and kEnd are
// special tokens that Run handles itself before DecodeInstruction sees the stream.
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
  kDcl = 31,
  kPow = 32,
  kCrs = 33,
  kAbs = 35,
  kNrm = 36,
  kSinCos = 37,
  kTexCoord = 64,
  kTexKill = 65,
  kTex = 66,
  kTexReg2Ar = 69,
  kTexReg2Gb = 70,
  kCnd = 80,
  kDef = 81,
  kTexReg2Rgb = 82,
  kTexDp3Tex = 83,
  kTexDp3 = 85,
  kTexDepth = 87,
  kCmp = 88,
  kDp2Add = 90,
  kPhase = 0xFFFD,
  kComment = 0xFFFE,
  kEnd = 0xFFFF,
};

// Register-type values as TypeOf assembles them from a parameter token. MapType turns them into a
// File, and it refuses any value not listed here.
enum RegType : uint8_t {
  kTemp = 0,
  kInput = 1,
  kConst = 2,
  kTexture = 3,
  kColorOut = 8,
  kDepthOut = 9,
  kSampler = 10,
};

// Source-modifier values taken from bits 24-27 of a source token. DecodeSource decides which ones
// each version accepts, and Read applies them one component at a time after the swizzle.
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
};

// Operand shape of each accepted opcode.
struct OpInfo {
  uint16_t op;
  uint8_t sources;     // source parameters after the destination
  uint8_t slots;       // instruction slots it costs
  bool texture;        // counts against the texture instruction limit
  uint8_t minVersion;  // lowest version (major*16+minor) that has it
  uint8_t maxVersion;  // highest
};

// A version is packed as major*16+minor, so ps_1_4 is 0x14 and ps_2_0 is 0x20. Every ordered test
// such as v < V20 depends on that packing.
constexpr uint8_t V11 = 0x11, V12 = 0x12, V13 = 0x13, V14 = 0x14, V20 = 0x20, V21 = 0x21;

// FindOp scans this table in order, and an opcode that is missing here is refused.
// DecodeInstruction overrides the source count for tex, texcoord, def and dcl. CountSlots uses
// slots, except that lrp is charged one slot before ps_2_0.
constexpr OpInfo kOps[] = {
    {kNop, 0, 0, false, V11, V21},
    {kMov, 1, 1, false, V11, V21},
    {kAdd, 2, 1, false, V11, V21},
    {kSub, 2, 1, false, V11, V21},
    {kMad, 3, 1, false, V11, V21},
    {kMul, 2, 1, false, V11, V21},
    {kRcp, 1, 1, false, V20, V21},
    {kRsq, 1, 1, false, V20, V21},
    {kDp3, 2, 1, false, V11, V21},
    {kDp4, 2, 1, false, V12, V21},
    {kMin, 2, 1, false, V20, V21},
    {kMax, 2, 1, false, V20, V21},
    {kExp, 1, 1, false, V20, V21},
    {kLog, 1, 1, false, V20, V21},
    {kLrp, 3, 2, false, V11, V21},
    {kFrc, 1, 1, false, V20, V21},
    {kM4x4, 2, 4, false, V20, V21},
    {kM4x3, 2, 3, false, V20, V21},
    {kM3x4, 2, 4, false, V20, V21},
    {kM3x3, 2, 3, false, V20, V21},
    {kM3x2, 2, 2, false, V20, V21},
    {kDcl, 0, 0, false, V20, V21},
    {kPow, 2, 3, false, V20, V21},
    {kCrs, 2, 2, false, V20, V21},
    {kAbs, 1, 1, false, V20, V21},
    {kNrm, 1, 3, false, V20, V21},
    {kSinCos, 3, 8, false, V20, V21},
    {kTexCoord, 0, 1, true, V11, V14},  // ps_1_4 texcrd has one source (fixed below)
    {kTexKill, 0, 1, true, V11, V21},
    {kTex, 0, 1, true, V11, V21},  // tex / texld: sources depend on the version
    // Texture addressing of ps_1_1 to ps_1_3 from an earlier texture register
    // (the bump-map and matrix forms are refused), and ps_1_4's texdepth.
    {kTexReg2Ar, 1, 1, true, V11, V13},
    {kTexReg2Gb, 1, 1, true, V11, V13},
    {kTexReg2Rgb, 1, 1, true, V12, V13},
    {kTexDp3Tex, 1, 1, true, V12, V13},
    {kTexDp3, 1, 1, true, V12, V13},
    {kTexDepth, 0, 1, true, V14, V14},
    {kCnd, 3, 1, false, V11, V14},
    {kDef, 0, 0, false, V11, V21},
    {kCmp, 3, 1, false, V12, V21},
    {kDp2Add, 3, 2, false, V20, V21},
};

// Returns a pointer into the static table, or nullptr when the opcode is unknown. The pointer
// stays valid for the whole program run.
const OpInfo* FindOp(uint16_t op) {
  for (const OpInfo& info : kOps)
    if (info.op == op) return &info;
  return nullptr;
}

// Register files of the interpreter. Constants read from the caller's table
// unless the stream defined them.
enum File : uint8_t { kFileTemp, kFileInput, kFileConst, kFileTex, kFileOut, kFileSampler, kFileDepth };

// Holds register counts per file and slot budgets per version. CheckRange compares indices against
// the counts. Because outputs is 0 for ps_1, no oC register can ever pass the range check there.
struct Limits {
  int temps, inputs, consts, textures, samplers, outputs;
  int arithmetic, textureOps, total;  // slot limits (per phase for ps_1_4)
};

// Any version that is not matched gets the ps_1_1-ps_1_3 limits. Run calls this even for a version
// it is about to refuse, which does no harm because decoding stops at once.
Limits LimitsFor(uint8_t version) {
  switch (version) {
    case V14:
      return {6, 2, 8, 6, 6, 0, 8, 6, 14};
    case V20:
      return {12, 2, 32, 8, 16, 4, 64, 32, 96};
    case V21:
      return {32, 2, 32, 8, 16, 4, 512, 512, 512};
    default:
      return {2, 2, 8, 4, 4, 0, 8, 4, 12};  // ps_1_1 to ps_1_3
  }
}

// A decoded destination. Bit c of mask enables component c (bit 0 is x), which is how Write tests
// it.
struct Dest {
  File file = kFileTemp;
  uint16_t index = 0;
  uint8_t mask = 0xF;
  bool saturate = false;
  int8_t shift = 0;  // ps_1: result scaled by 2^shift
};

// A decoded source. Each swizzle entry names the raw register component that feeds output
// component c, and the default is the identity xyzw.
struct Source {
  File file = kFileTemp;
  uint16_t index = 0;
  uint8_t swizzle[4] = {0, 1, 2, 3};
  uint8_t modifier = kModNone;
};

// A default-constructed Instruction is a nop. Run inserts one at the ps_1_4 phase token.
struct Instruction {
  uint16_t op = kNop;
  bool project = false;  // texldp: divide the coordinate by w
  bool coissue = false;  // runs in parallel with the previous instruction
  Dest dst;
  Source src[3];
  int stage = 0;  // sampler stage of texture loads
};

}  // namespace

// The decoded program: flat instruction list plus the stream's own constants.
struct DecodedShader {
  uint8_t version = 0;
  std::vector<Instruction> code;
  std::array<std::array<float, 4>, 32> defined{};
  std::array<bool, 32> isDefined{};
  int temps = 0;      // temporaries the program names
  int constants = 0;  // float constants the caller provides
};

namespace {

// A single-use decoder. Run consumes the tokens left to right through pos_, fills shader_, and
// keeps the first error message.
class Validator {
 public:
  Validator(const uint32_t* tokens, size_t count) : t_(tokens), n_(count) {}

  std::unique_ptr<DecodedShader> Run(std::string* reason);

 private:
  // Only the first failure is kept, so later cascading failures cannot hide the root cause.
  // Returning false lets callers write return Fail(...).
  bool Fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  // Reads the next token with a bounds check. DecodeInstruction instead checks the whole operand
  // count at once and then indexes t_ directly.
  bool Take(uint32_t* out) {
    if (pos_ >= n_) return Fail("truncated stream");
    *out = t_[pos_++];
    return true;
  }
  // Bits 28-30 give the low three bits of the type and bits 11-12 give bits 3-4. For a sampler
  // (10), bits 28-30 hold 2 and bit 11 is set, which adds 8.
  static int TypeOf(uint32_t token) { return int(((token >> 28) & 7) | ((token >> 8) & 0x18)); }
  // Parameter tokens have bit 31 set and instruction tokens do not.
  bool Param(uint32_t token) const { return (token & 0x80000000u) != 0; }
  // This is only meaningful once Run has stored the version. Before that the version is 0, which
  // also counts as ps_1.
  bool Ps1() const { return shader_->version < V20; }
  bool DecodeInstruction(uint32_t token);
  bool DecodeDest(uint32_t token, uint16_t op, Dest* dst);
  bool DecodeSource(uint32_t token, uint16_t op, int which, Source* src);
  bool CheckRange(File file, int index, int extra = 0);
  bool CountSlots(const OpInfo& info, bool coissue);

  const uint32_t* t_;
  size_t n_;
  size_t pos_ = 0;
  std::string error_;
  // Created together with the validator and moved out by Run on success. On failure it is
  // discarded.
  std::unique_ptr<DecodedShader> shader_ = std::make_unique<DecodedShader>();
  Limits limits_{};
  // The declaration flags are set by dcl. Their sizes of 16, 8 and 2 equal the ps_2 sampler,
  // texture and input limits, so any index that passed CheckRange fits.
  std::array<bool, 16> samplerDeclared_{};
  std::array<bool, 8> textureDeclared_{};
  std::array<bool, 2> inputDeclared_{};
  // Running slot counts. The ps_1_4 phase token resets both.
  int arithmetic_ = 0, textureOps_ = 0;
  // Set by the ps_1_4 phase token. It unlocks texld from r registers and texdepth.
  bool phaseSeen_ = false;
  // Set when oC0 is a destination. Run refuses any ps_2 program that leaves it false.
  bool outputWritten_ = false;
};

// The extra argument counts the further consecutive registers a matrix operation reads. For
// example, m4x4 with c30 reads c30 to c33, and 30+3 >= 32 fails. For temporaries it also records
// the highest register touched, so Run clears only those.
bool Validator::CheckRange(File file, int index, int extra) {
  int limit = 0;
  switch (file) {
    case kFileTemp:
      limit = limits_.temps;
      break;
    case kFileInput:
      limit = limits_.inputs;
      break;
    case kFileConst:
      limit = limits_.consts;
      break;
    case kFileTex:
      limit = limits_.textures;
      break;
    case kFileOut:
      limit = limits_.outputs;
      break;
    case kFileSampler:
      limit = limits_.samplers;
      break;
    case kFileDepth:
      // oDepth exists only in ps_2, and only as index 0. A limit of 0 rejects every index.
      limit = Ps1() ? 0 : 1;
      break;
  }
  if (index < 0 || index + extra >= limit) return Fail("register index out of range");
  // Destinations and sources both pass through here, so every temporary the program reads lies
  // below temps and is zeroed by PixelShaderProgram::Run.
  if (file == kFileTemp) shader_->temps = std::max(shader_->temps, index + extra + 1);
  return true;
}

// Maps a token's register type onto a file, checking the version allows it.
bool MapType(int type, uint8_t version, File* file) {
  // Output, depth and sampler types need ps_2. The file is assigned before the version test, but
  // callers fail on false, so that value is never used.
  switch (type) {
    case kTemp:
      *file = kFileTemp;
      return true;
    case kInput:
      *file = kFileInput;
      return true;
    case kConst:
      *file = kFileConst;
      return true;
    case kTexture:
      *file = kFileTex;
      return true;
    case kColorOut:
      *file = kFileOut;
      return version >= V20;
    case kDepthOut:
      *file = kFileDepth;
      return version >= V20;
    case kSampler:
      *file = kFileSampler;
      return version >= V20;
    default:
      return false;
  }
}

// Checks run in a fixed order: parameter bit, relative addressing, register type, field decoding,
// modifier, mask, shift, range, and then whether the file may be written by this opcode.
bool Validator::DecodeDest(uint32_t token, uint16_t op, Dest* dst) {
  if (!Param(token)) return Fail("missing destination parameter");
  if (token & (1u << 13)) return Fail("relative addressing");
  if (!MapType(TypeOf(token), shader_->version, &dst->file)) return Fail("register type not allowed");
  dst->index = token & 0x7FF;
  dst->mask = (token >> 16) & 0xF;
  uint32_t modifier = (token >> 20) & 0xF;
  int shift = int((token >> 24) & 0xF);
  // Bits 24-27 form a four-bit two's-complement value, so 0xF is -1 and 0xD is -3.
  if (shift >= 8) shift -= 16;
  // Only saturate changes the result. Partial precision and centroid are accepted but otherwise
  // ignored, and values of 8 or more are refused.
  if (modifier & ~7u) return Fail("unknown result modifier");
  if (dst->mask == 0) return Fail("empty write mask");
  dst->saturate = (modifier & 1) != 0;
  if (!Ps1() && shift != 0) return Fail("result shift needs ps_1");
  // ps_1_4 accepts -3 to 3 (a scale from 1/8 to 8). ps_1_1-ps_1_3 accept only -1 to 2 (1/2 to 4).
  if (shift > 3 || shift < -3 || (shift != 0 && shader_->version < V14 && (shift > 2 || shift < -1)))
    return Fail("result shift out of range");
  dst->shift = int8_t(shift);
  if (!CheckRange(dst->file, dst->index)) return false;

  // Who may be written: temporaries everywhere; colour and depth outputs in
  // ps_2; texture registers only by ps_1_1-ps_1_3 (and read by texkill).
  bool writable = false;
  // In ps_1_4 texture registers are read-only except for texkill. Input, sampler and constant
  // registers are writable only by the declaring opcodes dcl and def.
  switch (dst->file) {
    case kFileTemp:
      writable = true;
      break;
    case kFileOut:
    case kFileDepth:
      writable = !Ps1();
      break;
    case kFileTex:
      writable = (Ps1() && shader_->version < V14) || op == kTexKill || op == kDcl;
      break;
    case kFileInput:
      writable = op == kDcl;
      break;
    case kFileSampler:
      writable = op == kDcl;
      break;
    case kFileConst:
      writable = op == kDef;
      break;
  }
  // texkill's operand sits in the destination slot, but only temporary and texture registers may
  // be tested.
  if (op == kTexKill && dst->file != kFileTemp && dst->file != kFileTex) writable = false;
  if (!writable) return Fail("write to a read-only register");
  if (dst->file == kFileSampler && op != kDcl) return Fail("write to a sampler");
  // Only index 0 counts towards the oC0 requirement; writes to oC1-oC3 do not satisfy it.
  if (dst->file == kFileOut && dst->index == 0) outputWritten_ = true;
  return true;
}

// The which argument is the source's position after the destination. It selects the sampler
// operand of ps_2 texld and the matrix operand of the mNxM operations.
bool Validator::DecodeSource(uint32_t token, uint16_t op, int which, Source* src) {
  if (!Param(token)) return Fail("missing source parameter");
  if (token & (1u << 13)) return Fail("relative addressing");
  if (!MapType(TypeOf(token), shader_->version, &src->file)) return Fail("register type not allowed");
  if (src->file == kFileOut || src->file == kFileDepth) return Fail("read from an output register");
  if (shader_->version == V14 && src->file == kFileTex && op != kTex && op != kTexCoord)
    return Fail("ps_1_4 reads texture coordinates only in texld and texcrd");
  src->index = token & 0x7FF;
  // Two bits per component, x first. For example, .wwww is 0xFF in bits 16-23 and decodes to
  // 3,3,3,3.
  for (int c = 0; c < 4; ++c) src->swizzle[c] = (token >> (16 + 2 * c)) & 3;
  src->modifier = (token >> 24) & 0xF;
  // ps_1 allows bias, sign and complement. ps_2 allows abs instead. The x2 forms and the
  // projective _dz/_dw forms are ps_1_4 only, and _dz/_dw further require texld or texcrd.
  switch (src->modifier) {
    case kModNone:
    case kModNeg:
      break;
    case kModAbs:
    case kModAbsNeg:
      if (Ps1()) return Fail("source modifier not allowed");
      break;
    case kModBias:
    case kModBiasNeg:
    case kModSign:
    case kModSignNeg:
    case kModComp:
      if (!Ps1()) return Fail("source modifier not allowed");
      break;
    case kModDivZ:
    case kModDivW:  // ps_1_4 projective texture coordinates
      if (shader_->version != V14 || (op != kTex && op != kTexCoord))
        return Fail("source modifier not allowed");
      break;
    case kModX2:
    case kModX2Neg:
      if (shader_->version != V14) return Fail("source modifier not allowed");
      break;
    default:
      return Fail("source modifier not allowed");
  }
  // Sampler registers may appear only as the second source of ps_2 texld, and that source must be
  // an unmodified sampler.
  bool isSamplerOperand = (op == kTex && !Ps1() && which == 1);
  if ((src->file == kFileSampler) != isSamplerOperand) return Fail("sampler register misplaced");
  if (isSamplerOperand && src->modifier != kModNone) return Fail("modifier on a sampler");

  // Matrix operations read consecutive registers from the second source.
  int extra = 0;
  // The matrix rows come from the second source and follow its register index. For example, m3x2
  // with c4 also reads c5.
  if (which == 1) {
    if (op == kM4x4 || op == kM3x4) extra = 3;
    if (op == kM4x3 || op == kM3x3) extra = 2;
    if (op == kM3x2) extra = 1;
  }
  if (!CheckRange(src->file, src->index, extra)) return false;

  // Declarations are checked at the moment a source is decoded, so each dcl must come earlier in
  // the stream than the first read of its register.
  if (src->file == kFileSampler && !samplerDeclared_[src->index]) return Fail("undeclared sampler");
  // ps_1 texture and colour inputs need no declaration.
  if (!Ps1()) {
    if (src->file == kFileTex && !textureDeclared_[src->index]) return Fail("undeclared input");
    if (src->file == kFileInput && !inputDeclared_[src->index]) return Fail("undeclared input");
  }
  return true;
}

// The texture flag chooses the counter. With the ps_1_1 limits of 8 arithmetic, 4 texture and 12
// total slots, a ninth arithmetic slot fails.
bool Validator::CountSlots(const OpInfo& info, bool coissue) {
  if (coissue) return true;  // a co-issued pair shares one slot
  // lrp costs two slots from ps_2_0 on, one before.
  const int slots = info.op == kLrp && Ps1() ? 1 : info.slots;
  (info.texture ? textureOps_ : arithmetic_) += slots;
  if (arithmetic_ > limits_.arithmetic || textureOps_ > limits_.textureOps ||
      arithmetic_ + textureOps_ > limits_.total)
    return Fail("too many instructions");
  return true;
}

// dcl and def return before CountSlots and push_back, so they cost no slots and add no
// instruction. Every other accepted instruction is appended to code.
bool Validator::DecodeInstruction(uint32_t token) {
  uint16_t op = token & 0xFFFF;
  const OpInfo* info = FindOp(op);
  uint8_t v = shader_->version;
  if (!info || v < info->minVersion || v > info->maxVersion) return Fail("unknown or not allowed opcode");
  if (token & 0x80000000u) return Fail("parameter where an instruction was expected");
  // Predicated instructions are refused. Bit 29 is refused further down.
  if (token & (1u << 28)) return Fail("predication");
  bool coissue = (token & (1u << 30)) != 0;
  uint32_t controls = (token >> 16) & 0xFF;
  uint32_t length = (token >> 24) & 0xF;
  if (token & (1u << 29)) return Fail("reserved bit set");
  // Pairing is ps_1 only. The second instruction carries the flag, both instructions must be
  // non-texture and non-nop, and the first must not itself be a flagged second. The nop inserted
  // at phase keeps pairs from crossing it.
  if (coissue) {
    // Only two arithmetic instructions pair up, the second one flagged.
    const Instruction* previous = shader_->code.empty() ? nullptr : &shader_->code.back();
    // The previous instruction was validated before it was appended, so FindOp cannot return null
    // here.
    if (!Ps1() || info->texture || op == kNop || !previous || previous->coissue || previous->op == kNop ||
        FindOp(previous->op)->texture)
      return Fail("co-issue not allowed");
  }

  Instruction ins;
  ins.op = op;
  ins.coissue = coissue;
  // Control 0 is a plain texld, 1 projects, and 2 (bias) is accepted but sampled like a plain
  // texld.
  if (op == kTex && !Ps1()) {
    if (controls > 2) return Fail("unknown texld control");
    ins.project = controls == 1;  // texldb's bias has no effect without mipmaps
  } else if (controls != 0) {
    return Fail("unknown instruction control");
  }

  // Operand count: the table, with the version-dependent texture ops.
  int sources = info->sources;
  bool hasDest = op != kNop;
  // ps_1_1-ps_1_3 tex names only its destination, ps_1_4 texld adds one coordinate source, and
  // ps_2 texld reads a coordinate and a sampler.
  if (op == kTex) sources = Ps1() ? (v == V14 ? 1 : 0) : 2;
  if (op == kTexCoord) sources = v == V14 ? 1 : 0;
  int params = (hasDest ? 1 : 0) + sources;
  // def is followed by its destination and four float dwords. dcl is followed by a usage token and
  // its destination.
  if (op == kDef) params = 5;
  if (op == kDcl) params = 2;
  if (!Ps1() && int(length) != params) return Fail("instruction length mismatch");
  // ps_1 streams usually leave the length zero; some compilers fill it in.
  if (Ps1() && length != 0 && int(length) != params) return Fail("instruction length mismatch");
  // The whole operand run is bounds-checked here, so the t_[pos_++] reads below stay inside the
  // stream without Take.
  if (pos_ + size_t(params) > n_) return Fail("truncated instruction");

  // The usage token must carry the parameter bit. Samplers must have a type field of 2-4 in bits
  // 27-30 and may be declared only once. Repeated texture or input declarations pass silently.
  if (op == kDcl) {
    uint32_t usage = t_[pos_++];
    if (!Param(usage)) return Fail("malformed dcl");
    Dest dst;
    if (!DecodeDest(t_[pos_++], op, &dst)) return false;
    if (dst.file == kFileSampler) {
      uint32_t kind = (usage >> 27) & 0xF;
      if (kind < 2 || kind > 4) return Fail("unknown sampler type");
      if (samplerDeclared_[dst.index]) return Fail("sampler declared twice");
      samplerDeclared_[dst.index] = true;
    } else if (dst.file == kFileTex) {
      textureDeclared_[dst.index] = true;
    } else if (dst.file == kFileInput) {
      inputDeclared_[dst.index] = true;
    } else {
      return Fail("dcl of a register that cannot be declared");
    }
    return true;
  }
  if (op == kDef) {
    Dest dst;
    if (!DecodeDest(t_[pos_++], op, &dst)) return false;
    if (dst.file != kFileConst || dst.mask != 0xF || dst.saturate || dst.shift) return Fail("malformed def");
    // The raw bits of each dword are copied as a float. A later def of the same register
    // overwrites the earlier one.
    for (int c = 0; c < 4; ++c) std::memcpy(&shader_->defined[dst.index][c], &t_[pos_++], 4);
    shader_->isDefined[dst.index] = true;
    return true;
  }

  if (hasDest && !DecodeDest(t_[pos_++], op, &ins.dst)) return false;
  for (int i = 0; i < sources; ++i)
    if (!DecodeSource(t_[pos_++], op, i, &ins.src[i])) return false;

  // Per-opcode operand rules.
  if (op == kTex) {
    // The source is synthesised so that Evaluate reads texture register N. That register holds
    // coordinate set N until something writes it.
    if (v < V14) {  // tex tN: samples stage N with texture coordinate N
      if (ins.dst.file != kFileTex) return Fail("tex needs a texture register");
      ins.stage = ins.dst.index;
      ins.src[0].file = kFileTex;
      ins.src[0].index = ins.dst.index;
    } else if (v == V14) {  // texld rN, tM/rM: samples stage N
      if (ins.dst.file != kFileTemp) return Fail("texld needs a temporary");
      if (ins.src[0].file != kFileTex && !(ins.src[0].file == kFileTemp && phaseSeen_))
        return Fail("texld source not allowed");
      if (ins.dst.index >= limits_.samplers) return Fail("register index out of range");
      ins.stage = ins.dst.index;
    } else {
      if (ins.dst.file != kFileTemp) return Fail("texld needs a temporary");
      if (ins.src[0].file != kFileTex && ins.src[0].file != kFileTemp)
        return Fail("texld source not allowed");
      // In ps_2 the stage comes from the sampler operand, not from the destination.
      ins.stage = ins.src[1].index;
    }
  }
  if (op == kTexCoord) {
    if (v < V14) {
      if (ins.dst.file != kFileTex) return Fail("texcoord needs a texture register");
      ins.src[0].file = kFileTex;
      ins.src[0].index = ins.dst.index;
    } else if (ins.dst.file != kFileTemp || ins.src[0].file != kFileTex) {
      return Fail("texcrd operands not allowed");
    }
  }
  // These forms read an earlier texture register into a later one. For example, texreg2ar t2, t1
  // is accepted but t1, t2 is refused. The destination index is also the stage sampled.
  if (op == kTexReg2Ar || op == kTexReg2Gb || op == kTexReg2Rgb || op == kTexDp3Tex || op == kTexDp3) {
    if (ins.dst.file != kFileTex || ins.src[0].file != kFileTex || ins.src[0].index >= ins.dst.index)
      return Fail("texture addressing reads an earlier texture register into a later one");
    if (ins.src[0].modifier != kModNone) return Fail("source modifier not allowed");
    ins.stage = ins.dst.index;
  }
  if (op == kTexDepth && (ins.dst.file != kFileTemp || ins.dst.index != 5 || !phaseSeen_))
    return Fail("texdepth needs r5 in the second phase");
  // Before ps_1_4 texkill must name a texture register. In ps_2 a texture register it tests must
  // have been declared.
  if (op == kTexKill && v < V14 && ins.dst.file != kFileTex) return Fail("texkill needs a texture register");
  if (op == kTexKill && !Ps1() && ins.dst.file == kFileTex && !textureDeclared_[ins.dst.index])
    return Fail("undeclared input");
  // Before ps_1_4 the cnd condition must be exactly r0.a, meaning r0 with a .wwww swizzle.
  if (op == kCnd && v < V14 &&
      !(ins.src[0].file == kFileTemp && ins.src[0].index == 0 && ins.src[0].swizzle[0] == 3 &&
        ins.src[0].swizzle[1] == 3 && ins.src[0].swizzle[2] == 3 && ins.src[0].swizzle[3] == 3))
    return Fail("cnd condition must be r0.a");
  // These operations cannot write w. m3x2 and sincos may write only x and y.
  if ((op == kCrs || op == kM3x3 || op == kM4x3) && (ins.dst.mask & 8)) return Fail("write mask not allowed");
  if (op == kM3x2 && (ins.dst.mask & 0xC)) return Fail("write mask not allowed");
  if (op == kSinCos && (ins.dst.mask & 0xC)) return Fail("write mask not allowed");
  // Slots are counted last, so an instruction that fails an operand rule is never charged.
  if (!CountSlots(*info, coissue)) return false;
  shader_->code.push_back(ins);
  return true;
}

// The first token must be a supported pixel-shader version. After it come comments, instructions,
// at most one ps_1_4 phase, and the end token.
std::unique_ptr<DecodedShader> Validator::Run(std::string* reason) {
  uint32_t version = 0;
  bool ok = Take(&version);
  if (ok) {
    uint32_t major = (version >> 8) & 0xFF, minor = version & 0xFF;
    // For example, 0xFFFF0104 gives major 1, minor 4 and v 0x14.
    uint8_t v = uint8_t(major << 4 | minor);
    bool known =
        (version >> 16) == 0xFFFF && ((major == 1 && minor >= 1 && minor <= 4) || (major == 2 && minor <= 1));
    if (!known) ok = Fail("wrong version or shader type");
    shader_->version = v;
    limits_ = LimitsFor(v);
  }
  bool ended = false;
  while (ok && !ended) {
    uint32_t token = 0;
    if (!Take(&token)) {
      ok = Fail("missing end token");
      break;
    }
    uint16_t op = token & 0xFFFF;
    // A comment token has 0xFFFE in its low half and bit 31 clear. Its dword count comes from bits
    // 16-30, and comparing against n_ - pos_ rules out any overflow in pos_ + words.
    if (op == kComment && !(token & 0x80000000u)) {
      size_t words = (token >> 16) & 0x7FFF;
      if (words > n_ - pos_)
        ok = Fail("truncated comment");
      else
        pos_ += words;
    } else if (token == kEnd) {
      ended = true;
    } else if (token == kPhase) {
      if (shader_->version != V14 || phaseSeen_) ok = Fail("phase not allowed");
      phaseSeen_ = true;
      arithmetic_ = textureOps_ = 0;           // ps_1_4 limits apply per phase
      shader_->code.push_back(Instruction{});  // a nop keeps co-issue pairs apart
    } else {
      ok = DecodeInstruction(token);
    }
  }
  // Like the platform's shader creation, nothing after the end token is read.
  if (ok && !Ps1() && !outputWritten_) ok = Fail("oC0 is never written");
  if (!ok) {
    if (reason) *reason = error_;
    return nullptr;
  }
  // ps_1 returns r0 as the result, so at least r0 is cleared even if the program never names it.
  if (Ps1()) shader_->temps = std::max(shader_->temps, 1);  // r0 is the result
  // This is 8 for ps_1 and 32 for ps_2. It is the number of rows Read may index in the caller's
  // constant table.
  shader_->constants = limits_.consts;
  return std::move(shader_);
}

// ---------------------------------------------------------------------------
// Interpretation.

using Vec = std::array<float, 4>;

// The register arrays are sized for the largest limits (32 temps, 8 texture registers, 4 colour
// outputs). The three pointers borrow the caller's data for one Run.
struct Registers {
  Vec temp[32];
  Vec tex[8];
  Vec out[4];
  const ShaderInputs* in;
  const float (*constants)[4];
  const DecodedShader* program;
};

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// The raw register is fetched first, then swizzled, then modified. Constants defined in the stream
// override the caller's table. In ps_1 constants are clamped to [-1, 1] before the modifier. For
// example, 0.75 becomes 0.25 under bias and 0.5 under sign.
Vec Read(const Registers& regs, const Source& s, bool ps1) {
  Vec raw{};
  switch (s.file) {
    case kFileTemp:
      raw = regs.temp[s.index];
      break;
    case kFileTex:
      raw = regs.tex[s.index];
      break;
    case kFileInput:
      std::memcpy(raw.data(), regs.in->color[s.index], sizeof raw);
      break;
    case kFileConst:
      if (regs.program->isDefined[s.index])
        raw = regs.program->defined[s.index];
      else
        std::memcpy(raw.data(), regs.constants[s.index], sizeof raw);
      if (ps1)
        for (float& x : raw) x = Clamp(x, -1.f, 1.f);
      break;
    // Samplers and outputs are never valid sources after validation, so they read as zero.
    default:
      break;
  }
  Vec v;
  for (int c = 0; c < 4; ++c) {
    float x = raw[s.swizzle[c]];
    switch (s.modifier) {
      case kModNeg:
        x = -x;
        break;
      case kModBias:
        x = x - 0.5f;
        break;
      case kModBiasNeg:
        x = 0.5f - x;
        break;
      case kModSign:
        x = 2.f * x - 1.f;
        break;
      case kModSignNeg:
        x = 1.f - 2.f * x;
        break;
      case kModComp:
        x = 1.f - x;
        break;
      case kModX2:
        x = 2.f * x;
        break;
      case kModX2Neg:
        x = -2.f * x;
        break;
      case kModAbs:
        x = std::fabs(x);
        break;
      case kModAbsNeg:
        x = -std::fabs(x);
        break;
      default:
        break;
    }
    v[c] = x;
  }
  return v;
}

float Dot3(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Dot4(const Vec& a, const Vec& b) { return Dot3(a, b) + a[3] * b[3]; }
// Zero (including -0) gives +FLT_MAX rather than an infinity.
float SafeRcp(float x) { return x == 0.f ? FLT_MAX : 1.f / x; }
Vec Splat(float x) { return {x, x, x, x}; }

// The source is taken by value, so offsetting the index for each row leaves the instruction
// unchanged.
Vec MatrixRow(const Registers& regs, Source s, int row, bool ps1) {
  s.index = uint16_t(s.index + row);
  return Read(regs, s, ps1);
}

// ps_1_4's _dz / _dw: x and y (and z) divided by z or w.
Vec Project(Vec a, uint8_t modifier) {
  // The divisor is z for _dz and w for _dw. For example, _dz on (4,6,2,1) gives (2,3,2,1). Without
  // either modifier, or when the divisor is 0, the vector is returned as is.
  const int by = modifier == kModDivZ ? 2 : modifier == kModDivW ? 3 : -1;
  if (by < 0 || a[by] == 0.f) return a;
  for (int c = 0; c < by; ++c) a[c] /= a[by];
  return a;
}

// Computes an instruction's result; false when texkill discards the pixel.
bool Evaluate(const Instruction& ins, const Registers& regs, const ShaderSampler& sampler, bool ps1,
              Vec* result) {
  Vec a{}, b{}, c{};
  Vec& r = *result;
  auto src = [&](int i) { return Read(regs, ins.src[i], ps1); };
  switch (ins.op) {
    case kMov:
      r = src(0);
      break;
    case kAdd:
      a = src(0);
      b = src(1);
      for (int i = 0; i < 4; ++i) r[i] = a[i] + b[i];
      break;
    case kSub:
      a = src(0);
      b = src(1);
      for (int i = 0; i < 4; ++i) r[i] = a[i] - b[i];
      break;
    case kMul:
      a = src(0);
      b = src(1);
      for (int i = 0; i < 4; ++i) r[i] = a[i] * b[i];
      break;
    case kMad:
      a = src(0);
      b = src(1);
      c = src(2);
      for (int i = 0; i < 4; ++i) r[i] = a[i] * b[i] + c[i];
      break;
    case kMin:
      a = src(0);
      b = src(1);
      for (int i = 0; i < 4; ++i) r[i] = std::min(a[i], b[i]);
      break;
    case kMax:
      a = src(0);
      b = src(1);
      for (int i = 0; i < 4; ++i) r[i] = std::max(a[i], b[i]);
      break;
    case kLrp:
      a = src(0);
      b = src(1);
      c = src(2);
      // This computes c + a*(b - c). For example, a = 0.25, b = 1, c = 0 gives 0.25.
      for (int i = 0; i < 4; ++i) r[i] = c[i] + a[i] * (b[i] - c[i]);
      break;
    case kCmp:
      a = src(0);
      b = src(1);
      c = src(2);
      // cmp chooses the second source when a >= 0, while cnd uses a > 0.5.
      for (int i = 0; i < 4; ++i) r[i] = a[i] >= 0.f ? b[i] : c[i];
      break;
    case kCnd:
      a = src(0);
      b = src(1);
      c = src(2);
      for (int i = 0; i < 4; ++i) r[i] = a[i] > 0.5f ? b[i] : c[i];
      break;
    case kDp3:
      r = Splat(Dot3(src(0), src(1)));
      break;
    case kDp4:
      r = Splat(Dot4(src(0), src(1)));
      break;
    case kDp2Add:
      a = src(0);
      b = src(1);
      // Adds the fourth component of the swizzled third source.
      r = Splat(a[0] * b[0] + a[1] * b[1] + src(2)[3]);
      break;
    case kRcp:
      r = Splat(SafeRcp(src(0)[3]));
      break;
    case kRsq: {
      // rsq, log and pow work on the absolute value. Zero inputs give +FLT_MAX for rsq and
      // -FLT_MAX for log.
      float x = std::fabs(src(0)[3]);
      r = Splat(x == 0.f ? FLT_MAX : 1.f / std::sqrt(x));
      break;
    }
    case kExp:
      r = Splat(std::exp2(src(0)[3]));
      break;
    case kLog: {
      float x = std::fabs(src(0)[3]);
      r = Splat(x == 0.f ? -FLT_MAX : std::log2(x));
      break;
    }
    case kPow:
      r = Splat(std::pow(std::fabs(src(0)[3]), src(1)[3]));
      break;
    case kFrc:
      a = src(0);
      for (int i = 0; i < 4; ++i) r[i] = a[i] - std::floor(a[i]);
      break;
    case kAbs:
      a = src(0);
      for (int i = 0; i < 4; ++i) r[i] = std::fabs(a[i]);
      break;
    case kNrm: {
      a = src(0);
      float len2 = Dot3(a, a);
      // A zero vector gives a factor of FLT_MAX, so every component becomes 0 * FLT_MAX = 0. The w
      // component is scaled too.
      float f = len2 == 0.f ? FLT_MAX : 1.f / std::sqrt(len2);
      for (int i = 0; i < 4; ++i) r[i] = a[i] * f;
      break;
    }
    case kCrs:
      a = src(0);
      b = src(1);
      // The w result is 0, but validation already forbids writing it.
      r = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0.f};
      break;
    case kSinCos: {
      float x = src(0)[3];
      // x receives the cosine and y the sine. The other two sources are not read.
      r = {std::cos(x), std::sin(x), 0.f, 0.f};
      break;
    }
    case kM4x4:
    case kM4x3:
    case kM3x4:
    case kM3x3:
    case kM3x2: {
      // The four-row forms (m4x4, m3x4) take a dot product per row for four rows. m4x3 uses Dot4
      // over three rows, m3x3 uses Dot3 over three rows, and m3x2 uses Dot3 over two rows. Unused
      // components stay 0.
      bool four = ins.op == kM4x4 || ins.op == kM4x3;
      int rows = ins.op == kM3x2 ? 2 : (ins.op == kM4x4 || ins.op == kM3x4) ? 4 : 3;
      a = src(0);
      r = {};
      for (int row = 0; row < rows; ++row) {
        Vec m = MatrixRow(regs, ins.src[1], row, ps1);
        r[row] = four ? Dot4(a, m) : Dot3(a, m);
      }
      break;
    }
    case kTexCoord: {
      // ps_1_1-ps_1_3 texcoord clamps xyz to [0, 1] and sets w to 1. ps_1_4 texcrd passes the
      // projected coordinate through.
      a = Project(src(0), ins.src[0].modifier);
      if (ps1 && regs.program->version < V14)
        r = {Clamp(a[0], 0, 1), Clamp(a[1], 0, 1), Clamp(a[2], 0, 1), 1.f};
      else
        r = a;
      break;
    }
    case kTex: {
      // ps_1_4 _dz/_dw and ps_2 texldp project here. With a zero w, texldp leaves the coordinate
      // unchanged. The texel defaults to opaque white if the sampler writes nothing.
      a = Project(src(0), ins.src[0].modifier);
      if (ins.project && a[3] != 0.f)
        for (float& x : a) x /= a[3];
      float coord[4] = {a[0], a[1], a[2], a[3]};
      float texel[4] = {1, 1, 1, 1};
      sampler.Sample(ins.stage, coord, texel);
      r = {texel[0], texel[1], texel[2], texel[3]};
      break;
    }
    case kTexReg2Ar:
    case kTexReg2Gb:
    case kTexReg2Rgb:
    case kTexDp3Tex:
    case kTexDp3: {
      a = src(0);
      // The dot product uses the interpolated coordinate set, not the texture register, which may
      // already have been overwritten.
      const float* own = regs.in->texcoord[ins.dst.index];  // the coordinate set of the destination
      const float dot = own[0] * a[0] + own[1] * a[1] + own[2] * a[2];
      if (ins.op == kTexDp3) {
        r = Splat(dot);
        break;
      }
      // texdp3tex samples at (dot, 0, 0, 1). texreg2ar uses (a.w, a.x), texreg2gb uses (a.y, a.z),
      // and texreg2rgb uses a.xyz.
      float coord[4] = {dot, 0.f, 0.f, 1.f};
      if (ins.op == kTexReg2Ar) coord[0] = a[3], coord[1] = a[0];
      if (ins.op == kTexReg2Gb) coord[0] = a[1], coord[1] = a[2];
      if (ins.op == kTexReg2Rgb) coord[0] = a[0], coord[1] = a[1], coord[2] = a[2];
      float texel[4] = {1, 1, 1, 1};
      sampler.Sample(ins.stage, coord, texel);
      r = {texel[0], texel[1], texel[2], texel[3]};
      break;
    }
    case kTexKill: {
      // The register is read with an identity swizzle. ps_1 discards when any of x, y, z is
      // negative regardless of the mask, while ps_2 tests only the masked components.
      Source s;
      s.file = ins.dst.file;
      s.index = ins.dst.index;
      a = Read(regs, s, ps1);
      int components = ps1 ? 3 : 4;
      for (int i = 0; i < components; ++i)
        if ((ps1 || (ins.dst.mask >> i & 1)) && a[i] < 0.f) return false;
      break;
    }
    default:
      break;
  }
  return true;
}

// Inputs, constants, samplers and oDepth are never stored. The value is scaled by 2^shift, then
// saturated, then written to the masked components only. For example, shift -1 with 1.6 and
// saturate gives 0.8.
void Write(Registers& regs, const Dest& d, Vec value) {
  Vec* target = nullptr;
  switch (d.file) {
    case kFileTemp:
      target = &regs.temp[d.index];
      break;
    case kFileTex:
      target = &regs.tex[d.index];
      break;
    case kFileOut:
      target = &regs.out[d.index];
      break;
    default:
      return;  // oDepth: the device keeps its own depth
  }
  float scale = d.shift >= 0 ? float(1 << d.shift) : 1.f / float(1 << -d.shift);
  for (int c = 0; c < 4; ++c) {
    if (!(d.mask >> c & 1)) continue;
    float x = value[c] * scale;
    (*target)[c] = d.saturate ? Clamp(x, 0.f, 1.f) : x;
  }
}

}  // namespace

std::unique_ptr<PixelShaderProgram> PixelShaderProgram::Create(const uint32_t* tokens, size_t tokenCount,
                                                               std::string* reason) {
  // A null or empty stream is refused before the validator runs.
  if (!tokens || tokenCount == 0) {
    if (reason) *reason = "no tokens";
    return nullptr;
  }
  std::unique_ptr<DecodedShader> program = Validator(tokens, tokenCount).Run(reason);
  if (!program) return nullptr;
  return std::unique_ptr<PixelShaderProgram>(new PixelShaderProgram(std::move(program)));
}

PixelShaderProgram::PixelShaderProgram(std::unique_ptr<DecodedShader> program)
    : program_(std::move(program)) {}
PixelShaderProgram::~PixelShaderProgram() = default;

// The caller's constant table passed to Run must hold at least this many rows.
size_t PixelShaderProgram::ConstantCount() const { return size_t(program_->constants); }

// Returns false when texkill discards the pixel; out is then not written. Otherwise out holds the
// result clamped to [0, 1].
bool PixelShaderProgram::Run(const ShaderInputs& in, const float (*constants)[4],
                             const ShaderSampler& sampler, float out[4]) const {
  const DecodedShader& p = *program_;
  const bool ps1 = p.version < V20;
  Registers regs;
  // Only temporaries the program names are zeroed. Validation keeps every temporary that is read
  // below p.temps, so no uncleared register is read.
  for (int i = 0; i < p.temps; ++i) regs.temp[i] = {};
  // Texture registers start as the eight interpolated coordinate sets, and texture instructions
  // may overwrite them.
  for (int i = 0; i < 8; ++i) std::memcpy(regs.tex[i].data(), in.texcoord[i], sizeof regs.tex[i]);
  regs.out[0] = {};
  regs.in = &in;
  regs.constants = constants;
  regs.program = &p;

  // A co-issued pair reads its sources before either result is written.
  const size_t n = p.code.size();
  // Each step takes one instruction, or two when the next one is flagged as co-issued. Evaluating
  // both before writing means mov r0.rgb, r1 paired with mov r1.a, r0 reads the old r0.
  for (size_t i = 0; i < n;) {
    size_t pairEnd = i + 1;
    if (pairEnd < n && p.code[pairEnd].coissue) ++pairEnd;
    Vec results[2];
    for (size_t k = i; k < pairEnd; ++k)
      if (!Evaluate(p.code[k], regs, sampler, ps1, &results[k - i])) return false;
    // texkill and nop produce no register result. texdepth's value is dropped along with oDepth.
    for (size_t k = i; k < pairEnd; ++k)
      if (p.code[k].op != kTexKill && p.code[k].op != kNop && p.code[k].op != kTexDepth)
        Write(regs, p.code[k].dst, results[k - i]);  // texdepth's depth: the device keeps its own
    i = pairEnd;
  }
  // ps_1 returns r0 and ps_2 returns oC0. For example, 1.7 becomes 1 and -0.2 becomes 0.
  const Vec& result = ps1 ? regs.temp[0] : regs.out[0];
  for (int c = 0; c < 4; ++c) out[c] = std::fmin(std::fmax(result[c], 0.f), 1.f);  // NaN gives 0
  return true;
}

}  // namespace orv::d3d9
