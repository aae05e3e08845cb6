// Pixel shader programs from hand-assembled token streams: what accepted
// programs compute per pixel, and every kind of stream that must be refused.
#include "device/PixelShaderProgram.h"
#include "ShaderAssembler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace shasm;
using orv::d3d9::PixelShaderProgram;
using orv::d3d9::ShaderInputs;
using orv::d3d9::ShaderSampler;

namespace {

// Samples a constant texel per stage and remembers the last coordinate.
class FakeSampler : public ShaderSampler {
 public:
  // Every component of every lane gets the value here for whichever stage is sampled; the default
  // is white, and a test overwrites it before running when it wants a coloured texel.
  float texel[4] = {1, 1, 1, 1};
  // Mutable because Sample is const; it stays -1 until the first Sample call, and each later call
  // overwrites it.
  mutable int lastStage = -1;
  // Only lane 0's coordinate is kept, and each call overwrites it, so after several samples only
  // the last call's coordinate can be checked.
  mutable float lastCoord[4] = {};
  // The LOD and the lane mask are ignored: every lane gets the same texel whatever coordinate it
  // asks for.
  void Sample(int stage, const float coord[4][orv::d3d9::kShaderLanes], const orv::d3d9::TextureLod&,
              uint32_t, float out[4][orv::d3d9::kShaderLanes]) const override {
    lastStage = stage;
    for (int i = 0; i < 4; ++i) {
      lastCoord[i] = coord[i][0];
      for (int l = 0; l < orv::d3d9::kShaderLanes; ++l) out[i][l] = texel[i];
    }
  }
};

// drawn is Run's return value, which the texkill test shows is false for a discarded pixel; out is
// the colour the program leaves.
struct Pixel {
  bool drawn = false;
  float out[4] = {};
};

// Returns a default Pixel (not drawn, all zeros) when Create refuses the stream, after recording
// the refusal's reason as a failure.
Pixel RunProgram(const std::vector<uint32_t>& tokens, const ShaderInputs& in,
                 std::vector<std::array<float, 4>> constants, const FakeSampler& sampler) {
  std::string reason;
  auto program = PixelShaderProgram::Create(tokens.data(), tokens.size(), &reason);
  EXPECT_TRUE(program) << reason;
  Pixel p;
  if (!program) return p;
  // Pads with zero rows or cuts extra rows so the table matches what the program reads; a ps_1_3
  // program has 8 constants, so passing {} gives it eight zero rows.
  constants.resize(program->ConstantCount());
  // Copies the rows into one float vector so the pointer cast below sees four floats per row with
  // nothing in between.
  std::vector<float> flat;
  for (auto& c : constants) flat.insert(flat.end(), c.begin(), c.end());
  p.drawn = program->Run(in, reinterpret_cast<const float(*)[4]>(flat.data()), sampler, p.out);
  return p;
}

// Colour 0 is 0.8 in all four components and texture coordinate 0 is (0.25, 0.75, 0, 0);
// everything else is zero from the value initialisation.
ShaderInputs Inputs() {
  ShaderInputs in{};
  for (int i = 0; i < 4; ++i) in.color[0][i] = 0.8f;
  in.texcoord[0][0] = 0.25f;
  in.texcoord[0][1] = 0.75f;
  return in;
}

// A 1e-4 tolerance absorbs float rounding in sums such as 0.1 + 0.2.
void ExpectRgba(const Pixel& p, float r, float g, float b, float a) {
  EXPECT_NEAR(p.out[0], r, 1e-4f);
  EXPECT_NEAR(p.out[1], g, 1e-4f);
  EXPECT_NEAR(p.out[2], b, 1e-4f);
  EXPECT_NEAR(p.out[3], a, 1e-4f);
}

// The fake texel is white, so r0 ends as c0 = (0.5, 0.5, 0.5, 1), and the sampler must receive
// t0's coordinate unchanged.
TEST(PixelShaderProgram, TextureTimesConstantHalvesWhiteToGrey) {
  Stream s;
  s({Version(2, 0)}).DclT(0, 0x3).DclSampler(0);
  s({Ins(TEX, 3), Dst(R, 0), Src(T, 0), Src(S, 0)});
  s({Ins(MUL, 3), Dst(R, 0), Src(R, 0), Src(C, 0)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  FakeSampler sampler;
  // Only c0 is passed; RunProgram pads the rest of the table with zero rows.
  Pixel p = RunProgram(s.t, Inputs(), {{0.5f, 0.5f, 0.5f, 1.f}}, sampler);
  EXPECT_TRUE(p.drawn);
  ExpectRgba(p, 0.5f, 0.5f, 0.5f, 1.f);
  EXPECT_EQ(sampler.lastStage, 0);
  EXPECT_FLOAT_EQ(sampler.lastCoord[0], 0.25f);
  EXPECT_FLOAT_EQ(sampler.lastCoord[1], 0.75f);
}

// The sampler register's number (s3) picks the stage, and the projective form divides the
// coordinate by its w before sampling.
TEST(PixelShaderProgram, SamplerIndexSelectsStageAndTexldpProjects) {
  Stream s;
  // The comment token announces two payload tokens, which the parser has to step over before it
  // reaches the declarations.
  s({Version(2, 0), Comment(2), 0x12345678, 0x9ABCDEF0}).DclT(1).DclSampler(3);
  s({Ins(TEX, 3, 1), Dst(R, 0), Src(T, 1), Src(S, 3)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  ShaderInputs in = Inputs();
  in.texcoord[1][0] = 1.f;
  in.texcoord[1][1] = 0.5f;
  // w = 2 is the divisor: u = 1 / 2 = 0.5 and v = 0.5 / 2 = 0.25.
  in.texcoord[1][3] = 2.f;
  FakeSampler sampler;
  RunProgram(s.t, in, {}, sampler);
  EXPECT_EQ(sampler.lastStage, 3);
  EXPECT_FLOAT_EQ(sampler.lastCoord[0], 0.5f);
  EXPECT_FLOAT_EQ(sampler.lastCoord[1], 0.25f);
}

// The program's def c1 must win over the caller's c1 of all 9s, while c0 still comes from the
// caller.
TEST(PixelShaderProgram, DefOverridesCallerConstantAndModifiersApply) {
  // r0 = sat(-c0.yxzw * 2) would be negative; abs, swizzle, mask and _sat show.
  Stream s;
  s({Version(2, 0)}).Def(1, 0.25f, -0.5f, 2.f, 0.75f);
  // |c1.yxzw| = (|-0.5|, 0.25, 2, 0.75) = (0.5, 0.25, 2, 0.75).
  s({Ins(MOV, 2), Dst(R, 0), Src(C, 1, 0xE1 /*yxzw*/, ABSMOD)});
  // Only z is written, and saturation brings the 2 down to 1.
  s({Ins(MOV, 2), Dst(R, 0, 0x4, SAT), Src(C, 1, ZZZZ)});
  // w = -c1.w + c0.w = -0.75 + 1 = 0.25, where c0.w = 1 is the caller's value, giving the expected
  // (0.5, 0.25, 1, 0.25).
  s({Ins(ADD, 3), Dst(R, 0, 0x8), Src(C, 1, WWWW, NEG), Src(C, 0, WWWW)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  FakeSampler sampler;
  Pixel p = RunProgram(s.t, Inputs(), {{9, 9, 9, 1}, {9, 9, 9, 9}}, sampler);
  ExpectRgba(p, 0.5f, 0.25f, 1.f, 0.25f);
}

// One ps_2_0 arithmetic instruction over c0..c2, result written to oC0.
struct ArithmeticCase {
  const char* name;
  // The opcode under test; the instruction writes r0 and reads the first `sources` constants in
  // order.
  uint32_t op;
  int sources;
  // The write mask on r0: components outside it must read 0 afterwards, as crs shows, so r0 has to
  // start at zero.
  uint32_t mask;
  // Rows c0..c3; rows the initialiser leaves out are zero.
  float c[4][4];
  float expect[4];
};

TEST(PixelShaderProgram, ArithmeticInstructions) {
  // Worked numbers: rcp and rsq read w (1/4, 1/sqrt(16)); exp of -1 gives 0.5 and log of 2 gives
  // 1, so both use base 2. lrp gives 0.25 x 1 + 0.75 x 0.2 = 0.4. dp2add gives 0.5 x 0.2 + 0.5 x
  // 0.4 + 0.1 = 0.4. cmp takes the second source where the first is >= 0 and the third otherwise,
  // so -1 picks 0.5 and 0 picks 0.2. m3x3 dots c0 with rows c1..c3, giving 0.1, 0.2, 0.3.
  const ArithmeticCase cases[] = {
      {"add", ADD, 2, 0xF, {{0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.1f, 0.1f, 0.1f}}, {0.2f, 0.3f, 0.4f, 0.5f}},
      {"sub", SUB, 2, 0xF, {{0.5f, 0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f, 0.4f}}, {0.4f, 0.3f, 0.2f, 0.1f}},
      {"mad",
       MAD,
       3,
       0xF,
       {{0.5f, 0.5f, 0.5f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.8f}, {0.1f, 0.1f, 0.1f, 0.1f}},
       {0.2f, 0.3f, 0.4f, 0.5f}},
      {"rcp uses w", RCP, 1, 0xF, {{0, 0, 0, 4}}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {"rsq", RSQ, 1, 0xF, {{0, 0, 0, 16}}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {"exp", EXP, 1, 0xF, {{0, 0, 0, -1}}, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"log", LOG, 1, 0xF, {{0, 0, 0, 2}}, {1, 1, 1, 1}},
      {"pow", POW, 2, 0xF, {{0, 0, 0, 0.25f}, {0, 0, 0, 0.5f}}, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"min", MIN, 2, 0xF, {{0.1f, 0.9f, 0.5f, 0.2f}, {0.3f, 0.3f, 0.3f, 0.3f}}, {0.1f, 0.3f, 0.3f, 0.2f}},
      {"max", MAX, 2, 0xF, {{0.1f, 0.9f, 0.5f, 0.2f}, {0.3f, 0.3f, 0.3f, 0.3f}}, {0.3f, 0.9f, 0.5f, 0.3f}},
      {"frc", FRC, 1, 0xF, {{1.25f, -0.25f, 3.5f, 0}}, {0.25f, 0.75f, 0.5f, 0}},
      {"abs", ABS, 1, 0xF, {{-0.25f, 0.5f, -1, 0}}, {0.25f, 0.5f, 1, 0}},
      {"dp3", DP3, 2, 0xF, {{0.5f, 0.5f, 0.5f, 9}, {0.2f, 0.2f, 0.2f, 9}}, {0.3f, 0.3f, 0.3f, 0.3f}},
      {"dp4", DP4, 2, 0xF, {{0.5f, 0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f, 0.2f}}, {0.4f, 0.4f, 0.4f, 0.4f}},
      {"dp2add",
       DP2ADD,
       3,
       0xF,
       {{0.5f, 0.5f, 9, 9}, {0.2f, 0.4f, 9, 9}, {0, 0, 0, 0.1f}},
       {0.4f, 0.4f, 0.4f, 0.4f}},
      {"lrp",
       LRP,
       3,
       0xF,
       {{0.25f, 0.25f, 0.25f, 0.25f}, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 0.2f}},
       {0.4f, 0.4f, 0.4f, 0.4f}},
      {"cmp",
       CMP,
       3,
       0xF,
       {{-1, 0, 1, -0.1f}, {0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}},
       {0.5f, 0.2f, 0.3f, 0.8f}},
      {"nrm", NRM, 1, 0xF, {{0, 0.6f, 0.8f, 0.5f}}, {0, 0.6f, 0.8f, 0.5f}},
      {"crs", CRS, 2, 0x7, {{1, 0, 0, 0}, {0, 1, 0, 0}}, {0, 0, 1, 0}},
      {"sincos", SINCOS, 3, 0x3, {{0, 0, 0, 0}}, {1, 0, 0, 0}},
      {"m3x2",
       M3X2,
       2,
       0x3,
       {{1, 0.5f, 0.25f, 9}, {0.2f, 0.2f, 0.2f, 9}, {0.4f, 0, 0, 9}},
       {0.35f, 0.4f, 0, 0}},
      {"m3x3",
       M3X3,
       2,
       0x7,
       {{1, 0, 0, 9}, {0.1f, 9, 9, 9}, {0.2f, 9, 9, 9}, {0.3f, 9, 9, 9}},
       {0.1f, 0.2f, 0.3f, 0}},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stream s;
    s({Version(2, 0)});
    // The length counts the destination plus the sources, so mad gets 4 parameter tokens; the
    // refused "length mismatch" stream shows the count is checked.
    std::vector<uint32_t> ins = {Ins(c.op, 1 + c.sources), Dst(R, 0, c.mask)};
    // Source i is always c<i>, so row i of the case table feeds source i.
    for (int i = 0; i < c.sources; ++i) ins.push_back(Src(C, i));
    s.t.insert(s.t.end(), ins.begin(), ins.end());
    s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
    // Four rows are passed whether or not the opcode reads them all; RunProgram pads the table to
    // ConstantCount.
    std::vector<std::array<float, 4>> constants(4);
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) constants[i][k] = c.c[i][k];
    FakeSampler sampler;
    Pixel p = RunProgram(s.t, Inputs(), constants, sampler);
    ExpectRgba(p, c.expect[0], c.expect[1], c.expect[2], c.expect[3]);
  }
}

// If a component were written before the others were read, results would change: in the first case
// y = r0.x + r0.y = 0.1 + 0.2 = 0.3, but with x already stored as 0.3 it would be 0.5.
TEST(PixelShaderProgram, InstructionsOverwritingTheirOwnSourceReadItFirst) {
  // r0 = (0.1, 0.2, 0.3, 0.4), then one instruction that writes r0 and reads
  // it, also through swizzles that cross components.
  struct Case {
    const char* name;
    std::vector<uint32_t> instruction;
    float expect[4];
  };
  // dp3 gives r0 . r0.zyxw = 0.1 x 0.3 + 0.2 x 0.2 + 0.3 x 0.1 = 0.1 into y and z only; add_sat
  // gives 0.8, 0.9, 1.0 and 1.1, with the last saturated to 1.
  const Case cases[] = {
      {"add r0.xy, r0.yxzw, r0",
       {Ins(ADD, 3), Dst(R, 0, 0x3), Src(R, 0, 0xE1), Src(R, 0)},
       {0.3f, 0.3f, 0.3f, 0.4f}},
      {"mov r0, r0.wzyx", {Ins(MOV, 2), Dst(R, 0), Src(R, 0, 0x1B)}, {0.4f, 0.3f, 0.2f, 0.1f}},
      {"mul r0, r0, r0", {Ins(MUL, 3), Dst(R, 0), Src(R, 0), Src(R, 0)}, {0.01f, 0.04f, 0.09f, 0.16f}},
      {"dp3 r0.yz, r0, r0.zyxw",
       {Ins(DP3, 3), Dst(R, 0, 0x6), Src(R, 0), Src(R, 0, 0xC6)},
       {0.1f, 0.1f, 0.1f, 0.4f}},
      {"add_sat r0, r0, c1",
       {Ins(ADD, 3), Dst(R, 0, 0xF, SAT), Src(R, 0), Src(C, 1)},
       {0.8f, 0.9f, 1.f, 1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stream s;
    // Both constants are defined in the program, so the caller passes an empty table.
    s({Version(2, 0)}).Def(0, 0.1f, 0.2f, 0.3f, 0.4f).Def(1, 0.7f, 0.7f, 0.7f, 0.7f);
    s({Ins(MOV, 2), Dst(R, 0), Src(C, 0)});
    s.t.insert(s.t.end(), c.instruction.begin(), c.instruction.end());
    s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
    FakeSampler sampler;
    ExpectRgba(RunProgram(s.t, Inputs(), {}, sampler), c.expect[0], c.expect[1], c.expect[2], c.expect[3]);
  }
}

// texkill discards when any component checked is negative; Inputs gives t0 (0.25, 0.75, 0, 0), and
// zero is not negative.
TEST(PixelShaderProgram, TexkillDiscardsOnNegativeComponent) {
  Stream s;
  s({Version(2, 0)}).DclT(0);
  s({Ins(TEXKILL, 1), Dst(T, 0)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(C, 0)}).End();
  FakeSampler sampler;
  ShaderInputs in = Inputs();
  EXPECT_TRUE(RunProgram(s.t, in, {{1, 1, 1, 1}}, sampler).drawn);
  // z alone at -0.01 is enough to discard the pixel.
  in.texcoord[0][2] = -0.01f;
  EXPECT_FALSE(RunProgram(s.t, in, {{1, 1, 1, 1}}, sampler).drawn);
}

TEST(PixelShaderProgram, Ps11TextureTimesDiffuseWithModifiers) {
  // tex t0; mul r0, t0, v0; then r0.rgb = r0 + c0_bx2 via a shifted add.
  Stream s;
  // ps_1_1 has no oC0 (that stream is refused); r0 at the end is the colour.
  s({Version(1, 1), Ins1(TEX), Dst(T, 0)});
  s({Ins1(MUL), Dst(R, 0), Src(T, 0), Src(V, 0)});
  s({Ins1(ADD), Dst(R, 1), Src(C, 0, XYZW, BX2), Src(C, 0, XYZW, COMP)});
  // The last argument is the result shift: -1 halves, giving 0.8 x 0.75 / 2 = 0.3, and the 0x7
  // mask leaves alpha at the first mul's 0.8 x 0.5 = 0.4.
  s({Ins1(MUL), Dst(R, 0, 0x7, 0, -1), Src(R, 0), Src(R, 1)}).End();
  FakeSampler sampler;
  sampler.texel[3] = 0.5f;
  // c0 = 0.75: bx2 = 0.5, comp = 0.25, r1 = 0.75; r0 = 0.8 * (1,1,1,0.5); rgb = 0.8*0.75/2
  Pixel p = RunProgram(s.t, Inputs(), {{0.75f, 0.75f, 0.75f, 0.75f}}, sampler);
  ExpectRgba(p, 0.3f, 0.3f, 0.3f, 0.4f);
}

// Both halves of a co-issued pair read their sources before either writes.
TEST(PixelShaderProgram, Ps11CoissuedPairReadsBeforeWriting) {
  // mov r0, c0 ; then the pair  mov r0.rgb, c1  +  mov r0.a, r0.r  -> alpha from the old r0.
  Stream s;
  s({Version(1, 1), Ins1(MOV), Dst(R, 0), Src(C, 0)});
  s({Ins1(MOV), Dst(R, 0, 0x7), Src(C, 1)});
  // The co-issue flag joins this mov to the one before it, so r0.r is still c0's 0.2 here, not
  // c1's 0.9.
  s({Ins1(MOV, true), Dst(R, 0, 0x8), Src(R, 0, XXXX)}).End();
  FakeSampler sampler;
  Pixel p = RunProgram(s.t, Inputs(), {{0.2f, 0, 0, 0}, {0.9f, 0.9f, 0.9f, 0}}, sampler);
  ExpectRgba(p, 0.9f, 0.9f, 0.9f, 0.2f);
}

// Exactly 0.5 selects c1, so cnd takes its second operand only when r0.a is strictly above 0.5.
TEST(PixelShaderProgram, Ps11CndAndTexcoordClamp) {
  Stream s;
  // texcoord copies the set-1 coordinate into t1 clamped to [0, 1] with w set to 1: (1.5, 0.25,
  // -2, 0) becomes (1, 0.25, 0, 1).
  s({Version(1, 1), Ins1(TEXCOORD), Dst(T, 1)});
  s({Ins1(MOV), Dst(R, 0), Src(C, 0)});
  s({Ins1(CND), Dst(R, 0), Src(R, 0, WWWW), Src(T, 1), Src(C, 1)}).End();
  ShaderInputs in = Inputs();
  in.texcoord[1][0] = 1.5f;
  in.texcoord[1][1] = 0.25f;
  in.texcoord[1][2] = -2.f;
  FakeSampler sampler;
  ExpectRgba(RunProgram(s.t, in, {{0, 0, 0, 0.6f}, {0.1f, 0.1f, 0.1f, 0.1f}}, sampler), 1, 0.25f, 0, 1);
  ExpectRgba(RunProgram(s.t, in, {{0, 0, 0, 0.5f}, {0.1f, 0.1f, 0.1f, 0.1f}}, sampler), 0.1f, 0.1f, 0.1f,
             0.1f);
}

// The sampled texel is white, so r0 = c0 x 2 = (0.5, 0.5, 0.5, 1); the stage is 2 and the
// coordinate is t0's, carried through r1 across the phase.
TEST(PixelShaderProgram, Ps14PhasesAndTexcrd) {
  // phase 1: texcrd r1, t0 ; phase 2: texld r2, r1 ; mul r0, r2, c0_x2
  Stream s;
  // In ps_1_4 the destination register's number picks the stage: r3 here and r2 after the phase,
  // so the later load overwrites lastStage.
  s({Version(1, 4), Ins1(TEXCOORD), Dst(R, 1), Src(T, 0), Ins1(TEX), Dst(R, 3), Src(T, 1, XYZW, 10 /*_dw*/),
     kPhase});
  s({Ins1(TEX), Dst(R, 2), Src(R, 1)});
  s({Ins1(MUL), Dst(R, 0), Src(R, 2), Src(C, 0, XYZW, X2)}).End();
  FakeSampler sampler;
  Pixel p = RunProgram(s.t, Inputs(), {{0.25f, 0.25f, 0.25f, 0.5f}}, sampler);
  ExpectRgba(p, 0.5f, 0.5f, 0.5f, 1.f);
  EXPECT_EQ(sampler.lastStage, 2);
  EXPECT_FLOAT_EQ(sampler.lastCoord[1], 0.75f);
}

// The destination r0 selects stage 0, and _dw divides by w = 4: (1, 0.5) becomes (0.25, 0.125).
TEST(PixelShaderProgram, Ps14DivideByWModifierProjectsTheCoordinate) {
  Stream s;
  s({Version(1, 4), Ins1(TEX), Dst(R, 0), Src(T, 1, XYZW, 10 /*_dw*/)}).End();
  ShaderInputs in = Inputs();
  in.texcoord[1][0] = 1.f;
  in.texcoord[1][1] = 0.5f;
  in.texcoord[1][3] = 4.f;
  FakeSampler sampler;
  RunProgram(s.t, in, {}, sampler);
  EXPECT_EQ(sampler.lastStage, 0);
  EXPECT_FLOAT_EQ(sampler.lastCoord[0], 0.25f);
  EXPECT_FLOAT_EQ(sampler.lastCoord[1], 0.125f);
}

// tex t0 ; <op> t1, t0 ; mov r0, t1: the dependent reads sample stage 1 at
// coordinates taken from t0's texel; the dot products use t1's coordinate.
TEST(PixelShaderProgram, Ps1TextureAddressingReadsAnEarlierRegister) {
  struct Case {
    const char* name;
    uint32_t minor, op;
    int stage;       // the last stage sampled
    float coord[3];  // its coordinate (when stage 1)
    float out[4];
  };
  // The texel is (0.1, 0.2, 0.3, 0.4): texreg2ar samples at (a, r) = (0.4, 0.1), texreg2gb at (g,
  // b) = (0.2, 0.3), and texdp3tex at t1 . texel = 0.5 x 0.6 = 0.3. texdp3 writes 0.3 to every
  // component without sampling, so the last stage stays 0 from tex t0. The dependent reads return
  // the same constant texel, so their output equals it.
  const Case cases[] = {
      {"texreg2ar", 1, TEXREG2AR, 1, {0.4f, 0.1f, 0}, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"texreg2gb", 1, TEXREG2GB, 1, {0.2f, 0.3f, 0}, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"texreg2rgb", 2, TEXREG2RGB, 1, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"texdp3tex", 2, TEXDP3TEX, 1, {0.3f, 0, 0}, {0.1f, 0.2f, 0.3f, 0.4f}},
      {"texdp3", 3, TEXDP3, 0, {}, {0.3f, 0.3f, 0.3f, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stream s;
    s({Version(1, c.minor), Ins1(TEX), Dst(T, 0), Ins1(c.op), Dst(T, 1), Src(T, 0)});
    s({Ins1(MOV), Dst(R, 0), Src(T, 1)}).End();
    ShaderInputs in = Inputs();
    // t1's coordinate is the row the dot products use; the dependent reads never look at it.
    for (int i = 0; i < 3; ++i) in.texcoord[1][i] = 0.5f;
    FakeSampler sampler;
    const float texel[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    std::copy(texel, texel + 4, sampler.texel);
    const Pixel p = RunProgram(s.t, in, {}, sampler);
    ExpectRgba(p, c.out[0], c.out[1], c.out[2], c.out[3]);
    EXPECT_EQ(sampler.lastStage, c.stage);
    if (c.stage == 1) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(sampler.lastCoord[i], c.coord[i], 1e-6f) << i;
    }
  }
  // ps_1_4: texdepth r5 in the second phase leaves the colour alone.
  Stream depth;
  // r5 holds c0 = (0.25, 0.5, 0, 1), and texdepth must leave that value in r5 for the final mov.
  depth({Version(1, 4), kPhase, Ins1(MOV), Dst(R, 5), Src(C, 0), Ins1(TEXDEPTH), Dst(R, 5)});
  depth({Ins1(MOV), Dst(R, 0), Src(R, 5)}).End();
  FakeSampler sampler;
  ExpectRgba(RunProgram(depth.t, Inputs(), {{0.25f, 0.5f, 0, 1}}, sampler), 0.25f, 0.5f, 0, 1);
}

// The ps_1_3 table has 8 rows, so c7 is its last; c7 = (2, -3, 0.5, 1) must come out as (1, 0,
// 0.5, 1).
TEST(PixelShaderProgram, Ps1ConstantsAreClampedAndConstantCountFollowsVersion) {
  Stream s1;
  s1({Version(1, 3), Ins1(MOV), Dst(R, 0), Src(C, 7)}).End();
  FakeSampler sampler;
  std::vector<std::array<float, 4>> c(8);
  c[7] = {2.f, -3.f, 0.5f, 1.f};
  ExpectRgba(RunProgram(s1.t, Inputs(), c, sampler), 1.f, 0.f, 0.5f, 1.f);
  auto p1 = PixelShaderProgram::Create(s1.t.data(), s1.t.size(), nullptr);
  ASSERT_TRUE(p1);
  EXPECT_EQ(p1->ConstantCount(), 8u);
  Stream s2;
  // c31 is the last of ps_2_1's 32 constants; c32 is refused in the rejection table.
  s2({Version(2, 1), Ins(MOV, 2), Dst(OC, 0), Src(C, 31)}).End();
  auto p2 = PixelShaderProgram::Create(s2.t.data(), s2.t.size(), nullptr);
  ASSERT_TRUE(p2);
  EXPECT_EQ(p2->ConstantCount(), 32u);
}

// Streams that must be refused. Each starts from a valid program where that
// helps show which single defect is the cause.
struct RejectCase {
  // Printed with each failing expectation to say which stream was wrongly accepted.
  const char* name;
  std::vector<uint32_t> tokens;
};

// Wraps the body between dcl t0, dcl s0 and a closing mov into oC0, so an empty or valid body
// yields an accepted program, as the baseline list checks.
std::vector<uint32_t> Ps20(std::initializer_list<uint32_t> body) {
  Stream s;
  s({Version(2, 0)}).DclT(0).DclSampler(0);
  s(body);
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  return s.t;
}

// Adds neither declarations nor a closing mov, because ps_1_1 reads t and v without dcl and its
// output is r0.
std::vector<uint32_t> Ps11(std::initializer_list<uint32_t> body) {
  Stream s;
  s({Version(1, 1)});
  s(body);
  s.End();
  return s.t;
}

// Defines i0 = 2 and b0 = true, so rep and if bodies have a legal constant to name.
std::vector<uint32_t> Ps2x(std::initializer_list<uint32_t> body) {
  Stream s;
  s({Version(2, 1)}).DclT(0).DclSampler(0).DefI(0, 2).DefB(0, true);
  s(body);
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  return s.t;
}

// Routines go after a ret that closes the main program; a label before it is refused.
std::vector<uint32_t> Ps30(std::initializer_list<uint32_t> body,
                           std::initializer_list<uint32_t> routines = {}) {
  Stream s;
  s({Version(3, 0)}).DclInput(0, USAGE_TEXCOORD, 0).DclSampler(0).DefI(0, 2).DefB(0, true);
  s(body);
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)});
  // Each call returns the stream, so the ret and the routines are appended in that order.
  if (routines.size()) s({Ins(RET, 0)})(routines);
  s.End();
  return s.t;
}

// On 2.x the closing mov takes a slot too: ps_2_0 accepts 63 adds + 1 mov = 64 and refuses 64 + 1
// = 65; ps_2_1 accepts 501 and refuses 513. ps_1_1 has no extra mov, so 8 are accepted and 9
// refused.
std::vector<uint32_t> TooMany(uint32_t version, int count) {
  Stream s;
  s({version});
  for (int i = 0; i < count; ++i)
    version >= Version(2, 0) ? s({Ins(ADD, 3), Dst(R, 0), Src(R, 0), Src(C, 0)})
                             : s({Ins1(ADD), Dst(R, 0), Src(R, 0), Src(C, 0)});
  // The comparison depends on the version tokens ordering numerically by major and then minor.
  if (version >= Version(2, 0)) s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)});
  s.End();
  return s.t;
}

TEST(PixelShaderProgram, AcceptsTheBaselinesOfTheRejectionTable) {
  Stream lerps;  // lrp takes one slot in ps_1_x: eight fill ps_1_1's eight
  lerps({Version(1, 1)});
  for (int i = 0; i < 8; ++i) lerps({Ins1(LRP), Dst(R, 0), Src(C, 0), Src(C, 1), Src(R, 0)});
  lerps.End();
  std::vector<uint32_t> afterEnd = Ps20({});  // whatever follows the end token is not read
  afterEnd.insert(afterEnd.end(), {0, 0xFFFFFFFFu, Ins(MOV, 2)});
  // Each entry mirrors a refused stream, so a refusal can be blamed on its one defect rather than
  // on the frame around it.
  for (const auto& tokens :
       {Ps20({}), Ps11({}), afterEnd, lerps.t, Ps20({Ins(TEX, 3), Dst(R, 0), Src(T, 0), Src(S, 0)}),
        Ps11({Ins(MOV, 2), Dst(R, 0), Src(C, 0)}),  // ps_1 with its length filled in
        TooMany(Version(2, 0), 63), TooMany(Version(1, 1), 8), TooMany(Version(2, 1), 500),
        Ps2x({Ins(REP, 1), Src(CONSTINT, 0), Ins(ENDREP, 0)}), Ps30({}),
        Ps30({Ins(CALL, 1), Src(LABEL, 0)}, {Ins(LABELOP, 1), Src(LABEL, 0), Ins(RET, 0)})}) {
    std::string reason;
    EXPECT_TRUE(PixelShaderProgram::Create(tokens.data(), tokens.size(), &reason)) << reason;
  }
}

TEST(PixelShaderProgram, RejectsMalformedAndDisallowedStreams) {
  // Without its end token the stream finishes on the closing mov's last parameter.
  std::vector<uint32_t> noEnd = Ps20({});
  noEnd.pop_back();
  std::vector<uint32_t> truncated = Ps20({});
  // With the end token and the source parameter both gone, the closing mov claims two parameters
  // but only one is left.
  truncated.pop_back();
  truncated.pop_back();
  // Register limits are exercised one past the end: m4x4 from c29 would read rows c29..c32, and
  // 0x7FF checks that a huge index is refused rather than wrapped.
  const RejectCase cases[] = {
      {"empty", {}},
      {"vertex shader", {0xFFFE0200, Ins(MOV, 2), Dst(OC, 0), Src(C, 0), kEnd}},
      {"ps_1_0", {Version(1, 0), kEnd}},
      {"ps_2_2", {Version(2, 2), Ins(MOV, 2), Dst(OC, 0), Src(C, 0), kEnd}},
      {"only a version", {Version(2, 0)}},
      {"missing end token", noEnd},
      {"truncated instruction", truncated},
      {"comment past the end", {Version(2, 0), Comment(5), 0, kEnd}},
      {"length mismatch", Ps20({Ins(ADD, 2), Dst(R, 0), Src(C, 0), Src(C, 1)})},
      {"wrong length on ps_1", Ps11({Ins(MOV, 3), Dst(R, 0), Src(C, 0)})},
      {"texkill of an undeclared texture coordinate", Ps20({Ins(TEXKILL, 1), Dst(T, 3)})},
      {"unknown opcode", Ps20({Ins(200, 1), Dst(R, 0)})},
      {"parameter in place of an instruction", Ps20({Src(C, 0)})},
      {"instruction in place of a parameter", Ps20({Ins(MOV, 2), Dst(R, 0), Ins(NOP, 0)})},
      {"flow control", Ps20({Ins(IF, 1), Src(R, 0)})},
      {"slt in a pixel shader", Ps20({Ins(SLT, 3), Dst(R, 0), Src(C, 0), Src(C, 1)})},
      {"dsx in ps_2_0", Ps20({Ins(DSX, 2), Dst(R, 0), Src(C, 0)})},
      {"rcp in ps_1_1", Ps11({Ins1(RCP), Dst(R, 0), Src(C, 0)})},
      {"texm3x3 without its pad rows", {Version(1, 2), Ins1(TEXM3X3), Dst(T, 1), Src(T, 0), kEnd}},
      {"cmp in ps_1_1", Ps11({Ins1(CMP), Dst(R, 0), Src(C, 0), Src(C, 1), Src(C, 2)})},
      {"texcoord in ps_2_0", Ps20({Ins(TEXCOORD, 1), Dst(T, 0)})},
      {"phase in ps_2_0", Ps20({kPhase})},
      {"phase in ps_1_1", Ps11({kPhase})},
      {"predicated", Ps20({Ins(MOV, 2) | 1u << 28, Dst(R, 0), Src(C, 0)})},
      {"co-issue in ps_2_0", Ps20({Ins(MOV, 2) | 1u << 30, Dst(R, 0), Src(C, 0)})},
      {"co-issue first", Ps11({Ins1(MOV, true), Dst(R, 0), Src(C, 0)})},
      {"temporary r12 in ps_2_0", Ps20({Ins(MOV, 2), Dst(R, 12), Src(C, 0)})},
      {"temporary r2 in ps_1_1", Ps11({Ins1(MOV), Dst(R, 2), Src(C, 0)})},
      {"constant c32", Ps20({Ins(MOV, 2), Dst(R, 0), Src(C, 32)})},
      {"constant c8 in ps_1_4", {Version(1, 4), Ins1(MOV), Dst(R, 0), Src(C, 8), kEnd}},
      {"texture t8", Ps20({Ins(MOV, 2), Dst(R, 0), Src(T, 8)})},
      {"huge register number", Ps20({Ins(MOV, 2), Dst(R, 0), Src(C, 0x7FF)})},
      {"matrix rows past c31", Ps20({Ins(M4X4, 3), Dst(R, 0), Src(R, 0), Src(C, 29)})},
      {"output oC4", Ps20({Ins(MOV, 2), Dst(OC, 4), Src(C, 0)})},
      {"constant-int register", Ps20({Ins(MOV, 2), Dst(R, 0), Src(CONSTINT, 0)})},
      {"predicate register", Ps20({Ins(MOV, 2), Dst(R, 0), Src(PRED, 0)})},
      {"oC0 in ps_1_1", Ps11({Ins1(MOV), Dst(OC, 0), Src(C, 0)})},
      {"relative addressing", Ps20({Ins(MOV, 2), Dst(R, 0), Src(C, 0) | 1u << 13})},
      {"write to a constant", Ps20({Ins(MOV, 2), Dst(C, 0), Src(R, 0)})},
      {"write to an input colour", Ps20({Ins(MOV, 2), Dst(V, 0), Src(R, 0)})},
      {"write to a texture coordinate in ps_2_0", Ps20({Ins(MOV, 2), Dst(T, 0), Src(R, 0)})},
      {"write to a texture coordinate in ps_1_4", {Version(1, 4), Ins1(MOV), Dst(T, 0), Src(C, 0), kEnd}},
      {"write to a sampler", Ps20({Ins(MOV, 2), Dst(S, 0), Src(R, 0)})},
      {"read from oC0", Ps20({Ins(MOV, 2), Dst(R, 0), Src(OC, 0)})},
      {"undeclared sampler", Ps20({Ins(TEX, 3), Dst(R, 0), Src(T, 0), Src(S, 1)})},
      {"undeclared texture coordinate", Ps20({Ins(MOV, 2), Dst(R, 0), Src(T, 1)})},
      {"undeclared input colour", Ps20({Ins(MOV, 2), Dst(R, 0), Src(V, 0)})},
      {"sampler outside texld", Ps20({Ins(MOV, 2), Dst(R, 0), Src(S, 0)})},
      {"texld without a sampler", Ps20({Ins(TEX, 3), Dst(R, 0), Src(T, 0), Src(C, 0)})},
      {"texld into oC0", Ps20({Ins(TEX, 3), Dst(OC, 0), Src(T, 0), Src(S, 0)})},
      {"unknown texld control", Ps20({Ins(TEX, 3, 3), Dst(R, 0), Src(T, 0), Src(S, 0)})},
      {"sampler declared twice", Ps20({Ins(DCL, 2), 0x80000000u | 2u << 27, Dst(S, 0)})},
      {"sampler of unknown type", Ps20({Ins(DCL, 2), 0x80000000u | 7u << 27, Dst(S, 1)})},
      {"dcl of a temporary", Ps20({Ins(DCL, 2), 0x80000000u, Dst(R, 1)})},
      {"def into a temporary", Ps20({Ins(DEF, 5), Dst(R, 0), 0, 0, 0, 0})},
      {"empty write mask", Ps20({Ins(MOV, 2), Dst(R, 0, 0), Src(C, 0)})},
      {"shift in ps_2_0", Ps20({Ins(MOV, 2), Dst(R, 0, 0xF, 0, 1), Src(C, 0)})},
      {"x8 shift in ps_1_1", Ps11({Ins1(MOV), Dst(R, 0, 0xF, 0, 3), Src(C, 0)})},
      {"bias modifier in ps_2_0", Ps20({Ins(MOV, 2), Dst(R, 0), Src(C, 0, XYZW, BIAS)})},
      {"abs modifier in ps_1_1", Ps11({Ins1(MOV), Dst(R, 0), Src(C, 0, XYZW, ABSMOD)})},
      {"_dw outside a texture load", {Version(1, 4), Ins1(MOV), Dst(R, 0), Src(R, 1, XYZW, 10), kEnd}},
      {"texture coordinate in ps_1_4 arithmetic", {Version(1, 4), Ins1(MOV), Dst(R, 0), Src(T, 0), kEnd}},
      {"_dz in ps_2_0", Ps20({Ins(TEX, 3), Dst(R, 0), Src(T, 0, XYZW, 9), Src(S, 0)})},
      {"x2 modifier in ps_1_1", Ps11({Ins1(MOV), Dst(R, 0), Src(C, 0, XYZW, X2)})},
      {"cnd not on r0.a in ps_1_1", Ps11({Ins1(CND), Dst(R, 0), Src(R, 1, WWWW), Src(C, 0), Src(C, 1)})},
      {"crs writing w", Ps20({Ins(CRS, 3), Dst(R, 0), Src(C, 0), Src(C, 1)})},
      {"oC0 never written", {Version(2, 0), Ins(MOV, 2), Dst(R, 0), Src(C, 0), kEnd}},
      {"65 arithmetic slots in ps_2_0", TooMany(Version(2, 0), 64)},
      {"9 arithmetic in ps_1_1", TooMany(Version(1, 1), 9)},
      {"over 512 slots in ps_2_x", TooMany(Version(2, 1), 512)},
      {"texreg2ar from a later register",
       Ps11({Ins1(TEX), Dst(T, 1), Ins1(TEXREG2AR), Dst(T, 0), Src(T, 1)})},
      {"texreg2ar from a colour", Ps11({Ins1(TEXREG2AR), Dst(T, 1), Src(V, 0)})},
      {"texreg2ar into a temporary", Ps11({Ins1(TEX), Dst(T, 0), Ins1(TEXREG2AR), Dst(R, 1), Src(T, 0)})},
      {"texreg2gb with a modifier",
       Ps11({Ins1(TEX), Dst(T, 0), Ins1(TEXREG2GB), Dst(T, 1), Src(T, 0, XYZW, NEG)})},
      {"texreg2rgb in ps_1_1", Ps11({Ins1(TEX), Dst(T, 0), Ins1(TEXREG2RGB), Dst(T, 1), Src(T, 0)})},
      {"texreg2ar in ps_1_4", {Version(1, 4), Ins1(TEXREG2AR), Dst(R, 1), Src(R, 0), kEnd}},
      {"texdp3 in ps_2_0", Ps20({Ins(TEXDP3, 2), Dst(T, 1), Src(T, 0)})},
      {"texdepth before the phase", {Version(1, 4), Ins1(TEXDEPTH), Dst(R, 5), kEnd}},
      {"texdepth not into r5", {Version(1, 4), kPhase, Ins1(TEXDEPTH), Dst(R, 4), kEnd}},
      {"texdepth in ps_1_3", {Version(1, 3), Ins1(TEXDEPTH), Dst(R, 5), kEnd}},
  };
  // Shader-model 2.x and 3.0 rules on flow control, declarations and register ranges, plus ps_1
  // texture-addressing and bem rules; they are checked the same way as the first table.
  const RejectCase flow[] = {
      {"loop in ps_2_x", Ps2x({Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 0), Ins(ENDLOOP, 0)})},
      {"texldl in ps_2_x", Ps2x({Ins(TEXLDL, 3), Dst(R, 0), Src(T, 0), Src(S, 0)})},
      {"vPos in ps_2_x", Ps2x({Ins(MOV, 2), Dst(R, 0), Src(MISC, 0)})},
      {"texture register in ps_3_0", Ps30({Ins(MOV, 2), Dst(R, 0), Src(T, 0)})},
      {"undeclared vFace", Ps30({Ins(MOV, 2), Dst(R, 0), Src(MISC, 1)})},
      {"vPos as a destination", Ps30({Ins(MOV, 2), Dst(MISC, 0), Src(C, 0)})},
      {"endif without if", Ps2x({Ins(ENDIF, 0)})},
      {"else without if", Ps2x({Ins(ELSE, 0)})},
      {"two elses", Ps2x({Ins(IF, 1), Src(CONSTBOOL, 0), Ins(ELSE, 0), Ins(ELSE, 0), Ins(ENDIF, 0)})},
      {"if without endif", Ps2x({Ins(IF, 1), Src(CONSTBOOL, 0)})},
      {"rep without endrep", Ps2x({Ins(REP, 1), Src(CONSTINT, 0)})},
      {"endrep closing an if", Ps2x({Ins(IF, 1), Src(CONSTBOOL, 0), Ins(ENDREP, 0)})},
      {"endloop closing a rep", Ps30({Ins(REP, 1), Src(CONSTINT, 0), Ins(ENDLOOP, 0)})},
      {"break outside a loop", Ps2x({Ins(BREAK, 0)})},
      {"five nested reps",
       Ps2x({Ins(REP, 1), Src(CONSTINT, 0), Ins(REP, 1), Src(CONSTINT, 0), Ins(REP, 1), Src(CONSTINT, 0),
             Ins(REP, 1), Src(CONSTINT, 0), Ins(REP, 1), Src(CONSTINT, 0), Ins(ENDREP, 0), Ins(ENDREP, 0),
             Ins(ENDREP, 0), Ins(ENDREP, 0), Ins(ENDREP, 0)})},
      {"rep on a float constant", Ps2x({Ins(REP, 1), Src(C, 0), Ins(ENDREP, 0)})},
      {"loop without aL", Ps30({Ins(LOOP, 2), Src(CONSTINT, 0), Src(CONSTINT, 0), Ins(ENDLOOP, 0)})},
      {"if on a temporary", Ps2x({Ins(IF, 1), Src(R, 0), Ins(ENDIF, 0)})},
      {"unknown comparison", Ps2x({Ins(IFC, 2, 7), Src(C, 0), Src(C, 1), Ins(ENDIF, 0)})},
      {"call of an undefined label", Ps30({Ins(CALL, 1), Src(LABEL, 3)})},
      {"label inside the main program", Ps30({Ins(LABELOP, 1), Src(LABEL, 0)})},
      {"ret inside an if", Ps30({Ins(IF, 1), Src(CONSTBOOL, 0), Ins(RET, 0), Ins(ENDIF, 0)})},
      {"routine without ret", Ps30({Ins(CALL, 1), Src(LABEL, 0)}, {Ins(LABELOP, 1), Src(LABEL, 0)})},
      {"label defined twice",
       Ps30({Ins(CALL, 1), Src(LABEL, 0)},
            {Ins(LABELOP, 1), Src(LABEL, 0), Ins(RET, 0), Ins(LABELOP, 1), Src(LABEL, 0), Ins(RET, 0)})},
      {"recursive call", Ps30({Ins(CALL, 1), Src(LABEL, 0)},
                              {Ins(LABELOP, 1), Src(LABEL, 0), Ins(CALL, 1), Src(LABEL, 0), Ins(RET, 0)})},
      {"calls five deep", Ps30({Ins(CALL, 1), Src(LABEL, 0)},
                               {Ins(LABELOP, 1), Src(LABEL, 0), Ins(CALL, 1), Src(LABEL, 1), Ins(RET, 0),
                                Ins(LABELOP, 1), Src(LABEL, 1), Ins(CALL, 1), Src(LABEL, 2), Ins(RET, 0),
                                Ins(LABELOP, 1), Src(LABEL, 2), Ins(CALL, 1), Src(LABEL, 3), Ins(RET, 0),
                                Ins(LABELOP, 1), Src(LABEL, 3), Ins(CALL, 1), Src(LABEL, 4), Ins(RET, 0),
                                Ins(LABELOP, 1), Src(LABEL, 4), Ins(RET, 0)})},
      {"predicated endif", Ps2x({Ins(IF, 1), Src(CONSTBOOL, 0), Pred(Ins(ENDIF, 1)), Src(PRED, 0)})},
      {"predicate from a temporary", Ps2x({Pred(Ins(MOV, 3)), Dst(R, 0), Src(R, 0), Src(C, 0)})},
      {"setp into a temporary", Ps2x({Ins(SETP, 3, GT), Dst(R, 0), Src(C, 0), Src(C, 1)})},
      {"p0 as an operand", Ps2x({Ins(MOV, 2), Dst(R, 0), Src(PRED, 0)})},
      {"temporary r32 in ps_3_0", Ps30({Ins(MOV, 2), Dst(R, 32), Src(C, 0)})},
      {"constant c224 in ps_3_0", Ps30({Ins(MOV, 2), Dst(R, 0), Src(C, 224)})},
      {"input v10 in ps_3_0", Ps30({Ins(MOV, 2), Dst(R, 0), Src(V, 10)})},
      {"integer constant i16", Ps30({Ins(REP, 1), Src(CONSTINT, 16), Ins(ENDREP, 0)})},
      {"boolean constant b16", Ps30({Ins(IF, 1), Src(CONSTBOOL, 16), Ins(ENDIF, 0)})},
      {"undeclared input in ps_3_0", Ps30({Ins(MOV, 2), Dst(R, 0), Src(V, 1)})},
      {"input declared twice", Ps30({Ins(DCL, 2), 0x80000000u | 5u, Dst(V, 0)})},
      {"unknown input usage", Ps30({Ins(DCL, 2), 0x80000000u | 20u, Dst(V, 1)})},
      {"relative addressing without aL",
       Ps30({Ins(MOV, 3), Dst(R, 0), Src(C, 0) | 1u << 13, Src(R, 0, XXXX)})},
      {"relative addressing in ps_2_x",
       Ps2x({Ins(MOV, 3), Dst(R, 0), Src(C, 0) | 1u << 13, Src(LOOPREG, 0)})},
      {"relative addressing of a temporary",
       Ps30({Ins(MOV, 3), Dst(R, 0), Src(R, 0) | 1u << 13, Src(LOOPREG, 0, XXXX)})},
      {"sincos with ps_2 operands in ps_3_0",
       Ps30({Ins(SINCOS, 4), Dst(R, 0, 0x3), Src(C, 0, WWWW), Src(C, 1), Src(C, 2)})},
      {"texm3x2pad without its last row",
       Ps11({Ins1(TEX), Dst(T, 0), Ins1(TEXM3X2PAD), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 1)})},
      {"texm3x3 rows on other sources",
       {Version(1, 2), Ins1(TEX), Dst(T, 0), Ins1(TEX), Dst(T, 1), Ins1(TEXM3X3PAD), Dst(T, 2), Src(T, 0),
        Ins1(TEXM3X3PAD), Dst(T, 3), Src(T, 1), kEnd}},
      {"texm3x2depth in ps_1_2",
       {Version(1, 2), Ins1(TEX), Dst(T, 0), Ins1(TEXM3X2PAD), Dst(T, 1), Src(T, 0), Ins1(TEXM3X2DEPTH),
        Dst(T, 2), Src(T, 0), kEnd}},
      {"texbem from a later register", Ps11({Ins1(TEX), Dst(T, 2), Ins1(TEXBEM), Dst(T, 1), Src(T, 2)})},
      {"texm3x3spec eye from a texture register",
       {Version(1, 1), Ins1(TEX), Dst(T, 0), Ins1(TEXM3X3PAD), Dst(T, 1), Src(T, 0), Ins1(TEXM3X3PAD),
        Dst(T, 2), Src(T, 0), Ins1(TEXM3X3SPEC), Dst(T, 3), Src(T, 0), Src(T, 0), kEnd}},
      {"bem in the second phase",
       {Version(1, 4), kPhase, Ins1(BEM), Dst(R, 1, 0x3), Src(R, 0), Src(R, 2), kEnd}},
      {"bem writing z", {Version(1, 4), Ins1(BEM), Dst(R, 1, 0x7), Src(R, 0), Src(R, 2), kEnd}},
      {"bem in ps_1_3", {Version(1, 3), Ins1(BEM), Dst(R, 1, 0x3), Src(R, 0), Src(R, 1), kEnd}},
      {"dsx in ps_1_4", {Version(1, 4), Ins1(DSX), Dst(R, 0), Src(R, 1), kEnd}},
  };
  // Every stream must be refused, and the case's name identifies the one wrongly accepted.
  for (const RejectCase& c : flow) {
    std::string reason;
    auto program = PixelShaderProgram::Create(c.tokens.data(), c.tokens.size(), &reason);
    EXPECT_FALSE(program) << c.name;
    // A refusal must also give a non-empty reason, so Create reports a cause for each kind of
    // defect.
    EXPECT_FALSE(reason.empty()) << c.name;
  }
  // The first table goes through the same two checks as the second.
  for (const RejectCase& c : cases) {
    std::string reason;
    auto program = PixelShaderProgram::Create(c.tokens.data(), c.tokens.size(), &reason);
    EXPECT_FALSE(program) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
  }
}

}  // namespace
