// Validation and decoding of pixel shader token streams (ps_1_1 to ps_1_4,
// ps_2_0, ps_2_x and ps_3_0) into the program the interpreter runs.
//
// Token layout of the compiled stream:
//   version   0xFFFF0000 | major << 8 | minor (ps_2_x is 2.1)
//   comment   0xFFFE | dwords << 16, followed by that many dwords (skipped)
//   phase     0x0000FFFD (ps_1_4 only)
//   end       0x0000FFFF
//   instruction: bits 0-15 opcode, 16-23 controls (texld project/bias, the
//     comparison of if_comp, break_comp and setp_comp), 24-27 length in
//     dwords (ps_2 and later; optional in ps_1), 28 predicated, 30 co-issue
//     (ps_1), 31 clear. A predicated instruction's predicate source follows
//     its destination.
//   parameter (bit 31 set): bits 0-10 register number, 11-12 and 28-30 the
//     register type, 13 relative addressing (ps_3_0: a token naming aL
//     follows the parameter).
//     destination: 16-19 write mask, 20-23 result modifier (1 saturate,
//       2 partial precision, 4 centroid), 24-27 signed shift (ps_1 only).
//     source: 16-23 swizzle (two bits per component, x first), 24-27 modifier.
//   dcl (ps_3_0 inputs): the first parameter holds the usage (bits 0-4) and
//     its index (bits 16-19); for samplers the texture type (bits 27-30).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "PixelShaderCode.h"
#include "PixelShaderProgram.h"

namespace orv::d3d9 {

using namespace shader;

namespace {

// Register types as TypeOf rebuilds them from the token's two type fields; MapType refuses any
// value not listed here.
enum RegType : uint8_t {
  kTemp = 0,
  kInput = 1,
  kConst = 2,
  kTexture = 3,
  kConstInt = 7,
  kColorOut = 8,
  kDepthOut = 9,
  kSampler = 10,
  kConstBool = 14,
  kLoopReg = 15,
  kMisc = 17,
  kLabelReg = 18,
  kPredicate = 19,
};

// Operand shape of each accepted opcode.
struct OpInfo {
  uint16_t op;
  uint8_t sources;  // source parameters after the destination
  uint8_t slots;    // instruction slots it costs
  bool texture;     // counts against the texture instruction limit
  // Whether a destination parameter comes before the sources; dcl and the definitions decode their
  // own operands, and flow control has none.
  bool hasDest;
  uint8_t minVersion;  // lowest version (major*16+minor) that has it
  uint8_t maxVersion;  // highest
};

// Versions compare as one byte, major*16+minor, so ps_1_4 (0x14) is refused any entry whose range
// ends at V13. DecodeInstruction overrides the source counts of tex, texcoord and sincos per
// version.
constexpr OpInfo kOps[] = {
    {kNop, 0, 0, false, false, V11, V30},
    {kMov, 1, 1, false, true, V11, V30},
    {kAdd, 2, 1, false, true, V11, V30},
    {kSub, 2, 1, false, true, V11, V30},
    {kMad, 3, 1, false, true, V11, V30},
    {kMul, 2, 1, false, true, V11, V30},
    {kRcp, 1, 1, false, true, V20, V30},
    {kRsq, 1, 1, false, true, V20, V30},
    {kDp3, 2, 1, false, true, V11, V30},
    {kDp4, 2, 1, false, true, V12, V30},
    {kMin, 2, 1, false, true, V20, V30},
    {kMax, 2, 1, false, true, V20, V30},
    {kExp, 1, 1, false, true, V20, V30},
    {kLog, 1, 1, false, true, V20, V30},
    {kLrp, 3, 2, false, true, V11, V30},
    {kFrc, 1, 1, false, true, V20, V30},
    {kM4x4, 2, 4, false, true, V20, V30},
    {kM4x3, 2, 3, false, true, V20, V30},
    {kM3x4, 2, 4, false, true, V20, V30},
    {kM3x3, 2, 3, false, true, V20, V30},
    {kM3x2, 2, 2, false, true, V20, V30},
    {kCall, 1, 2, false, false, V21, V30},
    {kCallNz, 2, 3, false, false, V21, V30},
    {kLoop, 2, 3, false, false, V30, V30},
    {kRet, 0, 1, false, false, V21, V30},
    {kEndLoop, 0, 2, false, false, V30, V30},
    {kLabel, 1, 0, false, false, V21, V30},
    {kDcl, 0, 0, false, false, V20, V30},
    {kPow, 2, 3, false, true, V20, V30},
    {kCrs, 2, 2, false, true, V20, V30},
    {kAbs, 1, 1, false, true, V20, V30},
    {kNrm, 1, 3, false, true, V20, V30},
    {kSinCos, 3, 8, false, true, V20, V30},  // one source in ps_3_0 (fixed below)
    {kRep, 1, 3, false, false, V21, V30},
    {kEndRep, 0, 2, false, false, V21, V30},
    {kIf, 1, 3, false, false, V21, V30},
    {kIfC, 2, 3, false, false, V21, V30},
    {kElse, 0, 1, false, false, V21, V30},
    {kEndIf, 0, 1, false, false, V21, V30},
    {kBreak, 0, 1, false, false, V21, V30},
    {kBreakC, 2, 3, false, false, V21, V30},
    {kDefB, 0, 0, false, false, V21, V30},
    {kDefI, 0, 0, false, false, V21, V30},
    {kTexCoord, 0, 1, true, true, V11, V14},  // ps_1_4 texcrd has one source (fixed below)
    {kTexKill, 0, 1, true, true, V11, V30},
    {kTex, 0, 1, true, true, V11, V30},  // tex / texld: sources depend on the version
    // Texture addressing of ps_1_1 to ps_1_3 from an earlier texture register.
    {kTexBem, 1, 1, true, true, V11, V13},
    {kTexBemL, 1, 1, true, true, V11, V13},
    {kTexReg2Ar, 1, 1, true, true, V11, V13},
    {kTexReg2Gb, 1, 1, true, true, V11, V13},
    {kTexM3x2Pad, 1, 1, true, true, V11, V13},
    {kTexM3x2Tex, 1, 1, true, true, V11, V13},
    {kTexM3x3Pad, 1, 1, true, true, V11, V13},
    {kTexM3x3Tex, 1, 1, true, true, V11, V13},
    {kTexM3x3Spec, 2, 1, true, true, V11, V13},
    {kTexM3x3VSpec, 1, 1, true, true, V11, V13},
    {kTexReg2Rgb, 1, 1, true, true, V12, V13},
    {kTexDp3Tex, 1, 1, true, true, V12, V13},
    {kTexM3x2Depth, 1, 1, true, true, V13, V13},
    {kTexDp3, 1, 1, true, true, V12, V13},
    {kTexM3x3, 1, 1, true, true, V12, V13},
    {kTexDepth, 0, 1, true, true, V14, V14},
    {kBem, 2, 2, false, true, V14, V14},
    {kCnd, 3, 1, false, true, V11, V14},
    {kDef, 0, 0, false, false, V11, V30},
    {kCmp, 3, 1, false, true, V12, V30},
    {kDp2Add, 3, 2, false, true, V20, V30},
    {kDsx, 1, 2, false, true, V21, V30},
    {kDsy, 1, 2, false, true, V21, V30},
    {kTexLdd, 4, 3, true, true, V21, V30},
    {kSetP, 2, 1, false, true, V21, V30},
    {kTexLdl, 2, 2, true, true, V30, V30},
    {kBreakP, 1, 3, false, false, V21, V30},
};

// Linear scan of kOps; null for an opcode the table does not list, which DecodeInstruction turns
// into a failure.
const OpInfo* FindOp(uint16_t op) {
  for (const OpInfo& info : kOps)
    if (info.op == op) return &info;
  return nullptr;
}

// The opcodes that may not carry a predicate.
bool IsFlowControl(uint16_t op) {
  switch (op) {
    case kCall:
    case kCallNz:
    case kLoop:
    case kRet:
    case kEndLoop:
    case kLabel:
    case kRep:
    case kEndRep:
    case kIf:
    case kIfC:
    case kElse:
    case kEndIf:
    case kBreak:
    case kBreakC:
    case kBreakP:
      return true;
    default:
      return false;
  }
}

// Register file sizes and slot budgets of one version: CheckRange measures indices against the
// file sizes, CountSlots measures the running slot counts against the budgets.
struct Limits {
  int temps, inputs, consts, textures, samplers, outputs, ints, bools, labels;
  int arithmetic, textureOps, total;  // slot limits (per phase for ps_1_4)
};

// Example: ps_2_0 allows 12 temporaries, 32 constants, 8 texture registers, 16 samplers and 4
// colour outputs, with 64 arithmetic and 32 texture slots but 96 in all. Every version below
// ps_1_4 takes the default.
Limits LimitsFor(uint8_t version) {
  switch (version) {
    case V14:
      return {6, 2, 8, 6, 6, 0, 0, 0, 0, 8, 6, 14};
    case V20:
      return {12, 2, 32, 8, 16, 4, 0, 0, 0, 64, 32, 96};
    case V21:
      return {32, 2, 32, 8, 16, 4, 16, 16, 16, 512, 512, 512};
    case V30:
      // ps_3_0 has no t# file (limit 0) and labels up to index 2047, which bounds how far labelAt_
      // can grow.
      return {32, 10, 224, 0, 16, 4, 16, 16, 2048, 32768, 32768, 32768};
    default:
      return {2, 2, 8, 4, 4, 0, 0, 0, 0, 8, 4, 12};  // ps_1_1 to ps_1_3
  }
}

// An open flow-control block while decoding.
struct Block {
  // FlowControl pushes both if forms as kIf, so else and endif check one value.
  uint16_t op;  // kIf/kIfC (either form), kLoop or kRep
  size_t at;    // index of the opening instruction
  // Indices of the breaks inside this loop; their targets are set when the loop closes.
  std::vector<size_t> breaks;
  // A second else on the same if fails.
  bool hasElse = false;
};

class Validator {
 public:
  // The tokens are not copied; they must stay valid until Run returns.
  Validator(const uint32_t* tokens, size_t count) : t_(tokens), n_(count) {}

