// The interpreter of decoded pixel shaders: the pixels of a batch of 2x2
// quads run in lockstep, every register holding [component][lane]. Flow control keeps a
// mask of the lanes that execute: an if whose condition differs between lanes
// runs both sides with complementary masks, a loop runs until every lane has
// left it, and instructions write only the lanes the mask (and a predicate)
// allow. Derivatives are the differences between neighbouring lanes.
#include <xmmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "KernelSwitch.h"
#include "PixelShaderCode.h"
#include "PixelShaderProgram.h"

namespace orv::d3d9 {

using namespace shader;

namespace {

constexpr int L = kShaderLanes;
using Quad = float[4][L];  // [component][lane]

// A NaN x fails both comparisons and comes back unchanged. Result and LaneSplatOf therefore cannot
// count on Clamp to remove NaN.
float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
// A zero divisor, -0 included, gives FLT_MAX instead of an infinity.
float SafeRcp(float x) { return x == 0.f ? FLT_MAX : 1.f / x; }

// Differences to the neighbour right (x) or below (y) in the quad; each lane
// pair of a row (or column) shares its difference.
void DerivativeX(const float v[L], float out[L]) {
  // Lanes 4q to 4q+3 form one 2x2 quad: q top-left, q+1 top-right, q+2 bottom-left, q+3
  // bottom-right. With v = {1, 3, 2, 7} for one quad, DerivativeX gives {2, 2, 5, 5}.
  for (int q = 0; q < L; q += 4) {
    out[q] = out[q + 1] = v[q + 1] - v[q];
    out[q + 2] = out[q + 3] = v[q + 3] - v[q + 2];
  }
}
void DerivativeY(const float v[L], float out[L]) {
  // Pairs each lane with the lane one row below it. With v = {1, 3, 2, 7}, lanes 0 and 2 get 2 - 1
  // = 1 and lanes 1 and 3 get 7 - 3 = 4, so out is {1, 4, 1, 4}.
  for (int q = 0; q < L; q += 4) {
    out[q] = out[q + 2] = v[q + 2] - v[q];
    out[q + 1] = out[q + 3] = v[q + 3] - v[q + 1];
  }
}

// saved is the active mask before the if, and cond is the set of lanes where the condition held.
// The else runs saved & ~cond, and the endif restores saved.
struct IfFrame {
  uint32_t saved, cond;
};
// saved is the active mask at loop entry and is restored at exit. remaining counts the iterations
// left. step is added to aL_ at each repeat, and savedAL is the aL_ to restore. ifDepth is
// ifCount_ at entry, so Break can find the ifs opened inside the loop.
struct LoopFrame {
  uint32_t saved;
  int remaining, step, savedAL;
  size_t ifDepth;
};
// ret is the instruction after the call, and saved is the mask the caller ran with; ret restores
// both.
struct CallFrame {
  size_t ret;
  uint32_t saved;
};

// A source modifier over n values (the division modifiers of ps_1_4 belong
// to the texture instructions that take them).
void ApplySourceModifier(uint8_t modifier, float* v, int n) {
  // Every modifier not listed here leaves the values as they are. For v = 0.75, bias gives 0.25,
  // sign gives 0.5, comp gives 0.25 and x2 gives 1.5.
  switch (modifier) {
    case kModNeg:
      for (int i = 0; i < n; ++i) v[i] = -v[i];
      break;
    case kModBias:
      for (int i = 0; i < n; ++i) v[i] = v[i] - 0.5f;
      break;
    case kModBiasNeg:
      for (int i = 0; i < n; ++i) v[i] = 0.5f - v[i];
      break;
    case kModSign:
      for (int i = 0; i < n; ++i) v[i] = 2.f * v[i] - 1.f;
      break;
    case kModSignNeg:
      for (int i = 0; i < n; ++i) v[i] = 1.f - 2.f * v[i];
      break;
    case kModComp:
      for (int i = 0; i < n; ++i) v[i] = 1.f - v[i];
      break;
    case kModX2:
      for (int i = 0; i < n; ++i) v[i] = 2.f * v[i];
      break;
    case kModX2Neg:
      for (int i = 0; i < n; ++i) v[i] = -2.f * v[i];
      break;
    case kModAbs:
      for (int i = 0; i < n; ++i) v[i] = std::fabs(v[i]);
      break;
    case kModAbsNeg:
      for (int i = 0; i < n; ++i) v[i] = -std::fabs(v[i]);
      break;
    default:
      break;
  }
}

// One run over one batch. RunQuads builds a fresh Machine and calls Load, then Execute, then
// Result in that order. Execute reads the registers Load prepared, and Result reads what Execute
// left.
class Machine {
 public:
  // all_ has bit l set for each lane of the batch. For quads = 2 it is (1 << 8) - 1 = 0xFF. A full
  // batch takes ~0u, so the shift is never as wide as the type. Execution starts with all of these
  // lanes active.
  Machine(const DecodedShader& p, const ShaderQuadInputs& in, int quads, const ShaderConstants& k,
          const ShaderSampler& sampler)
      : p_(p),
        in_(in),
        k_(k),
        sampler_(sampler),
        ps1_(p.version < V20),
        all_(quads >= kShaderQuads ? ~0u : (1u << (4 * quads)) - 1),
        active_(all_),
        avx2_(Avx2Enabled()) {}

  void Load();
  void Execute();
  void Result(uint32_t live, ShaderQuadResult* out) const;

 private:
  // The lanes of a lane-varying register (null for other files); inputs no
  // instruction writes are read where the rasteriser left them.
  const float (*Register(File file, int index) const)[L];
  // Points rows[c] at the source's component c: into the register itself or
  // the program's splat when that is its value, otherwise into `scratch`
  // filled with it.
  void Operand(const Source& s, Quad scratch, const float* rows[4]) const;
  void Read(const Source& s, Quad out) const;
  bool BoolConstant(int index) const;
  uint32_t Condition(const Source& s) const;  // lanes where a bool or p0 source holds
  uint32_t Compare(uint8_t how, const Source& a, const Source& b) const;
  void Write(const Instruction& ins, const Quad value);
  // The element-wise operations and dot products into the rows of `out` in
  // `mask`; false for other operations.
  bool Arithmetic(const Instruction& ins, float* const out[4], uint8_t mask) const;
  bool ArithmeticOps(const Instruction& ins, float* const out[4], uint8_t mask) const;
  bool ArithmeticAvx2(const Instruction& ins, float* const out[4], uint8_t mask) const;
  bool ArithmeticScalar(const Instruction& ins, float* const out[4], uint8_t mask) const;
  void Evaluate(const Instruction& ins, Quad r);
  void Direct(const Instruction& ins);
  void Sample(int stage, Quad coord, Quad out, const float* bias = nullptr);
  void Dots(const Instruction& ins, int rows, Quad dots) const;
  void Break(uint32_t lanes, size_t* pc, const Instruction& ins);