  std::unique_ptr<DecodedShader> Run(std::string* reason);

 private:
  // Keeps only the first failure, so the reason names the first rule broken; returning false lets
  // callers write return Fail(...).
  bool Fail(const char* why) {
    if (error_.empty()) error_ = why;
    return false;
  }
  bool Take(uint32_t* out) {
    if (pos_ >= n_) return Fail("truncated stream");
    *out = t_[pos_++];
    return true;
  }
  // The type's low three bits sit in token bits 28-30 and its two high bits in bits 11-12.
  // Example: a sampler (10) has 2 in bits 28-30 and bit 11 set.
  static int TypeOf(uint32_t token) { return int(((token >> 28) & 7) | ((token >> 8) & 0x18)); }
  static bool Param(uint32_t token) { return (token & 0x80000000u) != 0; }
  // True for ps_1_1 through ps_1_4, every version below 0x20.
  bool Ps1() const { return shader_->version < V20; }
  bool Ps3() const { return shader_->version == V30; }
  bool MapType(int type, uint16_t index, File* file) const;
  bool DecodeInstruction(uint32_t token);
  bool DecodeDcl(size_t end);
  bool DecodeDef(uint16_t op);
  bool DecodeDest(uint32_t token, uint16_t op, Dest* dst);
  bool DecodeSource(uint16_t op, int which, size_t end, Source* src);
  bool DecodePredicate(size_t end, Source* src);
  bool CheckRange(File file, int index, int extra = 0);
  bool CountSlots(const OpInfo& info, bool coissue);
  bool OperandRules(Instruction& ins);
  bool FlowControl(Instruction& ins);
  bool MatrixChain(const Instruction& ins);
  bool Finish();

  const uint32_t* t_;
  size_t n_;
  size_t pos_ = 0;
  std::string error_;
  // Filled while the stream is read; Run moves it out on success, so each Validator decodes one
  // stream.
  std::unique_ptr<DecodedShader> shader_ = std::make_unique<DecodedShader>();
  Limits limits_{};
  std::array<bool, 16> samplerDeclared_{};
  std::array<bool, 8> textureDeclared_{};
  // Component masks per v#, so v0.xy and v0.zw may be declared apart while overlapping components
  // fail.
  std::array<uint8_t, 10> inputDeclared_{};  // components declared per v#
  // Index 0 is vPos, 1 is vFace.
  std::array<bool, 2> miscDeclared_{};
  // Slots spent so far; a ps_1_4 phase token resets both.
  int arithmetic_ = 0, textureOps_ = 0;
  // Once set, ps_1_4 texld may read temporaries and texdepth is allowed, while bem is refused.
  bool phaseSeen_ = false;
  // oC0 has been a destination; Finish requires it from ps_2_0 on.
  bool outputWritten_ = false;
  // Texture-matrix chains of ps_1_1 to ps_1_3: rows still expected.
  int chainRows_ = 0, chainNext_ = 0, chainSource_ = 0, chainSize_ = 0;
  // Flow control: open blocks of the current routine, where routines begin.
  std::vector<Block> blocks_;
  bool inRoutine_ = true;  // the main program until its ret, then labels
  // Set at every ret and never cleared: once any ret is seen, the stream must end outside a
  // routine.
  bool mainEnded_ = false;
  std::vector<int> labelAt_;  // instruction index of each label, -1 if none
  // Indices of call and callnz; their targets are filled in by Finish, as a call may come before
  // its label.
  std::vector<size_t> calls_;
};

// extra counts the further consecutive registers an operand reads, and the last of them must also
// fit. Example: m4x4 reading c30 in ps_2_0 checks 30 + 3 = 33 against 32 and fails. The
// single-register files (oDepth, aL, p0, vPos, vFace) get limit 1 from ps_2_0 on and 0 before, so
// ps_1 refuses them here as well.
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
    case kFileLoop:
    case kFilePredicate:
    case kFilePosition:
    case kFileFace:
      limit = Ps1() ? 0 : 1;
      break;
    case kFileConstInt:
      limit = limits_.ints;
      break;
    case kFileConstBool:
      limit = limits_.bools;
      break;
    case kFileLabel:
      limit = limits_.labels;
      break;
  }
  if (index < 0 || index + extra >= limit) return Fail("register index out of range");
  // temps ends as the highest temporary named plus one.
  if (file == kFileTemp) shader_->temps = std::max(shader_->temps, index + extra + 1);
  return true;
}

// Maps a token's register type onto a file, checking the version has it.
bool Validator::MapType(int type, uint16_t index, File* file) const {
  const uint8_t v = shader_->version;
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
      // t# registers exist only before ps_3_0.
      return v < V30;
    case kColorOut:
      *file = kFileOut;
      return v >= V20;
    case kDepthOut:
      *file = kFileDepth;
      return v >= V20;
    case kSampler:
      *file = kFileSampler;
      return v >= V20;
    case kConstInt:
      *file = kFileConstInt;
      return v >= V21;
    case kConstBool:
      *file = kFileConstBool;
      return v >= V21;
    case kPredicate:
      *file = kFilePredicate;
      return v >= V21;
    case kLabelReg:
      *file = kFileLabel;
      return v >= V21;
    case kLoopReg:
      *file = kFileLoop;
      return v == V30;
    case kMisc:
      *file = index == 0 ? kFilePosition : kFileFace;
      return v == V30 && index <= 1;
    default:
      return false;
  }
}

// Decodes the destination, checks its fields against the version, then decides whether this opcode
// may write this file. As side effects, a write to oC0 sets outputWritten_ and any write to oDepth
// sets writesDepth.
bool Validator::DecodeDest(uint32_t token, uint16_t op, Dest* dst) {
  if (!Param(token)) return Fail("missing destination parameter");
  if (token & (1u << 13)) return Fail("relative addressing of a destination");
  if (!MapType(TypeOf(token), token & 0x7FF, &dst->file)) return Fail("register type not allowed");
  dst->index = token & 0x7FF;
  // Both are single registers; their index served only to choose the file, so it becomes 0 and
  // passes CheckRange.
  if (dst->file == kFilePosition || dst->file == kFileFace) dst->index = 0;
  dst->mask = (token >> 16) & 0xF;
  uint32_t modifier = (token >> 20) & 0xF;
  // The shift is a 4-bit two's-complement field: 0xF gives -1, 0xD gives -3.
  int shift = int((token >> 24) & 0xF);
  if (shift >= 8) shift -= 16;
  // Only saturate, partial precision and centroid are known; the latter two are accepted without
  // being recorded.
  if (modifier & ~7u) return Fail("unknown result modifier");
  if (dst->mask == 0) return Fail("empty write mask");
  dst->saturate = (modifier & 1) != 0;
  if (!Ps1() && shift != 0) return Fail("result shift needs ps_1");
  // ps_1_4 allows shifts from -3 to 3 (results scaled from 1/8 to 8); ps_1_1 to ps_1_3 allow -1 to
  // 2.
  if (shift > 3 || shift < -3 || (shift != 0 && shader_->version < V14 && (shift > 2 || shift < -1)))
    return Fail("result shift out of range");
  dst->shift = int8_t(shift);
  if (!CheckRange(dst->file, dst->index)) return false;

  // Who may be written: temporaries everywhere; colour and depth outputs from
  // ps_2; texture registers only by ps_1_1-ps_1_3 (and read by texkill); the
  // predicate by setp; constants by the definitions.
  bool writable = false;
  switch (dst->file) {
    case kFileTemp:
      writable = op != kSetP && op != kDef && op != kDefI && op != kDefB;
      break;
    case kFileOut:
    case kFileDepth:
      writable = !Ps1() && op != kTexKill && op != kSetP;
      break;
    case kFileTex:
      // In ps_1_1 to ps_1_3 any instruction may write t#; later only texkill names one, or dcl
      // declares one.
      writable = (Ps1() && shader_->version < V14) || op == kTexKill || op == kDcl;
      break;
    case kFileInput:
      // Inputs are written only by dcl, or named by texkill in ps_3_0.
      writable = op == kDcl || (op == kTexKill && Ps3());
      break;
    case kFileSampler:
    case kFilePosition:
    case kFileFace:
      writable = op == kDcl;
      break;
    case kFileConst:
      writable = op == kDef;
      break;
    case kFileConstInt:
      writable = op == kDefI;
      break;
    case kFileConstBool:
      writable = op == kDefB;
      break;
    case kFilePredicate:
      writable = op == kSetP;
      break;
    case kFileLoop:
    case kFileLabel:
      break;
  }
  // setp may write nothing but p0.
  if (op == kSetP && dst->file != kFilePredicate) writable = false;
  // texkill's operand is the register it tests, so only temporaries, t# and inputs qualify.
  if (op == kTexKill && dst->file != kFileTemp && dst->file != kFileTex && dst->file != kFileInput)
    writable = false;
  if (!writable) return Fail("write to a read-only register");
  if (dst->file == kFileOut && dst->index == 0) outputWritten_ = true;
  if (dst->file == kFileDepth) shader_->writesDepth = true;
  return true;
}