  const DecodedShader& p_;
  const ShaderQuadInputs& in_;
  const ShaderConstants& k_;
  const ShaderSampler& sampler_;
  const bool ps1_;
  const uint32_t all_;  // the lanes of the batch's quads
  // Lane-varying registers, addressed as a base plus an index: temps from kTempBase, outputs from
  // kOutBase and copied texture registers from kTexBase, with position and face at their own
  // slots.
  alignas(64) float reg_[kLaneRegisters][4][L];
  // p0 per component and lane. Every lane starts false, and only setp changes it.
  bool pred_[4][L] = {};
  // active_ is the set of lanes executing now. killed_ collects the lanes texkill rejected, and
  // Result removes them from drawn.
  uint32_t active_, killed_ = 0;
  const bool avx2_;  // Arithmetic runs ArithmeticAvx2
  // The loop counter. Relative addressing adds it to constant and input indices, and each loop
  // restores the value it found.
  int aL_ = 0;
  // Per-lane depth, written by the depth output, texdepth and texm3x2depth. Result reads it only
  // when the program writes depth.
  float depth_[L] = {};
  const float* inputRows_[10][4];  // ps_3_0: the rows each v# component reads, set by Load
  // One shared stack across call levels, sized for the if depth of each level. Break drops the
  // frames a loop opened by resetting ifCount_.
  IfFrame ifs_[kMaxIfDepth * (kMaxCallDepth + 1)];
  size_t ifCount_ = 0;
  LoopFrame loops_[kMaxLoopDepth * (kMaxCallDepth + 1)];
  size_t loopCount_ = 0;
  CallFrame calls_[kMaxCallDepth + 1];
  size_t callCount_ = 0;
};

// Zeroes the program's temps and the first output register. The texture inputs then go where their
// version reads them: copied for versions that may overwrite them, read in place for ps_1_4 to
// ps_2_x through Register, and bound as row pointers for ps_3_0.
void Machine::Load() {
  std::memset(reg_[kTempBase], 0, sizeof(reg_[0]) * size_t(p_.temps));
  std::memset(reg_[kOutBase], 0, sizeof(reg_[0]));
  if (p_.version < V14) {  // the texture registers ps_1_1 to ps_1_3 may overwrite
    for (int i = 0; i < 8; ++i)
      if (p_.texUsed >> i & 1) std::memcpy(reg_[kTexBase + i], in_.texcoord[i], sizeof(reg_[0]));
  } else if (p_.version == V30) {
    // The zero row is static, so the pointers left in inputRows_ stay valid after Load returns.
    // Components that no binding fills read as zero.
    static const float kZeroLanes[L] = {};
    for (auto& rows : inputRows_)
      for (const float*& row : rows) row = kZeroLanes;
    for (const InputBinding& b : p_.inputs) {
      if (b.zero) continue;
      // Bindings point at rows of in_ and copy nothing, so a later read sees the rasteriser's
      // values directly.
      const Quad& from = b.color ? in_.color[b.set] : in_.texcoord[b.set];
      for (int c = 0; c < 4; ++c)
        if (b.mask >> c & 1) inputRows_[b.reg][c] = from[c];
    }
    if (p_.positionUsed) {
      // The register is zeroed first because in_.position may fill only part of it; the remaining
      // components read 0.
      std::memset(reg_[kPositionReg], 0, sizeof(reg_[0]));
      std::memcpy(reg_[kPositionReg], in_.position, sizeof in_.position);
    }
    if (p_.faceUsed) {
      // Front faces read +1 and back faces -1 in every component of every lane.
      const float face = in_.frontFace ? 1.f : -1.f;
      for (auto& component : reg_[kFaceReg])
        for (float& x : component) x = face;
    }
  }
}

bool Machine::BoolConstant(int index) const {
  // A constant the shader defines itself wins over the application's table. Without a table, the
  // constant reads false.
  if (p_.isDefinedBool[size_t(index)]) return p_.definedBool[size_t(index)] != 0;
  return k_.bools && k_.bools[index] != 0;
}

// Returns rows only for files that vary per lane. Constants and immediates are uniform and get
// null here, so Read broadcasts them. ps_3_0 inputs also get null, because their rows sit in
// inputRows_ instead.
const float (*Machine::Register(File file, int index) const)[L] {
  switch (file) {
    case kFileTemp:
      return reg_[kTempBase + index];
    case kFileTex:
      return p_.version >= V14 ? in_.texcoord[index] : reg_[kTexBase + index];
    case kFileInput:
      return p_.version < V30 ? in_.color[index] : nullptr;  // ps_3_0: inputRows_
    case kFilePosition:
      return reg_[kPositionReg];
    case kFileFace:
      return reg_[kFaceReg];
    default:
      return nullptr;
  }
}

// Avoids a copy where it can: immediates use the splat PrepareRun built, and unmodified direct
// registers are pointed at in place. The rows may then alias the destination register, which is
// why ArithmeticOps reads each group before writing it. Modifiers, relative addressing and uniform
// files fall back to Read into scratch.
void Machine::Operand(const Source& s, Quad scratch, const float* rows[4]) const {
  if (s.splat >= 0) {
    for (int c = 0; c < 4; ++c) rows[c] = p_.splats[size_t(s.splat)].v[c];
    return;
  }
  if (s.modifier == kModNone && !s.relative) {
    if (s.file == kFileInput && p_.version == V30) {
      // The swizzle picks the bound row per component. A .wzyx source makes rows[0] point at
      // component 3 of the input.
      for (int c = 0; c < 4; ++c) rows[c] = inputRows_[s.index][s.swizzle[c]];
      return;
    }
    const float(*lanes)[L] = Register(s.file, s.index);
    if (lanes) {
      for (int c = 0; c < 4; ++c) rows[c] = lanes[s.swizzle[c]];
      return;
    }
  }
  Read(s, scratch);
  for (int c = 0; c < 4; ++c) rows[c] = scratch[c];
}

// Always fills all 4 x L values of out. Lane-varying files copy their swizzled rows. Uniform
// values (immediates, constants and out-of-range indices) are broadcast to every lane. The source
// modifier applies last, over the whole quad.
void Machine::Read(const Source& s, Quad out) const {
  float uniform[4];
  const float(*lanes)[L] = nullptr;
  const float* const* rows = nullptr;  // a ps_3_0 input's
  if (s.immediate) {
    std::memcpy(uniform, s.value, sizeof uniform);
  } else {
    switch (s.file) {
      case kFileConst: {
        // Relative addressing adds aL_. For example, c[2 + aL] with aL_ = 3 reads c5. An index
        // outside the program's constant count reads zeros.
        const int index = s.index + (s.relative ? aL_ : 0);
        if (index < 0 || index >= p_.constants)
          std::memset(uniform, 0, sizeof uniform);
        else if (p_.isDefined[size_t(index)])
          std::memcpy(uniform, p_.defined[size_t(index)].data(), sizeof uniform);
        else if (k_.floats)
          std::memcpy(uniform, k_.floats[index], sizeof uniform);
        else
          std::memset(uniform, 0, sizeof uniform);
        // ps_1_x constants are limited to [-1, 1] here. Immediates take the earlier branch and are
        // not clamped in this function.
        if (ps1_)
          for (float& x : uniform) x = Clamp(x, -1.f, 1.f);
        break;
      }
      case kFileInput: {
        const int index = s.index + (s.relative ? aL_ : 0);
        // ps_3_0 has ten input registers and earlier versions have two colours; a relative index
        // past these reads zeros.
        if (index < 0 || index >= (p_.version == V30 ? 10 : 2)) {
          std::memset(uniform, 0, sizeof uniform);
          break;
        }
        if (p_.version == V30)
          rows = inputRows_[index];
        else
          lanes = Register(kFileInput, index);
        break;
      }
      case kFileTemp:
      case kFileTex:
      case kFilePosition:
      case kFileFace:
        lanes = Register(s.file, s.index);
        break;
      default:
        std::memset(uniform, 0, sizeof uniform);
        break;
    }
  }
  if (lanes) {
    for (int c = 0; c < 4; ++c) std::memcpy(out[c], lanes[s.swizzle[c]], sizeof(float) * L);
  } else if (rows) {
    for (int c = 0; c < 4; ++c) std::memcpy(out[c], rows[s.swizzle[c]], sizeof(float) * L);
  } else {
    for (int c = 0; c < 4; ++c) {
      const float x = uniform[s.swizzle[c]];
      for (int l = 0; l < L; ++l) out[c][l] = x;
    }
  }
  // The modifier sees the swizzled values. For .x with negation, every lane of every component
  // gets -x.
  ApplySourceModifier(s.modifier, &out[0][0], 4 * L);
}

// A bool constant gives every batch lane or none. A p0 source tests, per lane, the component its
// first swizzle selects. The not-modifier inverts either test. Lanes outside active_ may be set,
// so callers combine the result with active_.
uint32_t Machine::Condition(const Source& s) const {
  const bool negate = s.modifier == kModNot;
  if (s.file == kFileConstBool) return (BoolConstant(s.index) != negate) ? all_ : 0;
  uint32_t lanes = 0;
  for (int l = 0; l < L; ++l)
    if (pred_[s.swizzle[0]][l] != negate) lanes |= 1u << l;
  return lanes;
}

// Any control value other than the five named compares with <=. With a NaN operand, every test
// here is false except !=.
bool Holds(uint8_t how, float a, float b) {
  switch (how) {
    case kGt:
      return a > b;
    case kEq:
      return a == b;
    case kGe:
      return a >= b;
    case kLt:
      return a < b;
    case kNe:
      return a != b;
    default:
      return a <= b;
  }
}

// Only component 0 of each source is compared, after swizzle and modifier. A .y swizzle therefore
// compares y values.
uint32_t Machine::Compare(uint8_t how, const Source& a, const Source& b) const {
  Quad x, y;
  Read(a, x);
  Read(b, y);
  uint32_t lanes = 0;
  for (int l = 0; l < L; ++l)
    if (Holds(how, x[0][l], y[0][l])) lanes |= 1u << l;
  return lanes;
}

void Machine::Write(const Instruction& ins, const Quad value) {
  const Dest& d = ins.dst;
  // When every batch lane runs and no predicate or shift applies, whole rows are stored. This
  // gives what the lane-by-lane path below would store.
  if (active_ == all_ && !ins.predicated && d.shift == 0 &&
      (d.file == kFileTemp || d.file == kFileOut || d.file == kFileTex)) {
    float(*target)[L] = reg_[(d.file == kFileTemp  ? kTempBase
                              : d.file == kFileOut ? kOutBase
                                                   : kTexBase) +
                             d.index];
    for (int c = 0; c < 4; ++c) {
      if (!(d.mask >> c & 1)) continue;
      if (d.saturate)
        for (int l = 0; l < L; ++l) target[c][l] = Clamp(value[c][l], 0.f, 1.f);
      else
        std::memcpy(target[c], value[c], sizeof(float) * L);
    }
    return;
  }
  uint32_t lanes[4];
  for (int c = 0; c < 4; ++c) {
    // Each destination component gets its own lane set. It starts as active_ when the mask names
    // that component, and a predicate then narrows it per component through its own swizzle.
    lanes[c] = (d.mask >> c & 1) ? active_ : 0;
    if (ins.predicated) {
      uint32_t allowed = 0;
      for (int l = 0; l < L; ++l)
        if (pred_[ins.predicate.swizzle[c]][l] != (ins.predicate.modifier == kModNot)) allowed |= 1u << l;
      lanes[c] &= allowed;
    }
  }
  if (d.file == kFileDepth) {
    // Depth takes component 0 of the value in the lanes allowed for component 0.
    for (int l = 0; l < L; ++l)
      if (lanes[0] >> l & 1) depth_[l] = value[0][l];
    return;
  }
  if (d.file == kFilePredicate) return;  // setp writes p0 itself
  float(*target)[L] = nullptr;
  switch (d.file) {
    case kFileTemp:
      target = reg_[kTempBase + d.index];
      break;
    case kFileTex:
      target = reg_[kTexBase + d.index];
      break;
    case kFileOut:
      target = reg_[kOutBase + d.index];
      break;
    default:
      return;
  }
  // A shift of 1 multiplies by 2, and a shift of -2 multiplies by 0.25. The scaling comes before
  // saturation, so 0.6 shifted by 1 saturates to 1.
  const float scale = d.shift >= 0 ? float(1 << d.shift) : 1.f / float(1 << -d.shift);
  for (int c = 0; c < 4; ++c) {
    if (!lanes[c]) continue;
    for (int l = 0; l < L; ++l) {
      if (!(lanes[c] >> l & 1)) continue;
      const float x = d.shift ? value[c][l] * scale : value[c][l];
      target[c][l] = d.saturate ? Clamp(x, 0.f, 1.f) : x;
    }
  }
}

// A `direct` instruction with every lane running: what Write would store,
// computed in place.
void Machine::Direct(const Instruction& ins) {
  const Dest& d = ins.dst;
  // PrepareRun marks as direct only arithmetic, or full-mask ps_2+ tex, into a temp or output,
  // with no shift, predicate or co-issue. Execute calls this only when active_ equals all_. Under
  // those rules, computing straight into the target matches Write.
  float(*target)[L] = reg_[(d.file == kFileTemp ? kTempBase : kOutBase) + d.index];
  if (ins.op == kTex) {
    // Evaluate reads the coordinate into its own quad before sampling writes the target.
    Evaluate(ins, target);
  } else {
    float* const rows[4] = {target[0], target[1], target[2], target[3]};
    Arithmetic(ins, rows, d.mask);
  }
  // Saturation happens after the result is in place, so it clamps only the components the mask
  // wrote.
  if (d.saturate)
    for (int c = 0; c < 4; ++c)
      if (d.mask >> c & 1)
        for (float& x : target[c]) x = Clamp(x, 0.f, 1.f);
}

// Samples `stage` for the executing lanes; the filter follows the
// coordinate's differences across the quad.
void Machine::Sample(int stage, Quad coord, Quad out, const float* bias) {
  TextureLod lod;
  // Gradients cover only u and v (components 0 and 1), and only samplers that ask for them get
  // them.
  if (sampler_.NeedsGradients(stage))
    for (int c = 0; c < 2; ++c) {
      DerivativeX(coord[c], lod.ddx[c]);
      DerivativeY(coord[c], lod.ddy[c]);
    }
  if (bias) std::memcpy(lod.bias, bias, sizeof lod.bias);
  // The test is against ~0u, not all_, so a partial batch is always pre-filled even when all its
  // lanes run.
  if (active_ != ~0u)  // lanes the sampler leaves alone read white
    for (int c = 0; c < 4; ++c)
      for (int l = 0; l < L; ++l) out[c][l] = 1.f;
  // With no lane active, the sampler is not called and the output stays white.
  if (active_) sampler_.Sample(stage, coord, lod, active_, out);
}

// The dot products of ps_1 matrix rows: the texture coordinates of the rows
// ending at the destination register, each with the source register.
void Machine::Dots(const Instruction& ins, int rows, Quad dots) const {
  // Row r dots texture coordinate set dst.index - (rows - 1) + r with the source, over x, y and z.
  // For three rows and destination t3, the sets are t1, t2 and t3.
  Quad s;
  Read(ins.src[0], s);
  for (int row = 0; row < rows; ++row) {
    const Quad& tc = in_.texcoord[ins.dst.index - (rows - 1) + row];
    for (int l = 0; l < L; ++l) dots[row][l] = tc[0][l] * s[0][l] + tc[1][l] * s[1][l] + tc[2][l] * s[2][l];
  }
}

// Element-wise operations on the rows of `mask`, eight lanes at a time: a
// result row may be a source row itself (the same component of the same
// register), as each group is read before its own result is written. The
// operations are written once for these groups; they compile to vector
// instructions (AVX2 where allowed, see ArithmeticOps) with the
// same rounding as one lane at a time.
using ShaderEight = float __attribute__((vector_size(32), aligned(4)));

template <class F>
inline void ShaderEachRow(float* const out[4], uint8_t mask, const float* const x[4], const float* const y[4],
                          F f) {
  // Each row is cut into L / 8 groups of eight floats; components outside mask are skipped.
  for (int c = 0; c < 4; ++c) {
    if (!(mask >> c & 1)) continue;
    auto* o = reinterpret_cast<ShaderEight*>(out[c]);
    const auto *p = reinterpret_cast<const ShaderEight*>(x[c]),
               *q = reinterpret_cast<const ShaderEight*>(y[c]);
    for (int l = 0; l < L / 8; ++l) f(o[l], p[l], q[l]);
  }
}
template <class F>
inline void ShaderEachRow(float* const out[4], uint8_t mask, const float* const x[4], const float* const y[4],
                          const float* const z[4], F f) {
  for (int c = 0; c < 4; ++c) {
    if (!(mask >> c & 1)) continue;
    auto* o = reinterpret_cast<ShaderEight*>(out[c]);
    const auto *p = reinterpret_cast<const ShaderEight*>(x[c]),
               *q = reinterpret_cast<const ShaderEight*>(y[c]),
               *r = reinterpret_cast<const ShaderEight*>(z[c]);
    for (int l = 0; l < L / 8; ++l) f(o[l], p[l], q[l], r[l]);
  }
}

// The operations are compiled twice, for AVX2 and for any x86-64 processor,
// into ArithmeticAvx2 and ArithmeticScalar; a run takes the one KernelSwitch.h allows.
__attribute__((always_inline)) inline bool Machine::ArithmeticOps(const Instruction& ins, float* const out[4],
                                                                  uint8_t mask) const {
  Quad a, b, c;
  const float *x[4], *y[4], *z[4];
  switch (ins.op) {
    case kMov:
      Operand(ins.src[0], a, x);
      for (int k = 0; k < 4; ++k)
        if ((mask >> k & 1) && out[k] != x[k]) std::memcpy(out[k], x[k], sizeof(float) * L);
      return true;
    case kAdd:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y);
      ShaderEachRow(out, mask, x, y,
                    [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q) { o = p + q; });
      return true;
    case kSub:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y);
      ShaderEachRow(out, mask, x, y,
                    [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q) { o = p - q; });
      return true;
    case kMul:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y);
      ShaderEachRow(out, mask, x, y,
                    [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q) { o = p * q; });
      return true;
    case kMin:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y);
      ShaderEachRow(out, mask, x, y, [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q) {
        // Where either operand is NaN, the comparison fails and p is chosen.
        o = q < p ? q : p;
      });  // std::min
      return true;
    case kMax:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y);
      ShaderEachRow(out, mask, x, y, [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q) {
        // As with min, a NaN in either operand yields p.
        o = p < q ? q : p;
      });  // std::max
      return true;
    case kMad:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y), Operand(ins.src[2], c, z);
      ShaderEachRow(out, mask, x, y, z,
                    [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q, const ShaderEight& r) {
                      o = p * q + r;
                    });
      return true;
    case kLrp:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y), Operand(ins.src[2], c, z);
      ShaderEachRow(out, mask, x, y, z,
                    [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q, const ShaderEight& r) {
                      // Computes r + p (q - r), which is p q + (1 - p) r. For p = 0.25, q = 4 and
                      // r = 0, the result is 1.
                      o = r + p * (q - r);
                    });
      return true;
    case kCmp:
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y), Operand(ins.src[2], c, z);
      ShaderEachRow(out, mask, x, y, z,
                    [](ShaderEight& o, const ShaderEight& p, const ShaderEight& q, const ShaderEight& r) {
                      // A NaN in p fails the test and selects r.
                      o = p >= 0.f ? q : r;
                    });
      return true;
    case kDp3:
    case kDp4: {
      Operand(ins.src[0], a, x), Operand(ins.src[1], b, y);
      // The dot product goes into d before any row is written, because out may alias a source row.
      // Every masked component then receives the same value.
      ShaderEight d[L / 8];
      const ShaderEight *p[4], *q[4];
      for (int k = 0; k < 4; ++k) {
        p[k] = reinterpret_cast<const ShaderEight*>(x[k]);
        q[k] = reinterpret_cast<const ShaderEight*>(y[k]);
      }
      for (int l = 0; l < L / 8; ++l) {
        d[l] = p[0][l] * q[0][l] + p[1][l] * q[1][l] + p[2][l] * q[2][l];
        if (ins.op == kDp4) d[l] += p[3][l] * q[3][l];
      }
      for (int k = 0; k < 4; ++k)
        if (mask >> k & 1) std::memcpy(out[k], d, sizeof d);
      return true;
    }
    default:
      return false;
  }
}