// Reads the source parameter at pos_ (and its relative-address token).
bool Validator::DecodeSource(uint16_t op, int which, size_t end, Source* src) {
  if (pos_ >= end) return Fail("instruction length mismatch");
  const uint32_t token = t_[pos_++];
  if (!Param(token)) return Fail("missing source parameter");
  if (!MapType(TypeOf(token), token & 0x7FF, &src->file)) return Fail("register type not allowed");
  if (src->file == kFileOut || src->file == kFileDepth) return Fail("read from an output register");
  // In ps_1_4, t# registers hold texture coordinates that only texld and texcrd may read.
  if (shader_->version == V14 && src->file == kFileTex && op != kTex && op != kTexCoord)
    return Fail("ps_1_4 reads texture coordinates only in texld and texcrd");
  src->index = token & 0x7FF;
  if (src->file == kFilePosition || src->file == kFileFace) src->index = 0;
  // Two bits per component, x first: 0xE4 in bits 16-23 gives the identity x y z w, and 0xFF gives
  // w w w w.
  for (int c = 0; c < 4; ++c) src->swizzle[c] = (token >> (16 + 2 * c)) & 3;
  src->modifier = (token >> 24) & 0xF;
  if (token & (1u << 13)) {
    // ps_3_0 indexes constants and inputs by aL; the address token follows.
    if (!Ps3() || (src->file != kFileConst && src->file != kFileInput)) return Fail("relative addressing");
    if (pos_ >= end) return Fail("instruction length mismatch");
    const uint32_t address = t_[pos_++];
    File file;
    // The address token must name aL itself, index 0, with no further relative bit checked.
    if (!Param(address) || !MapType(TypeOf(address), address & 0x7FF, &file) || file != kFileLoop ||
        (address & 0x7FF) != 0)
      return Fail("relative addressing needs aL");
    src->relative = true;
  }
  // Modifiers by version: abs from ps_2_0, bias, sign and complement only in ps_1, x2 and the
  // projective divides only in ps_1_4, and _not only on p0 or b#.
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
    case kModNot:
      if (src->file != kFilePredicate && src->file != kFileConstBool)
        return Fail("source modifier not allowed");
      break;
    default:
      return Fail("source modifier not allowed");
  }
  // Modifiers other than _not apply only to registers that hold lane values or constants.
  if (src->modifier != kModNone && src->modifier != kModNot && src->file != kFileTemp &&
      src->file != kFileInput && src->file != kFileConst && src->file != kFileTex &&
      src->file != kFilePosition && src->file != kFileFace)
    return Fail("modifier on a register that takes none");

  // Where each kind of register may be read.
  const bool texLoad = op == kTex || op == kTexLdd || op == kTexLdl;
  // From ps_2_0 the sampler is always the second source of a texture load; the test goes both
  // ways, so a sampler anywhere else fails, and so does any other register in that place.
  const bool samplerOperand = texLoad && !Ps1() && which == 1;
  if ((src->file == kFileSampler) != samplerOperand) return Fail("sampler register misplaced");
  // Integer constants appear only as loop's second or rep's first source, aL only as loop's first.
  const bool intOperand = (op == kLoop && which == 1) || (op == kRep && which == 0);
  if ((src->file == kFileConstInt) != intOperand) return Fail("integer constant misplaced");
  if ((src->file == kFileLoop) != (op == kLoop && which == 0)) return Fail("aL misplaced");
  if ((src->file == kFileLabel) != ((op == kCall || op == kCallNz || op == kLabel) && which == 0))
    return Fail("label misplaced");
  // The conditions of if and callnz take a boolean constant or p0; breakp takes p0 alone.
  const bool boolOperand = (op == kIf && which == 0) || (op == kCallNz && which == 1);
  if (src->file == kFileConstBool && !boolOperand) return Fail("boolean constant misplaced");
  if (src->file == kFilePredicate && !boolOperand && op != kBreakP) return Fail("predicate misplaced");
  if (boolOperand && src->file != kFileConstBool && src->file != kFilePredicate)
    return Fail("condition must be a boolean constant or p0");
  if (op == kBreakP && src->file != kFilePredicate) return Fail("breakp needs p0");
  if (samplerOperand && src->modifier != kModNone) return Fail("modifier on a sampler");

  // Matrix operations read consecutive registers from the second source.
  int extra = 0;
  if (which == 1) {
    if (op == kM4x4 || op == kM3x4) extra = 3;
    if (op == kM4x3 || op == kM3x3) extra = 2;
    if (op == kM3x2) extra = 1;
  }
  if (!CheckRange(src->file, src->index, extra)) return false;

  // Declarations must come earlier in the stream than reads. Relative input reads skip the check,
  // as their register varies.
  if (src->file == kFileSampler && !samplerDeclared_[src->index]) return Fail("undeclared sampler");
  if (!Ps1()) {
    if (src->file == kFileTex && !textureDeclared_[src->index]) return Fail("undeclared input");
    if (src->file == kFileInput && !src->relative && !inputDeclared_[src->index])
      return Fail("undeclared input");
    if ((src->file == kFilePosition || src->file == kFileFace) &&
        !miscDeclared_[src->file == kFilePosition ? 0 : 1])
      return Fail("undeclared input");
  }
  // texUsed is a bitmask of the t# registers read, which the rasteriser fills.
  if (src->file == kFileTex) shader_->texUsed |= uint8_t(1u << src->index);
  return true;
}

// Reads the predicate token that follows a predicated instruction's destination: it must be p0,
// unindexed, with any swizzle and at most _not.
bool Validator::DecodePredicate(size_t end, Source* src) {
  if (pos_ >= end) return Fail("instruction length mismatch");
  const uint32_t token = t_[pos_++];
  File file;
  if (!Param(token) || !MapType(TypeOf(token), token & 0x7FF, &file) || file != kFilePredicate ||
      (token & 0x7FF) != 0 || (token & (1u << 13)))
    return Fail("predicate must be p0");
  src->file = kFilePredicate;
  for (int c = 0; c < 4; ++c) src->swizzle[c] = (token >> (16 + 2 * c)) & 3;
  src->modifier = (token >> 24) & 0xF;
  if (src->modifier != kModNone && src->modifier != kModNot) return Fail("predicate modifier not allowed");
  return true;
}

// Example: ps_1_1 has 8 arithmetic, 4 texture and 12 total slots, so a ninth arithmetic
// instruction fails even while texture slots remain.
bool Validator::CountSlots(const OpInfo& info, bool coissue) {
  if (coissue) return true;  // a co-issued pair shares one slot
  // lrp costs two slots from ps_2_0 on, one before.
  const int slots = info.op == kLrp && Ps1() ? 1 : info.slots;
  (info.texture ? textureOps_ : arithmetic_) += slots;
  // Co-issued instructions return earlier without counting, so the limits apply only to the first
  // of each pair.
  if (arithmetic_ > limits_.arithmetic || textureOps_ > limits_.textureOps ||
      arithmetic_ + textureOps_ > limits_.total)
    return Fail("too many instructions");
  return true;
}

// Entered with pos_ at the usage token and end exactly two tokens on, as DecodeInstruction
// requires. Records what is declared so later reads can be checked: a sampler needs a texture type
// of 2 to 4 in bits 27-30 and may be declared once; t# and vPos or vFace may be declared once.
bool Validator::DecodeDcl(size_t end) {
  const uint32_t usage = t_[pos_++];
  if (!Param(usage)) return Fail("malformed dcl");
  Dest dst;
  if (!DecodeDest(t_[pos_++], kDcl, &dst)) return false;
  if (pos_ != end) return Fail("instruction length mismatch");
  if (dst.file == kFileSampler) {
    const uint32_t kind = (usage >> 27) & 0xF;
    if (kind < 2 || kind > 4) return Fail("unknown sampler type");
    if (samplerDeclared_[dst.index]) return Fail("sampler declared twice");
    samplerDeclared_[dst.index] = true;
  } else if (dst.file == kFileTex && !Ps3()) {
    textureDeclared_[dst.index] = true;
  } else if (dst.file == kFileInput) {
    // Components already declared for this v# fail; new components are added to the mask.
    if (inputDeclared_[dst.index] & dst.mask) return Fail("input declared twice");
    inputDeclared_[dst.index] |= dst.mask;
    if (Ps3()) {
      // Usage 10 with index 0 or 1 binds a colour set, and usage 5 with index below 8 binds a
      // texture coordinate set; every other usage or index is accepted but marked zero.
      const uint32_t kind = usage & 0x1F, index = (usage >> 16) & 0xF;
      if (kind > 13) return Fail("unknown input usage");
      InputBinding binding;
      binding.reg = uint8_t(dst.index);
      binding.mask = dst.mask;
      binding.color = kind == 10;
      binding.set = uint8_t(index);
      binding.zero = !((kind == 10 && index < 2) || (kind == 5 && index < 8));
      // Two bound inputs may not share components of the same set; zero inputs are exempt and may
      // repeat.
      for (const InputBinding& other : shader_->inputs)
        if (!other.zero && !binding.zero && other.color == binding.color && other.set == binding.set &&
            (other.mask & binding.mask))
          return Fail("input semantic declared twice");
      shader_->inputs.push_back(binding);
    }
  } else if (dst.file == kFilePosition || dst.file == kFileFace) {
    const int which = dst.file == kFilePosition ? 0 : 1;
    if (miscDeclared_[which]) return Fail("input declared twice");
    miscDeclared_[which] = true;
    (which == 0 ? shader_->positionUsed : shader_->faceUsed) = true;
  } else {
    return Fail("dcl of a register that cannot be declared");
  }
  return true;
}

// Entered with pos_ at the destination and enough tokens checked by DecodeInstruction. The values
// are copied bit for bit: four floats for def, four integers for defi, one word for defb.
// DecodeDest has already checked that the register file matches the opcode.
bool Validator::DecodeDef(uint16_t op) {
  Dest dst;
  if (!DecodeDest(t_[pos_++], op, &dst)) return false;
  // A definition fills the whole register, so partial masks, saturate and shifts fail.
  if (dst.mask != 0xF || dst.saturate || dst.shift) return Fail("malformed def");
  if (op == kDef) {
    for (int c = 0; c < 4; ++c) std::memcpy(&shader_->defined[dst.index][c], &t_[pos_++], 4);
    shader_->isDefined[dst.index] = true;
  } else if (op == kDefI) {
    for (int c = 0; c < 4; ++c) std::memcpy(&shader_->definedInt[dst.index][c], &t_[pos_++], 4);
    shader_->isDefinedInt[dst.index] = true;
  } else {
    std::memcpy(&shader_->definedBool[dst.index], &t_[pos_++], 4);
    shader_->isDefinedBool[dst.index] = true;
  }
  return true;
}

// ps_1_1-ps_1_3 matrix texture addressing comes in fixed chains: two or
// three rows on consecutive texture registers, all from the same source.
bool Validator::MatrixChain(const Instruction& ins) {
  const uint16_t op = ins.op;
  const bool pad = op == kTexM3x2Pad || op == kTexM3x3Pad;
  const bool last2 = op == kTexM3x2Tex || op == kTexM3x2Depth;
  const bool last3 = op == kTexM3x3Tex || op == kTexM3x3Spec || op == kTexM3x3VSpec || op == kTexM3x3;
  if (chainRows_ > 0) {
    // In a three-row chain the middle row must be a second pad; with one row left it must be a
    // last-row opcode, into the next register and from the same source.
    const bool fits = (chainSize_ == 2 ? last2 : (chainRows_ == 1 ? last3 : op == kTexM3x3Pad)) &&
                      ins.dst.index == chainNext_ && ins.src[0].index == chainSource_;
    if (!fits) return Fail("incomplete texture matrix");
    --chainRows_;
    ++chainNext_;
    return true;
  }
  if (last2 || last3) return Fail("texture matrix row without its pad rows");
  if (pad) {
    chainSize_ = op == kTexM3x2Pad ? 2 : 3;
    chainRows_ = chainSize_ - 1;
    chainNext_ = ins.dst.index + 1;
    chainSource_ = ins.src[0].index;
  }
  return true;
}