// The avx2 target applies to the inlined ArithmeticOps body, so this copy may use AVX2
// instructions and ArithmeticScalar may not.
__attribute__((target("avx2"))) bool Machine::ArithmeticAvx2(const Instruction& ins, float* const out[4],
                                                             uint8_t mask) const {
  return ArithmeticOps(ins, out, mask);
}

bool Machine::ArithmeticScalar(const Instruction& ins, float* const out[4], uint8_t mask) const {
  return ArithmeticOps(ins, out, mask);
}

bool Machine::Arithmetic(const Instruction& ins, float* const out[4], uint8_t mask) const {
  // avx2_ is fixed when the Machine is built, so one run uses one path throughout.
  return avx2_ ? ArithmeticAvx2(ins, out, mask) : ArithmeticScalar(ins, out, mask);
}

// Fills r with an instruction's full four-component result. Element-wise operations and dot
// products go through Arithmetic; everything else goes through the switch. Operations with no
// register result, such as setp, texkill and the pad operations, leave r untouched, and Execute
// does not write it.
void Machine::Evaluate(const Instruction& ins, Quad r) {
  float* const rows[4] = {r[0], r[1], r[2], r[3]};
  if (Arithmetic(ins, rows, 0xF)) return;
  Quad a, b, c;
  float* rv = &r[0][0];
  const float* av = &a[0][0];
  const float* bv = &b[0][0];
  const float* cv = &c[0][0];
  // Copies one per-lane row into all four components, for scalar results.
  auto splat = [&](const float* lanes) {
    for (int k = 0; k < 4; ++k) std::memcpy(r[k], lanes, sizeof(float) * L);
  };
  auto bump = [&](int stage) -> const BumpEnvironment& {
    static const BumpEnvironment none;
    // A missing table or a stage outside 0 to 7 uses a default-constructed environment.
    return k_.bump && stage >= 0 && stage < 8 ? k_.bump[stage] : none;
  };
  switch (ins.op) {
    case kCnd:
      Read(ins.src[0], a), Read(ins.src[1], b), Read(ins.src[2], c);
      // Only values strictly above 0.5 pick b, so exactly 0.5 picks c.
      for (int i = 0; i < 4 * L; ++i) rv[i] = av[i] > 0.5f ? bv[i] : cv[i];
      break;
    case kDp2Add: {
      Read(ins.src[0], a), Read(ins.src[1], b), Read(ins.src[2], c);
      float d[L];
      // Adds the fourth component of the swizzled third source to the two-component dot product.
      for (int l = 0; l < L; ++l) d[l] = a[0][l] * b[0][l] + a[1][l] * b[1][l] + c[3][l];
      splat(d);
      break;
    }
    case kRcp:
    case kRsq:
    case kExp:
    case kLog: {
      Read(ins.src[0], a);
      float d[L];
      for (int l = 0; l < L; ++l) {
        // Scalar operations take component w after the swizzle, which is the replicated component
        // of a replicate swizzle.
        const float x = a[3][l];
        if (ins.op == kRcp) d[l] = SafeRcp(x);
        // rsq and log work on |x|, so rsq of -4 is 0.5. Zero gives FLT_MAX for rsq and -FLT_MAX
        // for log rather than infinities.
        if (ins.op == kRsq) d[l] = std::fabs(x) == 0.f ? FLT_MAX : 1.f / std::sqrt(std::fabs(x));
        if (ins.op == kExp) d[l] = std::exp2(x);
        if (ins.op == kLog) d[l] = std::fabs(x) == 0.f ? -FLT_MAX : std::log2(std::fabs(x));
      }
      splat(d);
      break;
    }
    case kPow: {
      Read(ins.src[0], a), Read(ins.src[1], b);
      float d[L];
      // The base is taken as an absolute value, so a base of -2 with exponent 3 gives 8.
      for (int l = 0; l < L; ++l) d[l] = std::pow(std::fabs(a[3][l]), b[3][l]);
      splat(d);
      break;
    }
    case kFrc:
      Read(ins.src[0], a);
      // x - floor(x) keeps the result in [0, 1) for finite x; for example, -1.25 gives 0.75.
      for (int i = 0; i < 4 * L; ++i) rv[i] = av[i] - std::floor(av[i]);
      break;
    case kAbs:
      Read(ins.src[0], a);
      for (int i = 0; i < 4 * L; ++i) rv[i] = std::fabs(av[i]);
      break;
    case kNrm:
      Read(ins.src[0], a);
      for (int l = 0; l < L; ++l) {
        const float len2 = a[0][l] * a[0][l] + a[1][l] * a[1][l] + a[2][l] * a[2][l];
        // A zero-length vector scales by FLT_MAX, so zero components stay zero. The factor also
        // scales w.
        const float f = len2 == 0.f ? FLT_MAX : 1.f / std::sqrt(len2);
        for (int k = 0; k < 4; ++k) r[k][l] = a[k][l] * f;
      }
      break;
    case kCrs:
      Read(ins.src[0], a), Read(ins.src[1], b);
      for (int l = 0; l < L; ++l) {
        r[0][l] = a[1][l] * b[2][l] - a[2][l] * b[1][l];
        r[1][l] = a[2][l] * b[0][l] - a[0][l] * b[2][l];
        r[2][l] = a[0][l] * b[1][l] - a[1][l] * b[0][l];
        r[3][l] = 0.f;
      }
      break;
    case kSinCos:
      Read(ins.src[0], a);
      for (int l = 0; l < L; ++l) {
        const float x = a[3][l];  // ps_3_0 takes the replicated component as well
        // The cosine goes to x and the sine to y; z and w are zeroed.
        r[0][l] = std::cos(x);
        r[1][l] = std::sin(x);
        r[2][l] = r[3][l] = 0.f;
      }
      break;
    case kM4x4:
    case kM4x3:
    case kM3x4:
    case kM3x3:
    case kM3x2: {
      // four picks four-component dot products, and rows picks the result rows. m3x2 makes two
      // three-component rows. The memset leaves z and w of that result at zero.
      const bool four = ins.op == kM4x4 || ins.op == kM4x3;
      const int rows = ins.op == kM3x2 ? 2 : (ins.op == kM4x4 || ins.op == kM3x4) ? 4 : 3;
      Read(ins.src[0], a);
      std::memset(r, 0, sizeof(Quad));
      for (int row = 0; row < rows; ++row) {
        Source s = ins.src[1];
        // Row r reads the register r past the matrix source, for example c4, c5 and c6 for a
        // three-row matrix at c4.
        s.index = uint16_t(s.index + row);
        s.immediate = false;  // the row's own definition is looked up when read
        Read(s, b);
        for (int l = 0; l < L; ++l) {
          r[row][l] = a[0][l] * b[0][l] + a[1][l] * b[1][l] + a[2][l] * b[2][l];
          if (four) r[row][l] += a[3][l] * b[3][l];
        }
      }
      break;
    }
    case kDsx:
    case kDsy:
      Read(ins.src[0], a);
      for (int k = 0; k < 4; ++k) (ins.op == kDsx ? DerivativeX : DerivativeY)(a[k], r[k]);
      break;
    // setp writes p0 here, for each masked component in active lanes that its predicate allows.
    // Writes therefore reports no register result for it.
    case kSetP: {
      Read(ins.src[0], a), Read(ins.src[1], b);
      for (int k = 0; k < 4; ++k) {
        if (!(ins.dst.mask >> k & 1)) continue;
        for (int l = 0; l < L; ++l) {
          if (!(active_ >> l & 1)) continue;
          if (ins.predicated && pred_[ins.predicate.swizzle[k]][l] == (ins.predicate.modifier == kModNot))
            continue;
          pred_[k][l] = Holds(ins.control, a[k][l], b[k][l]);
        }
      }
      break;
    }
    case kTexCoord:
      Read(ins.src[0], a);
      for (int l = 0; l < L; ++l) {
        // DivZ divides x and y by z, and DivW divides x, y and z by w. Lanes whose divisor is zero
        // keep their values.
        const int by = ins.src[0].modifier == kModDivZ ? 2 : ins.src[0].modifier == kModDivW ? 3 : -1;
        if (by >= 0 && a[by][l] != 0.f)
          for (int k = 0; k < by; ++k) a[k][l] /= a[by][l];
      }
      // Before ps_1_4, the coordinate's x, y and z are clamped to [0, 1] and w is set to 1.
      if (ps1_ && p_.version < V14) {
        for (int k = 0; k < 3; ++k)
          for (int l = 0; l < L; ++l) r[k][l] = Clamp(a[k][l], 0, 1);
        for (int l = 0; l < L; ++l) r[3][l] = 1.f;
      } else {
        std::memcpy(r, a, sizeof(Quad));
      }
      break;
    case kTex: {
      Read(ins.src[0], a);
      const int by = ins.src[0].modifier == kModDivZ ? 2 : ins.src[0].modifier == kModDivW ? 3 : -1;
      // Control 1 then divides all four components by w. For example, (2, 4, 0, 2) becomes (1, 2,
      // 0, 1). Lanes with w = 0 are left as they are.
      for (int l = 0; l < L; ++l) {
        if (by >= 0 && a[by][l] != 0.f)
          for (int k = 0; k < by; ++k) a[k][l] /= a[by][l];
        if (ins.control == 1 && a[3][l] != 0.f)
          for (int k = 0; k < 4; ++k) a[k][l] /= a[3][l];
      }
      float bias[L];
      // Control 2 passes each lane's w as its level bias.
      std::memcpy(bias, a[3], sizeof bias);
      Sample(ins.stage, a, r, ins.control == 2 ? bias : nullptr);
      break;
    }
    case kTexLdd: {
      // Gradients come from x and y of the third and fourth sources. Lanes that do not run read
      // white, as in Sample.
      Read(ins.src[0], a), Read(ins.src[2], b), Read(ins.src[3], c);
      TextureLod lod;
      for (int k = 0; k < 2; ++k) {
        std::memcpy(lod.ddx[k], b[k], sizeof lod.ddx[k]);
        std::memcpy(lod.ddy[k], c[k], sizeof lod.ddy[k]);
      }
      for (int k = 0; k < 4; ++k)
        for (int l = 0; l < L; ++l) r[k][l] = 1.f;
      if (active_) sampler_.Sample(ins.stage, a, lod, active_, r);
      break;
    }
    case kTexLdl: {
      Read(ins.src[0], a);
      TextureLod lod;
      // The explicit level is each lane's w.
      lod.explicitLevel = true;
      std::memcpy(lod.level, a[3], sizeof lod.level);
      for (int k = 0; k < 4; ++k)
        for (int l = 0; l < L; ++l) r[k][l] = 1.f;
      if (active_) sampler_.Sample(ins.stage, a, lod, active_, r);
      break;
    }
    case kTexBem:
    case kTexBemL:
    case kBem: {
      const BumpEnvironment& env = bump(ins.stage);
      const float* m = env.matrix;
      Read(ins.src[0], a);
      // bem adds the 2x2 matrix times b.xy to a: x gets m[0] b.x + m[2] b.y, and y gets m[1] b.x +
      // m[3] b.y. z and w stay zero.
      if (ins.op == kBem) {
        Read(ins.src[1], b);
        std::memset(r, 0, sizeof(Quad));
        for (int l = 0; l < L; ++l) {
          r[0][l] = a[0][l] + m[0] * b[0][l] + m[2] * b[1][l];
          r[1][l] = a[1][l] + m[1] * b[0][l] + m[3] * b[1][l];
        }
        break;
      }
      // texbem offsets the destination's own coordinate set by the matrix times the source's x and
      // y. With m = (1, 0, 0, 1), tc = (0.5, 0.5), du = 0.1 and dv = -0.2, the sample is taken at
      // (0.6, 0.3).
      const Quad& tc = in_.texcoord[ins.dst.index];
      for (int l = 0; l < L; ++l) {
        const float du = a[0][l], dv = a[1][l];
        b[0][l] = tc[0][l] + m[0] * du + m[2] * dv;
        b[1][l] = tc[1][l] + m[1] * du + m[3] * dv;
        b[2][l] = tc[2][l];
        b[3][l] = 1.f;
      }
      Sample(ins.stage, b, r);
      if (ins.op == kTexBemL)
        for (int l = 0; l < L; ++l) {
          // texbeml then scales every component by z times luminanceScale plus luminanceOffset.
          const float luminance = a[2][l] * env.luminanceScale + env.luminanceOffset;
          for (int k = 0; k < 4; ++k) r[k][l] *= luminance;
        }
      break;
    }
    case kTexReg2Ar:
    case kTexReg2Gb:
    case kTexReg2Rgb:
    case kTexDp3Tex:
    case kTexDp3: {
      Read(ins.src[0], a);
      Quad dot;
      // All five operations compute one dot product of the destination's coordinate set with the
      // source. texdp3 returns it in every component, texdp3tex samples at (dot, 0, 0, 1), and the
      // reg2 forms sample at source components instead.
      Dots(ins, 1, dot);
      if (ins.op == kTexDp3) {
        splat(dot[0]);
        break;
      }
      for (int l = 0; l < L; ++l) {
        b[0][l] = dot[0][l], b[1][l] = 0.f, b[2][l] = 0.f, b[3][l] = 1.f;
        if (ins.op == kTexReg2Ar) b[0][l] = a[3][l], b[1][l] = a[0][l];
        if (ins.op == kTexReg2Gb) b[0][l] = a[1][l], b[1][l] = a[2][l];
        if (ins.op == kTexReg2Rgb) b[0][l] = a[0][l], b[1][l] = a[1][l], b[2][l] = a[2][l];
      }
      Sample(ins.stage, b, r);
      break;
    }
    case kTexM3x2Tex:
    case kTexM3x2Depth: {
      Quad dot;
      Dots(ins, 2, dot);
      if (ins.op == kTexM3x2Depth) {
        // The depth is the first dot divided by the second, or 1 where the second is zero, in
        // active lanes only. The register result is zero.
        for (int l = 0; l < L; ++l)
          if (active_ >> l & 1) depth_[l] = dot[1][l] == 0.f ? 1.f : dot[0][l] / dot[1][l];
        std::memset(r, 0, sizeof(Quad));
        break;
      }
      for (int l = 0; l < L; ++l) b[0][l] = dot[0][l], b[1][l] = dot[1][l], b[2][l] = 0.f, b[3][l] = 1.f;
      Sample(ins.stage, b, r);
      break;
    }
    case kTexM3x3Tex:
    case kTexM3x3Spec:
    case kTexM3x3VSpec:
    case kTexM3x3: {
      Quad n;
      Dots(ins, 3, n);
      // n holds the three dot products from the coordinate sets ending at the destination, with w
      // = 1. texm3x3 returns n, and the texture forms sample at n or at its reflection.
      for (int l = 0; l < L; ++l) n[3][l] = 1.f;
      if (ins.op == kTexM3x3) {
        std::memcpy(r, n, sizeof(Quad));
        break;
      }
      if (ins.op != kTexM3x3Tex) {
        // Reflect the eye vector about the normal: 2 N (N.E) / (N.N) - E.
        if (ins.op == kTexM3x3Spec) {
          Read(ins.src[1], c);
        } else {
          // For vspec, the eye vector is the w components of the three coordinate sets.
          for (int row = 0; row < 3; ++row)
            std::memcpy(c[row], in_.texcoord[ins.dst.index - 2 + row][3], sizeof(float) * L);
        }
        for (int l = 0; l < L; ++l) {
          const float ne = n[0][l] * c[0][l] + n[1][l] * c[1][l] + n[2][l] * c[2][l];
          const float nn = n[0][l] * n[0][l] + n[1][l] * n[1][l] + n[2][l] * n[2][l];
          // For n = (0, 0, 1) and e = (0, 1, 1): ne = 1, nn = 1 and f = 2, so the coordinate is
          // (0, 0, 2) - (0, 1, 1) = (0, -1, 1). A zero normal gives -e.
          const float f = nn == 0.f ? 0.f : 2.f * ne / nn;
          for (int k = 0; k < 3; ++k) n[k][l] = f * n[k][l] - c[k][l];
        }
      }
      Sample(ins.stage, n, r);
      break;
    }
    case kTexDepth:
      for (int l = 0; l < L; ++l) {
        // texdepth divides r5.x by r5.y, giving 1 where y is zero, in active lanes only.
        const float red = reg_[kTempBase + 5][0][l], green = reg_[kTempBase + 5][1][l];
        if (active_ >> l & 1) depth_[l] = green == 0.f ? 1.f : red / green;
      }
      break;
    case kTexKill: {
      Source s;
      s.file = ins.dst.file;
      s.index = ins.dst.index;
      Read(s, a);
      // ps_1_x tests x, y and z regardless of the mask, while later versions test the masked
      // components. Any negative one kills the lane. NaN is not below zero and does not kill.
      const int components = ps1_ ? 3 : 4;
      for (int l = 0; l < L; ++l) {
        if (!(active_ >> l & 1)) continue;
        for (int k = 0; k < components; ++k)
          if ((ps1_ || (ins.dst.mask >> k & 1)) && a[k][l] < 0.f) killed_ |= 1u << l;
      }
      break;
    }
    default:
      break;
  }
}