// Applies the operand rules that differ by opcode and version, and sets `stage`, the sampler a
// texture instruction reads. Runs after all operands are decoded and before FlowControl.
bool Validator::OperandRules(Instruction& ins) {
  const uint16_t op = ins.op;
  const uint8_t v = shader_->version;
  if (op == kTex) {
    // tex has no sources in ps_1_1 to ps_1_3; the implied source is filled in here.
    if (v < V14) {  // tex tN: samples stage N with texture coordinate N
      if (ins.dst.file != kFileTex) return Fail("tex needs a texture register");
      ins.stage = ins.dst.index;
      ins.src[0].file = kFileTex;
      ins.src[0].index = ins.dst.index;
      shader_->texUsed |= uint8_t(1u << ins.dst.index);
    } else if (v == V14) {  // texld rN, tM/rM: samples stage N
      if (ins.dst.file != kFileTemp) return Fail("texld needs a temporary");
      // Before the phase token texld reads only t#; after it also temporaries.
      if (ins.src[0].file != kFileTex && !(ins.src[0].file == kFileTemp && phaseSeen_))
        return Fail("texld source not allowed");
      // The stage is the destination's number, which must also be a sampler, below 6.
      if (ins.dst.index >= limits_.samplers) return Fail("register index out of range");
      ins.stage = ins.dst.index;
    } else {
      if (ins.dst.file != kFileTemp) return Fail("texld needs a temporary");
      if (ins.src[0].file != kFileTex && ins.src[0].file != kFileTemp &&
          !(Ps3() && (ins.src[0].file == kFileInput || ins.src[0].file == kFileConst)))
        return Fail("texld source not allowed");
      // From ps_2_0 the stage is the number of the sampler in the second source.
      ins.stage = ins.src[1].index;
    }
  }
  if (op == kTexLdd || op == kTexLdl) {
    if (ins.dst.file != kFileTemp) return Fail("texld needs a temporary");
    ins.stage = ins.src[1].index;
  }
  if (op == kTexCoord) {
    if (v < V14) {
      if (ins.dst.file != kFileTex) return Fail("texcoord needs a texture register");
      ins.src[0].file = kFileTex;
      ins.src[0].index = ins.dst.index;
      shader_->texUsed |= uint8_t(1u << ins.dst.index);
    } else if (ins.dst.file != kFileTemp || ins.src[0].file != kFileTex) {
      return Fail("texcrd operands not allowed");
    }
  }
  switch (op) {
    case kTexBem:
    case kTexBemL:
    case kTexReg2Ar:
    case kTexReg2Gb:
    case kTexReg2Rgb:
    case kTexDp3Tex:
    case kTexDp3:
    case kTexM3x2Pad:
    case kTexM3x2Tex:
    case kTexM3x2Depth:
    case kTexM3x3Pad:
    case kTexM3x3Tex:
    case kTexM3x3Spec:
    case kTexM3x3VSpec:
    case kTexM3x3:
      // Each row reads an earlier t# and writes a later one.
      if (ins.dst.file != kFileTex || ins.src[0].file != kFileTex || ins.src[0].index >= ins.dst.index)
        return Fail("texture addressing reads an earlier texture register into a later one");
      if (ins.src[0].modifier != kModNone) return Fail("source modifier not allowed");
      if (op == kTexM3x3Spec && ins.src[1].file != kFileConst)
        return Fail("texm3x3spec needs an eye constant");
      ins.stage = ins.dst.index;
      // The rows read the texture coordinates of their own registers.
      shader_->texUsed |= uint8_t(1u << ins.dst.index);
      // texm3x3vspec also marks the two texture registers before its own.
      if (op == kTexM3x3VSpec && ins.dst.index >= 2) shader_->texUsed |= uint8_t(3u << (ins.dst.index - 2));
      break;
    default:
      break;
  }
  if (v < V14 && !MatrixChain(ins)) return false;
  if (op == kTexM3x2Depth) shader_->writesDepth = true;
  if (op == kTexDepth) {
    // In ps_1_4 texdepth must write r5 and only in the second phase.
    if (ins.dst.file != kFileTemp || ins.dst.index != 5 || !phaseSeen_)
      return Fail("texdepth needs r5 in the second phase");
    shader_->writesDepth = true;
  }
  if (op == kBem) {
    // bem writes exactly .xy of a temporary, and only in the first phase; its stage is the
    // destination's number.
    if (ins.dst.file != kFileTemp || ins.dst.mask != 0x3 || phaseSeen_)
      return Fail("bem writes r#.xy in the first phase");
    for (int i = 0; i < 2; ++i)
      if (ins.src[i].file != kFileTemp && ins.src[i].file != kFileConst)
        return Fail("bem sources not allowed");
    ins.stage = ins.dst.index;
  }
  if (op == kTexKill && v < V14 && ins.dst.file != kFileTex) return Fail("texkill needs a texture register");
  if (op == kTexKill && ins.dst.file == kFileTex) shader_->texUsed |= uint8_t(1u << ins.dst.index);
  if (op == kTexKill && !Ps1() && ins.dst.file == kFileTex && !textureDeclared_[ins.dst.index])
    return Fail("undeclared input");
  if (op == kTexKill && ins.dst.file == kFileInput && !(inputDeclared_[ins.dst.index]))
    return Fail("undeclared input");
  // Before ps_1_4 cnd's condition is r0 with the w w w w swizzle (all four fields 3).
  if (op == kCnd && v < V14 &&
      !(ins.src[0].file == kFileTemp && ins.src[0].index == 0 && ins.src[0].swizzle[0] == 3 &&
        ins.src[0].swizzle[1] == 3 && ins.src[0].swizzle[2] == 3 && ins.src[0].swizzle[3] == 3))
    return Fail("cnd condition must be r0.a");
  // crs, m3x3 and m4x3 write at most x y z; m3x2 and sincos at most x y.
  if ((op == kCrs || op == kM3x3 || op == kM4x3) && (ins.dst.mask & 8)) return Fail("write mask not allowed");
  if (op == kM3x2 && (ins.dst.mask & 0xC)) return Fail("write mask not allowed");
  if (op == kSinCos && (ins.dst.mask & 0xC)) return Fail("write mask not allowed");
  // Only comparisons 1 to 6 exist.
  if ((op == kIfC || op == kBreakC || op == kSetP) && (ins.control < kGt || ins.control > kLe))
    return Fail("unknown comparison");
  return true;
}

// Nesting of if/else/endif, loop/endloop, rep/endrep, break, call, label and
// ret; jump targets are filled in as blocks close.
bool Validator::FlowControl(Instruction& ins) {
  // Runs before the instruction is pushed, so code.size() is the index it will get. Targets: an if
  // jumps to its else or endif, an else to its endif, loop and rep to their ends, the ends back to
  // their openings, breaks to the end of the innermost loop.
  const size_t at = shader_->code.size();
  // If depth is counted as the open blocks minus the open loops, so ifs and loops have separate
  // limits (24 and 4).
  auto loopDepth = [this] {
    return int(std::count_if(blocks_.begin(), blocks_.end(),
                             [](const Block& b) { return b.op == kLoop || b.op == kRep; }));
  };
  switch (ins.op) {
    case kIf:
    case kIfC:
      if (int(blocks_.size()) - loopDepth() >= kMaxIfDepth) return Fail("flow control nested too deep");
      blocks_.push_back({kIf, at, {}, false});
      break;
    case kElse:
      if (blocks_.empty() || blocks_.back().op != kIf || blocks_.back().hasElse)
        return Fail("else without if");
      // The if now jumps to the else, and the block's index moves to the else so that endif sets
      // the else's target.
      shader_->code[blocks_.back().at].target = int(at);
      blocks_.back().hasElse = true;
      blocks_.back().at = at;  // the endif completes the else
      break;
    case kEndIf:
      if (blocks_.empty() || blocks_.back().op != kIf) return Fail("endif without if");
      shader_->code[blocks_.back().at].target = int(at);
      blocks_.pop_back();
      break;
    case kLoop:
    case kRep:
      if (loopDepth() >= kMaxLoopDepth) return Fail("loops nested too deep");
      blocks_.push_back({ins.op, at, {}, false});
      break;
    case kEndLoop:
    case kEndRep: {
      const uint16_t opening = ins.op == kEndLoop ? kLoop : kRep;
      if (blocks_.empty() || blocks_.back().op != opening) return Fail("unbalanced loop");
      shader_->code[blocks_.back().at].target = int(at);
      ins.target = int(blocks_.back().at);
      // Every break recorded inside this loop, even in nested ifs, jumps to its end.
      for (size_t b : blocks_.back().breaks) shader_->code[b].target = int(at);
      blocks_.pop_back();
      break;
    }
    case kBreak:
    case kBreakC:
    case kBreakP: {
      auto loop = std::find_if(blocks_.rbegin(), blocks_.rend(),
                               [](const Block& b) { return b.op == kLoop || b.op == kRep; });
      if (loop == blocks_.rend()) return Fail("break outside a loop");
      loop->breaks.push_back(at);
      break;
    }
    case kCall:
    case kCallNz:
      calls_.push_back(at);
      break;
    case kLabel: {
      if (inRoutine_) return Fail("label inside a routine");
      // Missing slots up to this label are filled with -1, meaning undefined.
      if (labelAt_.size() <= ins.src[0].index) labelAt_.resize(ins.src[0].index + 1, -1);
      if (labelAt_[ins.src[0].index] >= 0) return Fail("label defined twice");
      labelAt_[ins.src[0].index] = int(at);
      inRoutine_ = true;
      break;
    }
    // Ends the current routine; it must close all of its blocks, so blocks never cross routines.
    // After it only a label may follow.
    case kRet:
      if (!inRoutine_) return Fail("ret outside a routine");
      if (!blocks_.empty()) return Fail("ret inside flow control");
      inRoutine_ = false;
      mainEnded_ = true;
      break;
    default:
      // Ordinary instructions must also lie inside a routine, so after a ret anything but a label
      // fails.
      if (!inRoutine_) return Fail("instruction outside a routine");
      return true;
  }
  // Reached by the flow-control cases: each of them except ret fails when no routine is open.
  if (!inRoutine_ && ins.op != kRet) return Fail("instruction outside a routine");
  return true;
}

// Steps in order: opcode and version, predication, reserved and co-issue bits, controls, operand
// count and length, operands, then OperandRules, FlowControl and CountSlots. Only an instruction
// that passes every step is pushed; dcl and the definitions are decoded and recorded without being
// pushed.
bool Validator::DecodeInstruction(uint32_t token) {
  const uint16_t op = token & 0xFFFF;
  const OpInfo* info = FindOp(op);
  const uint8_t v = shader_->version;
  if (!info || v < info->minVersion || v > info->maxVersion) return Fail("unknown or not allowed opcode");
  if (token & 0x80000000u) return Fail("parameter where an instruction was expected");
  const bool predicated = (token & (1u << 28)) != 0;
  // Predication starts with ps_2_x and never applies to flow control, dcl or definitions.
  if (predicated && (v < V21 || IsFlowControl(op) || op == kDcl || op == kDef || op == kDefI || op == kDefB))
    return Fail("predication not allowed");
  const bool coissue = (token & (1u << 30)) != 0;
  const uint32_t controls = (token >> 16) & 0xFF;
  const uint32_t length = (token >> 24) & 0xF;
  if (token & (1u << 29)) return Fail("reserved bit set");
  if (coissue) {
    // Only two arithmetic instructions pair up, the second one flagged.
    const Instruction* previous = shader_->code.empty() ? nullptr : &shader_->code.back();
    // Only in ps_1: the flagged instruction pairs with the one before, and both must be arithmetic
    // and not nop; the nop a phase token pushes keeps pairs from spanning phases.
    if (!Ps1() || info->texture || op == kNop || !previous || previous->coissue || previous->op == kNop ||
        FindOp(previous->op)->texture)
      return Fail("co-issue not allowed");
  }

  Instruction ins;
  ins.op = op;
  ins.coissue = coissue;
  ins.predicated = predicated;
  if (op == kTex && !Ps1()) {
    // texld controls: 0 plain, 1 project, 2 bias; anything higher fails.
    if (controls > 2) return Fail("unknown texld control");
    ins.control = uint8_t(controls);
  } else if (op == kIfC || op == kBreakC || op == kSetP) {
    ins.control = uint8_t(controls);
  } else if (controls != 0) {
    return Fail("unknown instruction control");
  }

  // Operand count: the table, with the version-dependent forms.
  int sources = info->sources;
  // tex has no sources in ps_1_1 to ps_1_3, one in ps_1_4, and two, coordinates and sampler, from
  // ps_2_0.
  if (op == kTex) sources = Ps1() ? (v == V14 ? 1 : 0) : 2;
  if (op == kTexCoord) sources = v == V14 ? 1 : 0;
  if (op == kSinCos && Ps3()) sources = 1;
  size_t end = n_;
  // From ps_2_0 the length field is required; in ps_1 it may be 0, and then only the end of the
  // stream bounds the operands, whose count comes from the table.
  if (!Ps1() || length != 0) {
    end = pos_ + length;
    if (end > n_) return Fail("truncated instruction");
  }
  if (op == kDcl) {
    // dcl is always exactly two tokens long: usage and register.
    if (Ps1() || end != pos_ + 2) return Fail("instruction length mismatch");
    return DecodeDcl(end);
  }
  if (op == kDef || op == kDefI || op == kDefB) {
    // def and defi take five tokens (destination and four values), defb two.
    const size_t words = op == kDefB ? 2 : 5;
    if ((!Ps1() || length != 0) && end != pos_ + words) return Fail("instruction length mismatch");
    if (pos_ + words > n_) return Fail("truncated instruction");
    return DecodeDef(op);
  }

  if (info->hasDest) {
    if (pos_ >= end) return Fail("truncated instruction");
    if (!DecodeDest(t_[pos_++], op, &ins.dst)) return false;
  }
  if (predicated && !DecodePredicate(end, &ins.predicate)) return false;
  for (int i = 0; i < sources; ++i)
    if (!DecodeSource(op, i, end, &ins.src[i])) return false;
  // With a length, the operands must use it up exactly.
  if ((!Ps1() || length != 0) && pos_ != end) return Fail("instruction length mismatch");

  if (!OperandRules(ins)) return false;
  // FlowControl runs before the push, as it takes code.size() as this instruction's index.
  if (!FlowControl(ins)) return false;
  if (!CountSlots(*info, coissue)) return false;
  shader_->code.push_back(ins);
  return true;
}