// Lanes leave the innermost loop; when none is left in it, go to its end.
void Machine::Break(uint32_t lanes, size_t* pc, const Instruction& ins) {
  // Broken lanes leave active_ and the saved masks of every if opened inside the loop, so no else
  // or endif revives them. When no lane remains in the loop, the jump to the loop's end makes the
  // end instruction exit and restore the loop's saved mask, which Break leaves unchanged.
  const LoopFrame& loop = loops_[loopCount_ - 1];
  active_ &= ~lanes;
  for (size_t i = loop.ifDepth; i < ifCount_; ++i) ifs_[i].saved &= ~lanes;
  // The lanes still in the loop are the saved mask of the outermost if the loop opened, or active_
  // when none is open.
  const uint32_t inLoop = ifCount_ > loop.ifDepth ? ifs_[loop.ifDepth].saved : active_;
  if (inLoop == 0) {
    ifCount_ = loop.ifDepth;
    active_ = 0;
    *pc = size_t(ins.target);
  } else {
    ++*pc;
  }
}

// Operations with no register result; Execute calls Write only for the others. The pad operations
// evaluate to nothing because the last instruction of their matrix computes every row through
// Dots.
bool Writes(uint16_t op) {
  switch (op) {
    case kNop:
    case kTexKill:
    case kTexDepth:
    case kSetP:
    case kTexM3x2Pad:
    case kTexM3x3Pad:
      return false;
    default:
      return true;
  }
}

void Machine::Execute() {
  const std::vector<Instruction>& code = p_.code;
  const size_t n = code.size();
  // Past the bound every loop ends at its next end; the rest runs once.
  int budget = PixelShaderProgram::kMaxExecutedInstructions;
  size_t pc = 0;
  while (pc < n) {
    // Every executed instruction counts against the budget, control flow included.
    --budget;
    const Instruction& ins = code[pc];
    switch (ins.op) {
      case kIf:
      case kIfC: {
        const uint32_t cond =
            ins.op == kIf ? Condition(ins.src[0]) : Compare(ins.control, ins.src[0], ins.src[1]);
        ifs_[ifCount_++] = {active_, cond};
        active_ &= cond;
        pc = active_ ? pc + 1 : size_t(ins.target);  // no lane: on at the else or endif
        continue;
      }
      case kElse: {
        const IfFrame& frame = ifs_[ifCount_ - 1];
        // The else runs the lanes that entered the if but failed its condition. For saved 0xF and
        // cond 0x5 it runs 0xA, and it jumps on when that set is empty.
        active_ = frame.saved & ~frame.cond;
        pc = active_ ? pc + 1 : size_t(ins.target);
        continue;
      }
      case kEndIf:
        active_ = ifs_[--ifCount_].saved;
        ++pc;
        continue;
      case kRep:
      case kLoop: {
        // rep takes its integer register from the first source, and loop takes it from the second.
        const int index = ins.op == kRep ? ins.src[0].index : ins.src[1].index;
        int32_t value[4] = {};
        if (p_.isDefinedInt[size_t(index)])
          std::memcpy(value, p_.definedInt[size_t(index)].data(), sizeof value);
        else if (k_.ints)
          std::memcpy(value, k_.ints[index], sizeof value);
        // Counts, starts and steps as the format bounds them.
        const int count = std::clamp(value[0], 0, 255);
        // A zero count or no running lane skips the body, continuing after the matching end
        // instruction, and pushes no frame.
        if (count == 0 || !active_) {
          pc = size_t(ins.target) + 1;
          continue;
        }
        LoopFrame& frame = loops_[loopCount_++];
        frame = {active_, count, 0, aL_, ifCount_};
        if (ins.op == kLoop) {
          // loop starts aL_ at the register's y and adds z at each repeat. With (3, 0, 2), the
          // body runs three times with aL_ at 0, 2 and 4.
          aL_ = std::clamp(value[1], 0, 255);
          frame.step = std::clamp(value[2], -128, 127);
        }
        ++pc;
        continue;
      }
      case kEndRep:
      case kEndLoop: {
        LoopFrame& frame = loops_[loopCount_ - 1];
        // The loop repeats while iterations remain, some lane still runs and budget is left.
        // Otherwise it pops the frame and restores the entry mask and aL_.
        if (--frame.remaining > 0 && active_ && budget > 0) {
          aL_ += frame.step;
          pc = size_t(ins.target) + 1;
        } else {
          active_ = frame.saved;
          aL_ = frame.savedAL;
          --loopCount_;
          ++pc;
        }
        continue;
      }
      case kBreak:
        Break(active_, &pc, ins);
        continue;
      case kBreakC:
        Break(active_ & Compare(ins.control, ins.src[0], ins.src[1]), &pc, ins);
        continue;
      case kBreakP:
        Break(active_ & Condition(ins.src[0]), &pc, ins);
        continue;
      case kCall:
      case kCallNz: {
        // callnz calls only for the active lanes where its bool or p0 source holds.
        const uint32_t lanes = ins.op == kCall ? active_ : active_ & Condition(ins.src[1]);
        if (!lanes) {
          ++pc;
          continue;
        }
        // The target is the subroutine's label, so execution starts just after it.
        calls_[callCount_++] = {pc + 1, active_};
        active_ = lanes;
        pc = size_t(ins.target) + 1;
        continue;
      }
      case kRet:
        if (callCount_ == 0) return;  // the end of the main program
        --callCount_;
        active_ = calls_[callCount_].saved;
        pc = calls_[callCount_].ret;
        continue;
      case kLabel:
        ++pc;
        continue;
      default:
        break;
    }
    // The direct path needs every batch lane active, since Direct writes every lane.
    if (ins.direct && active_ == all_) {
      Direct(ins);
      ++pc;
      continue;
    }
    // A co-issued pair reads its sources before either result is written.
    Quad result, second;
    Evaluate(ins, result);
    // Only the single next instruction is paired, and both are consumed in one step.
    if (pc + 1 < n && code[pc + 1].coissue) {
      const Instruction& next = code[pc + 1];
      Evaluate(next, second);
      if (Writes(ins.op)) Write(ins, result);
      if (Writes(next.op)) Write(next, second);
      pc += 2;
      continue;
    }
    if (Writes(ins.op)) Write(ins, result);
    ++pc;
  }
}