// Checks once the whole stream is read: blocks closed, labels of calls
// defined, call depth bounded without recursion.
bool Validator::Finish() {
  if (!blocks_.empty()) return Fail("unbalanced flow control");
  if (chainRows_ > 0) return Fail("incomplete texture matrix");
  // A routine opened after a ret was never closed by its own ret.
  if (mainEnded_ && inRoutine_) return Fail("routine without ret");
  auto& code = shader_->code;
  // Constants the stream defines (wherever it defines them) are part of it.
  for (Instruction& ins : code)
    for (Source& src : ins.src)
      if (src.file == kFileConst && !src.relative && shader_->isDefined[src.index]) {
        // A def anywhere in the stream, even after the read, turns every direct read of that
        // constant into an immediate; relative reads stay as they are, since their register
        // varies.
        src.immediate = true;
        for (int c = 0; c < 4; ++c) src.value[c] = shader_->defined[src.index][c];
      }
  for (size_t at : calls_) {
    const uint16_t label = code[at].src[0].index;
    if (label >= labelAt_.size() || labelAt_[label] < 0) return Fail("call of an undefined label");
    // A call's target is its label's instruction index.
    code[at].target = labelAt_[label];
  }
  // Depth of calls below each routine, by walking the routines' calls.
  std::vector<int> depth(code.size() + 1, -1);  // by label instruction index; -2 while walking
  // Walks a routine from `start` to its ret or to the end of the code and recurses into each call,
  // so the result is the deepest chain of calls below it. Results are kept per start, so each
  // routine is walked once; -2 marks a routine on the current path, and meeting it again returns
  // 1000, over any limit. Example: main calls l0, l0 calls l1: below(0) = 1 + (1 + 0) = 2.
  std::function<int(size_t)> below = [&](size_t start) -> int {
    if (depth[start] == -2) return 1000;  // recursion
    if (depth[start] >= 0) return depth[start];
    depth[start] = -2;
    int deepest = 0;
    for (size_t i = start; i < code.size() && code[i].op != kRet; ++i)
      if (code[i].op == kCall || code[i].op == kCallNz)
        deepest = std::max(deepest, 1 + below(size_t(code[i].target) + 1));
    depth[start] = deepest;
    return deepest;
  };
  // The main program starts at 0; if it makes no calls, no walk is needed.
  if (!calls_.empty() && below(0) > kMaxCallDepth) return Fail("calls nested too deep or recursive");
  // From ps_2_0 a program must write oC0; ps_1 leaves its result in r0.
  if (!Ps1() && !outputWritten_) return Fail("oC0 is never written");
  return true;
}

// Reads the version, then token by token until the end token: comments are skipped, ps_1_4's phase
// token resets the slot counts, and everything else is an instruction. Finish runs only if the
// loop succeeded; on failure, reason gets the first error and the result is null.
std::unique_ptr<DecodedShader> Validator::Run(std::string* reason) {
  uint32_t version = 0;
  bool ok = Take(&version);
  if (ok) {
    const uint32_t major = (version >> 8) & 0xFF, minor = version & 0xFF;
    // Major and minor share one byte: ps_2_x (2.1) becomes 0x21, which is V21.
    const uint8_t v = uint8_t(major << 4 | minor);
    // The top 16 bits 0xFFFF mark a pixel shader; accepted versions are 1.1-1.4, 2.0, 2.1 and 3.0.
    const bool known =
        (version >> 16) == 0xFFFF && ((major == 1 && minor >= 1 && minor <= 4) ||
                                      (major == 2 && minor <= 1) || (major == 3 && minor == 0));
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
    const uint16_t op = token & 0xFFFF;
    if (op == kComment && !(token & 0x80000000u)) {
      const size_t words = (token >> 16) & 0x7FFF;
      // The comment length sits in bits 16-30; comparing with the tokens left, n_ - pos_, refuses
      // a length that runs past the stream.
      if (words > n_ - pos_)
        ok = Fail("truncated comment");
      else
        pos_ += words;
    } else if (token == kEnd) {
      // The end token matches only as the whole word, so 0x0000FFFF ends the stream, and other
      // words with the low half 0xFFFF decode as instructions and fail.
      ended = true;
    } else if (token == kPhase) {
      // A second phase, or a phase outside ps_1_4, fails.
      if (shader_->version != V14 || phaseSeen_) ok = Fail("phase not allowed");
      phaseSeen_ = true;
      arithmetic_ = textureOps_ = 0;           // ps_1_4 limits apply per phase
      shader_->code.push_back(Instruction{});  // a nop keeps co-issue pairs apart
    } else {
      ok = DecodeInstruction(token);
    }
  }
  // Like the platform's shader creation, nothing after the end token is read.
  if (ok) ok = Finish();
  if (!ok) {
    if (reason) *reason = error_;
    return nullptr;
  }
  // ps_1 programs get at least r0 even when they never name it.
  if (Ps1()) shader_->temps = std::max(shader_->temps, 1);  // r0 is the result
  // The full constant file of the version, not the highest index used: 32 for ps_2_0, 224 for
  // ps_3_0.
  shader_->constants = limits_.consts;
  return std::move(shader_);
}

}  // namespace

// Null or empty input fails with "no tokens". On success PrepareRun fills the splats and the
// direct flags before the program is wrapped, so a created program is ready to run.
std::unique_ptr<PixelShaderProgram> PixelShaderProgram::Create(const uint32_t* tokens, size_t tokenCount,
                                                               std::string* reason) {
  if (!tokens || tokenCount == 0) {
    if (reason) *reason = "no tokens";
    return nullptr;
  }
  std::unique_ptr<DecodedShader> program = Validator(tokens, tokenCount).Run(reason);
  if (!program) return nullptr;
  PrepareRun(*program);
  return std::unique_ptr<PixelShaderProgram>(new PixelShaderProgram(std::move(program)));
}

PixelShaderProgram::PixelShaderProgram(std::unique_ptr<DecodedShader> program)
    : program_(std::move(program)) {}
PixelShaderProgram::~PixelShaderProgram() = default;

// The size of the version's float constant file, set by Run.
size_t PixelShaderProgram::ConstantCount() const { return size_t(program_->constants); }
bool PixelShaderProgram::WritesDepth() const { return program_->writesDepth; }

}  // namespace orv::d3d9