void Machine::Result(uint32_t live, ShaderQuadResult* out) const {
  // ps_1_x programs leave their colour in r0; later versions leave it in the first colour output.
  const float(*result)[L] = ps1_ ? reg_[kTempBase] : reg_[kOutBase];
  // x > 0 ? (x < 1 ? x : 1) : 0, where a NaN gives 0: maxps returns its
  // second operand when unordered.
  for (int c = 0; c < 4; ++c)
    for (int l = 0; l < L; l += 4) {
      const __m128 x = _mm_loadu_ps(&result[c][l]);
      _mm_storeu_ps(&out->color[c][l], _mm_min_ps(_mm_max_ps(x, _mm_setzero_ps()), _mm_set1_ps(1.f)));
    }
  // Drawn lanes are those the caller marked live, within the batch and not killed. For example,
  // live 0xFF with killed_ 0x02 in a one-quad batch gives 0x0D.
  out->drawn = live & all_ & ~killed_;
  out->writesDepth = p_.writesDepth;
  if (p_.writesDepth)
    for (int l = 0; l < L; ++l) out->depth[l] = std::isnan(depth_[l]) ? 0.f : Clamp(depth_[l], 0.f, 1.f);
}

// Operations Arithmetic computes.
bool ShaderArithmeticOp(uint16_t op) {
  // Lists the operations ArithmeticOps handles. PrepareRun relies on it to choose which sources
  // get splats and which instructions may run direct.
  switch (op) {
    case kMov:
    case kAdd:
    case kSub:
    case kMul:
    case kMin:
    case kMax:
    case kMad:
    case kLrp:
    case kCmp:
    case kDp3:
    case kDp4:
      return true;
    default:
      return false;
  }
}

// At most this many splats (of 512 bytes each) per program; further
// immediate sources are read as before.
constexpr size_t kMaxLaneSplats = 256;

// The splat of an immediate source: its value as Read gives it in every lane.
LaneSplat LaneSplatOf(const Source& s, bool ps1) {
  // Builds the same four rows for every lane, after swizzle and modifier, so that Operand can
  // point at them instead of filling scratch.
  float uniform[4];
  std::memcpy(uniform, s.value, sizeof uniform);
  if (ps1)
    for (float& x : uniform) x = Clamp(x, -1.f, 1.f);
  LaneSplat splat;
  for (int c = 0; c < 4; ++c)
    for (float& x : splat.v[c]) x = uniform[s.swizzle[c]];
  ApplySourceModifier(s.modifier, &splat.v[0][0], 4 * L);
  return splat;
}

bool SameLaneSplat(const Source& a, const Source& b) {
  // Two immediates share a splat when their index, modifier and swizzle all match.
  return a.index == b.index && a.modifier == b.modifier && std::memcmp(a.swizzle, b.swizzle, 4) == 0;
}

}  // namespace

void PrepareRun(DecodedShader& p) {
  // Holds pointers into p.code's sources, which stay valid because the code vector is not resized
  // here.
  std::vector<const Source*> made;  // the source each splat was made from
  const bool ps1 = p.version < V20;
  for (size_t i = 0; i < p.code.size(); ++i) {
    Instruction& ins = p.code[i];
    if (!ShaderArithmeticOp(ins.op)) continue;
    // Each immediate source of an arithmetic operation is matched against the splats made so far
    // by a linear search. A new splat is appended when no match is found.
    for (Source& src : ins.src) {
      if (!src.immediate) continue;
      size_t k = 0;
      while (k < made.size() && !SameLaneSplat(*made[k], src)) ++k;
      if (k == made.size()) {
        // Once the cap is reached, new immediates keep their splat field and Operand reads them
        // through Read.
        if (made.size() == kMaxLaneSplats) continue;
        made.push_back(&src);
        p.splats.push_back(LaneSplatOf(src, ps1));
      }
      src.splat = int16_t(k);
    }
  }
  for (size_t i = 0; i < p.code.size(); ++i) {
    Instruction& ins = p.code[i];
    const Dest& d = ins.dst;
    // Co-issued pairs are excluded, whichever half an instruction is, because each must read its
    // sources before either writes.
    const bool pairs = ins.coissue || (i + 1 < p.code.size() && p.code[i + 1].coissue);
    // A texture load qualifies only from ps_2_0 on and with all four components written, since
    // Evaluate fills the whole target.
    const bool texture = ins.op == kTex && p.version >= V20 && d.mask == 0xF;
    if ((!ShaderArithmeticOp(ins.op) && !texture) || pairs || ins.predicated || d.shift != 0 ||
        (d.file != kFileTemp && d.file != kFileOut))
      continue;
    // Element-wise results may overwrite a source row only with its own
    // component; dot products and texture loads read all before writing.
    bool inPlace = true;
    // A source naming the destination must map each written component onto itself. For add r0.xy,
    // r0.yx, c0, writing x first would change the r0.x that y then reads, so the instruction is
    // not marked direct.
    if (ins.op != kDp3 && ins.op != kDp4 && !texture)
      for (const Source& src : ins.src)
        if (src.file == d.file && src.index == d.index && !src.relative)
          for (int c = 0; c < 4; ++c)
            if ((d.mask >> c & 1) && src.swizzle[c] != c) inPlace = false;
    ins.direct = inPlace;
  }
}

void PixelShaderProgram::RunQuads(const ShaderQuadInputs& in, int quads, uint32_t live,
                                  const ShaderConstants& constants, const ShaderSampler& sampler,
                                  ShaderQuadResult* result) const {
  // The quad count is clamped to between 1 and kShaderQuads, so all_ is never empty.
  quads = std::clamp(quads, 1, kShaderQuads);
  Machine machine(*program_, in, quads, constants, sampler);
  machine.Load();
  machine.Execute();
  machine.Result(live, result);
}

// Runs a single pixel. Its inputs are repeated in every lane of one quad, so derivatives are zero;
// position is zero. Lane 0's colour is returned, and the result reports whether lane 0 survived
// texkill.
bool PixelShaderProgram::Run(const ShaderInputs& in, const float (*constants)[4],
                             const ShaderSampler& sampler, float out[4]) const {
  auto quad = std::make_unique<ShaderQuadInputs>();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c)
      for (int l = 0; l < L; ++l) quad->color[r][c][l] = in.color[r][c];
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c)
      for (int l = 0; l < L; ++l) quad->texcoord[r][c][l] = in.texcoord[r][c];
  std::memset(quad->position, 0, sizeof quad->position);
  ShaderConstants table;
  table.floats = constants;
  ShaderQuadResult result;
  // One quad with only lane 0 live, so drawn can only have bit 0 set.
  RunQuads(*quad, 1, 1, table, sampler, &result);
  for (int c = 0; c < 4; ++c) out[c] = result.color[c][0];
  return result.drawn & 1;
}

}  // namespace orv::d3d9
