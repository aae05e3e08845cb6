// Pixel shaders run on 2x2 quads: the ps_1_x bump-map, matrix and depth
// texture forms, ps_2_x and ps_3_0 flow control with lanes that disagree,
// derivatives on a known gradient, vPos and vFace, and the bound on what one
// run executes. Values are computed by hand from the inputs below.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "device/PixelShaderProgram.h"
#include "ShaderAssembler.h"

using namespace shasm;
using orv::d3d9::BumpEnvironment;
using orv::d3d9::kShaderLanes;
using orv::d3d9::PixelShaderProgram;
using orv::d3d9::ShaderConstants;
using orv::d3d9::ShaderQuadInputs;
using orv::d3d9::ShaderQuadResult;
using orv::d3d9::ShaderSampler;
using orv::d3d9::TextureLod;

namespace {

constexpr int kLanes = 8;  // the two quads the tests run

// Stage 0 reads (0.5, 0.25, 0.75, 1), every other stage (0.2, 0.4, 0.6, 0.8);
// each call is recorded.
class RecordingSampler : public ShaderSampler {
 public:
  struct Call {
    int stage;
    float coord[4][kShaderLanes];
    TextureLod lod;
    uint32_t lanes;
  };
  mutable std::vector<Call> calls;
  void Sample(int stage, const float coord[4][kShaderLanes], const TextureLod& lod, uint32_t lanes,
              float out[4][kShaderLanes]) const override {
    Call call{stage, {}, lod, lanes};
    std::memcpy(call.coord, coord, sizeof call.coord);
    calls.push_back(call);
    const float first[4] = {0.5f, 0.25f, 0.75f, 1.f}, other[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int c = 0; c < 4; ++c)
      for (int l = 0; l < kShaderLanes; ++l) out[c][l] = stage == 0 ? first[c] : other[c];
  }
};

// Texture coordinate set 0 runs along a gradient: u = 0.15 + 0.125 dx, v =
// 0.2 + 0.25 dy; sets 1..3 are the same in every lane; the colour is 0.5;
// the first quad's top left pixel is (10, 20), the next quads lie below.
ShaderQuadInputs QuadInputs() {
  ShaderQuadInputs in{};
  const float sets[3][4] = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {0.9f, 1.f, 1.1f, 1.2f}};
  for (int l = 0; l < kShaderLanes; ++l) {
    const int dx = l & 1, dy = l >> 1;  // quad q covers rows 2q and 2q + 1
    in.texcoord[0][0][l] = 0.15f + 0.125f * float(dx);
    in.texcoord[0][1][l] = 0.2f + 0.25f * float(dy);
    in.texcoord[0][3][l] = 1.f;
    for (int s = 0; s < 3; ++s)
      for (int c = 0; c < 4; ++c) in.texcoord[1 + s][c][l] = sets[s][c];
    for (int c = 0; c < 4; ++c) in.color[0][c][l] = 0.5f;
    in.position[0][l] = float(10 + dx);
    in.position[1][l] = float(20 + dy);
  }
  return in;
}

// Lanes with their own value in texcoord set 0's x: 0.15, 0.25, 0.35, 0.45.
ShaderQuadInputs Thresholds() {
  ShaderQuadInputs in = QuadInputs();
  for (int l = 0; l < kShaderLanes; ++l) in.texcoord[0][0][l] = 0.15f + 0.1f * float(l);
  return in;
}

struct Tables {
  std::array<std::array<float, 4>, 224> floats{};
  std::array<std::array<int32_t, 4>, 16> ints{};
  std::array<int32_t, 16> bools{};
  std::array<BumpEnvironment, 8> bump{};
  ShaderConstants View() const {
    ShaderConstants k;
    k.floats = reinterpret_cast<const float(*)[4]>(floats.data());
    k.ints = reinterpret_cast<const int32_t(*)[4]>(ints.data());
    k.bools = bools.data();
    k.bump = bump.data();
    return k;
  }
};

ShaderQuadResult RunTwoQuads(const std::vector<uint32_t>& tokens, const ShaderQuadInputs& in,
                             const Tables& tables, const ShaderSampler& sampler) {
  std::string reason;
  auto program = PixelShaderProgram::Create(tokens.data(), tokens.size(), &reason);
  EXPECT_TRUE(program) << reason;
  ShaderQuadResult result;
  // Two quads: the second continues the first's gradients downwards.
  if (program) program->RunQuads(in, 2, 0xFF, tables.View(), sampler, &result);
  return result;
}

void ExpectLane(const ShaderQuadResult& r, int lane, std::array<float, 4> rgba) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(r.color[c][lane], rgba[c], 1e-4f) << "lane " << lane << " component " << c;
}

// tex t0 reads (0.5, 0.25, 0.75, 1) from stage 0; the rows below read it.
TEST(PixelShaderQuad, Ps1BumpMatrixAndDepthTextureAddressing) {
  struct Case {
    const char* name;
    uint32_t minor;
    std::vector<uint32_t> body;  // after tex t0; leaves its result in r0
    bool bump;                   // stage 1: matrix (0.5, 0, 0, 2), luminance 2 x + 0.1
    int stage;                   // the last stage sampled
    std::array<float, 3> coord;  // there
    std::array<float, 4> out;
  };
  const std::array<float, 4> other = {0.2f, 0.4f, 0.6f, 0.8f};
  const std::vector<uint32_t> pads2 = {Ins1(TEXM3X2PAD), Dst(T, 1), Src(T, 0)};
  const std::vector<uint32_t> pads3 = {Ins1(TEXM3X3PAD), Dst(T, 1), Src(T, 0),
                                       Ins1(TEXM3X3PAD), Dst(T, 2), Src(T, 0)};
  auto with = [](std::vector<uint32_t> a, std::initializer_list<uint32_t> b) {
    a.insert(a.end(), b);
    return a;
  };
  const Case cases[] = {
      // (u, v) = t1 + matrix x (du, dv): (0.1 + 0.5 x 0.5, 0.2 + 2 x 0.25)
      {"texbem",
       1,
       {Ins1(TEXBEM), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 1)},
       true,
       1,
       {0.35f, 0.7f, 0.3f},
       other},
      {"texbem with the default zero matrix",
       1,
       {Ins1(TEXBEM), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 1)},
       false,
       1,
       {0.1f, 0.2f, 0.3f},
       other},
      // luminance 0.75 x 2 + 0.1 = 1.6 scales the texel
      {"texbeml",
       1,
       {Ins1(TEXBEML), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 1)},
       true,
       1,
       {0.35f, 0.7f, 0.3f},
       {0.32f, 0.64f, 0.96f, 1.f}},
      {"texbeml with the default zero luminance",
       1,
       {Ins1(TEXBEML), Dst(T, 1), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 1)},
       false,
       1,
       {0.1f, 0.2f, 0.3f},
       {0, 0, 0, 0}},
      // rows t1 . t0 = 0.325, t2 . t0 = 0.925, t3 . t0 = 1.525
      {"texm3x2tex",
       1,
       with(pads2, {Ins1(TEXM3X2TEX), Dst(T, 2), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 2)}),
       false,
       2,
       {0.325f, 0.925f, 0},
       other},
      {"texm3x3tex",
       1,
       with(pads3, {Ins1(TEXM3X3TEX), Dst(T, 3), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 3)}),
       false,
       3,
       {0.325f, 0.925f, 1.525f},
       other},
      {"texm3x3",
       2,
       with(pads3, {Ins1(TEXM3X3), Dst(T, 3), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 3)}),
       false,
       0,
       {},
       {0.325f, 0.925f, 1.f, 1.f}},
      // eye (0, 0, 1) from c0 reflected about the rows' normal
      {"texm3x3spec",
       1,
       with(pads3, {Ins1(TEXM3X3SPEC), Dst(T, 3), Src(T, 0), Src(C, 0), Ins1(MOV), Dst(R, 0), Src(T, 3)}),
       false,
       3,
       {0.301578f, 0.858338f, 0.415098f},
       other},
      // eye (0.4, 0.8, 1.2) from the rows' w
      {"texm3x3vspec",
       1,
       with(pads3, {Ins1(TEXM3X3VSPEC), Dst(T, 3), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 3)}),
       false,
       3,
       {0.133942f, 0.719681f, 1.305419f},
       other},
      // ps_1_4: r1.xy = t1 + matrix x r0.xy, then stage 2 reads there
      {"bem",
       4,
       {Ins1(TEXCOORD), Dst(R, 1, 0x7), Src(T, 1), Ins1(BEM), Dst(R, 1, 0x3), Src(R, 1), Src(R, 0), kPhase,
        Ins1(TEX), Dst(R, 2), Src(R, 1), Ins1(MOV), Dst(R, 0), Src(R, 2)},
       true,
       2,
       {0.35f, 0.7f, 0.3f},
       other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stream s;
    s({Version(1, c.minor)});
    if (c.minor == 1 || c.name == std::string("texm3x3spec")) s.Def(0, 0, 0, 1, 0);
    s(c.minor == 4 ? std::initializer_list<uint32_t>{Ins1(TEX), Dst(R, 0), Src(T, 0)}
                   : std::initializer_list<uint32_t>{Ins1(TEX), Dst(T, 0)});
    s.t.insert(s.t.end(), c.body.begin(), c.body.end());
    s.End();
    Tables tables;
    if (c.bump) tables.bump[1] = {{0.5f, 0, 0, 2}, 2.f, 0.1f};
    RecordingSampler sampler;
    const ShaderQuadResult r = RunTwoQuads(s.t, QuadInputs(), tables, sampler);
    ExpectLane(r, 0, c.out);
    ASSERT_FALSE(sampler.calls.empty());
    EXPECT_EQ(sampler.calls.back().stage, c.stage);
    if (c.stage != 0) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(sampler.calls.back().coord[i][0], c.coord[i], 1e-5f) << i;
    }
  }
}

TEST(PixelShaderQuad, DepthFormsReplaceThePixelsDepth) {
  Stream m3x2;  // depth = (t1 . t0) / (t2 . t0)
  m3x2({Version(1, 3), Ins1(TEX), Dst(T, 0), Ins1(TEXM3X2PAD), Dst(T, 1), Src(T, 0), Ins1(TEXM3X2DEPTH),
        Dst(T, 2), Src(T, 0), Ins1(MOV), Dst(R, 0), Src(T, 0)})
      .End();
  Stream texdepth;  // depth = r5.r / r5.g
  texdepth({Version(1, 4)}).Def(0, 0.25f, 0.5f, 0, 1);
  texdepth(
      {kPhase, Ins1(MOV), Dst(R, 5), Src(C, 0), Ins1(TEXDEPTH), Dst(R, 5), Ins1(MOV), Dst(R, 0), Src(R, 5)})
      .End();
  Stream odepth;
  odepth({Version(2, 0)}).Def(0, 0.75f, 0, 0, 1);
  odepth({Ins(MOV, 2), Dst(ODEPTH, 0, 0x1), Src(C, 0, XXXX), Ins(MOV, 2), Dst(OC, 0), Src(C, 0)}).End();
  const std::pair<const std::vector<uint32_t>*, float> cases[] = {
      {&m3x2.t, 0.351351f}, {&texdepth.t, 0.5f}, {&odepth.t, 0.75f}};
  for (const auto& [tokens, depth] : cases) {
    RecordingSampler sampler;
    const ShaderQuadResult r = RunTwoQuads(*tokens, QuadInputs(), Tables{}, sampler);
    EXPECT_TRUE(r.writesDepth);
    for (int l = 0; l < kLanes; ++l) EXPECT_NEAR(r.depth[l], depth, 1e-5f);
  }
}

// Each program leaves its result's x in oC0.x; lanes see Thresholds().
TEST(PixelShaderQuad, FlowControl) {
  struct Case {
    const char* name;
    std::vector<uint32_t> tokens;
    std::array<float, 4> lanes;  // oC0.x per lane
  };
  auto ps3 = [](Stream s) {  // declarations first: v0 = texcoord 0
    Stream head;
    head({Version(3, 0)}).DclInput(0, USAGE_TEXCOORD, 0);
    head.Def(0, 0.1f, 0, 0, 0).Def(1, 0.25f, 0, 0, 0).Def(2, 0.5f, 0, 0, 0).Def(3, 0.3f, 0, 0, 0);
    head.t.insert(head.t.end(), s.t.begin(), s.t.end());
    head({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
    return head.t;
  };
  Stream nestedRep;  // 2 x 3 rounds of + 0.1
  nestedRep.DefI(0, 3).DefI(1, 2);
  nestedRep({Ins(REP, 1), Src(CONSTINT, 1), Ins(REP, 1), Src(CONSTINT, 0), Ins(ADD, 3), Dst(R, 0), Src(R, 0),
             Src(C, 0), Ins(ENDREP, 0), Ins(ENDREP, 0)});
  Stream ps2Rep;  // the same in ps_2_x
  ps2Rep({Version(2, 1)}).DefI(0, 3).DefI(1, 2).Def(0, 0.1f, 0, 0, 0);
  ps2Rep({Ins(REP, 1), Src(CONSTINT, 1), Ins(REP, 1), Src(CONSTINT, 0), Ins(ADD, 3), Dst(R, 0), Src(R, 0),
          Src(C, 0), Ins(ENDREP, 0), Ins(ENDREP, 0), Ins(MOV, 2), Dst(OC, 0), Src(R, 0)})
      .End();
  Stream loopAL;  // c[aL] for aL = 4, 5, 6: 0.01 + 0.02 + 0.04
  loopAL.Def(4, 0.01f, 0, 0, 0).Def(5, 0.02f, 0, 0, 0).Def(6, 0.04f, 0, 0, 0).DefI(0, 3, 4, 1);
  loopAL({Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 0), Ins(ADD, 4), Dst(R, 0), Src(R, 0),
          Src(C, 0) | 1u << 13, Src(LOOPREG, 0, XXXX), Ins(ENDLOOP, 0)});
  Stream loopDown;  // aL = 6, 5, 4 and an outer loop whose aL comes back
  loopDown.Def(4, 0.01f, 0, 0, 0)
      .Def(5, 0.02f, 0, 0, 0)
      .Def(6, 0.04f, 0, 0, 0)
      .DefI(0, 3, 6, -1)
      .DefI(1, 1, 5, 0);
  loopDown({Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 1), Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 0),
            Ins(ADD, 4), Dst(R, 0), Src(R, 0), Src(C, 0) | 1u << 13, Src(LOOPREG, 0, XXXX), Ins(ENDLOOP, 0),
            Ins(ADD, 4), Dst(R, 0), Src(R, 0), Src(C, 0) | 1u << 13, Src(LOOPREG, 0, XXXX), Ins(ENDLOOP, 0)});
  Stream pastTheTable;  // c[aL] for aL = 223, 224, 225: only c223 exists
  pastTheTable.Def(223, 0.5f, 0, 0, 0).DefI(0, 3, 223, 1);
  pastTheTable({Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 0), Ins(ADD, 4), Dst(R, 0), Src(R, 0),
                Src(C, 0) | 1u << 13, Src(LOOPREG, 0, XXXX), Ins(ENDLOOP, 0)});
  Stream loopInputs;  // v[aL] for aL = 0, 1: v0 and the undeclared v1, which reads zero
  loopInputs.DefI(0, 2, 0, 1);
  loopInputs({Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 0), Ins(ADD, 4), Dst(R, 0), Src(R, 0),
              Src(V, 0) | 1u << 13, Src(LOOPREG, 0, XXXX), Ins(ENDLOOP, 0)});
  Stream breakC;  // + 0.1 until r0.x >= the lane's threshold
  breakC.DefI(0, 10);
  breakC({Ins(REP, 1), Src(CONSTINT, 0), Ins(ADD, 3), Dst(R, 0), Src(R, 0), Src(C, 0), Ins(BREAKC, 2, GE),
          Src(R, 0, XXXX), Src(V, 0, XXXX), Ins(ENDREP, 0)});
  Stream breakP;  // the same through p0
  breakP.DefI(0, 10);
  breakP({Ins(REP, 1), Src(CONSTINT, 0), Ins(ADD, 3), Dst(R, 0), Src(R, 0), Src(C, 0), Ins(SETP, 3, GE),
          Dst(PRED, 0, 0x1), Src(R, 0, XXXX), Src(V, 0, XXXX), Ins(BREAKP, 1), Src(PRED, 0, XXXX),
          Ins(ENDREP, 0)});
  Stream breakInIf;  // break in one side of an if: the other lanes still run the else
  breakInIf.DefI(0, 3);
  breakInIf({Ins(REP, 1), Src(CONSTINT, 0), Ins(IFC, 2, LT), Src(V, 0, XXXX), Src(C, 3, XXXX), Ins(BREAK, 0),
             Ins(ELSE, 0), Ins(ADD, 3), Dst(R, 0), Src(R, 0), Src(C, 0), Ins(ENDIF, 0), Ins(ENDREP, 0)});
  Stream ifElse;  // lanes below 0.3 take 0.25, the others 0.5
  ifElse({Ins(IFC, 2, LT), Src(V, 0, XXXX), Src(C, 3, XXXX), Ins(MOV, 2), Dst(R, 0), Src(C, 1), Ins(ELSE, 0),
          Ins(MOV, 2), Dst(R, 0), Src(C, 2), Ins(ENDIF, 0)});
  Stream predicated;  // p0 = v0.x > 0.3; (p0) 0.5, (!p0) 0.25 over 0.1
  predicated({Ins(SETP, 3, GT), Dst(PRED, 0, 0x1), Src(V, 0, XXXX), Src(C, 3, XXXX), Ins(MOV, 2), Dst(R, 0),
              Src(C, 0), Pred(Ins(MOV, 3)), Dst(R, 0, 0x1), Src(PRED, 0, XXXX), Src(C, 2)});
  Stream predicatedNot;
  predicatedNot({Ins(SETP, 3, GT), Dst(PRED, 0, 0x1), Src(V, 0, XXXX), Src(C, 3, XXXX), Ins(MOV, 2),
                 Dst(R, 0), Src(C, 0), Pred(Ins(MOV, 3)), Dst(R, 0, 0x1), Src(PRED, 0, XXXX, NOT),
                 Src(C, 1)});
  Stream calls;  // call l0 (+0.25); callnz l1 on false b0; callnz l1 (+0.5) where v0.x > 0.3
  calls.DefB(0, false);
  calls({Ins(CALL, 1), Src(LABEL, 0), Ins(CALLNZ, 2), Src(LABEL, 1), Src(CONSTBOOL, 0), Ins(SETP, 3, GT),
         Dst(PRED, 0, 0x1), Src(V, 0, XXXX), Src(C, 3, XXXX), Ins(CALLNZ, 2), Src(LABEL, 1),
         Src(PRED, 0, XXXX)});
  std::vector<uint32_t> callTokens = ps3(calls);
  callTokens.pop_back();  // the routines follow the main program's ret
  callTokens.insert(callTokens.end(),
                    {Ins(RET, 0),  Ins(LABELOP, 1), Src(LABEL, 0), Ins(ADD, 3),     Dst(R, 0),
                     Src(R, 0),    Src(C, 1),       Ins(RET, 0),   Ins(LABELOP, 1), Src(LABEL, 1),
                     Ins(CALL, 1), Src(LABEL, 2),   Ins(RET, 0),   Ins(LABELOP, 1), Src(LABEL, 2),
                     Ins(ADD, 3),  Dst(R, 0),       Src(R, 0),     Src(C, 2),       Ins(RET, 0),
                     kEnd});
  Stream boolIf;  // ps_2_x: defb b0 true takes the first side; the caller's b1 is true too
  boolIf({Version(2, 1)}).DefB(0, true).Def(1, 0.25f, 0, 0, 0).Def(2, 0.5f, 0, 0, 0);
  boolIf({Ins(IF, 1),        Src(CONSTBOOL, 0), Ins(MOV, 2), Dst(R, 0),     Src(C, 1),     Ins(ELSE, 0),
          Ins(MOV, 2),       Dst(R, 0),         Src(C, 2),   Ins(ENDIF, 0), Ins(IF, 1),    Src(CONSTBOOL, 1),
          Ins(ADD, 3),       Dst(R, 0),         Src(R, 0),   Src(C, 1),     Ins(ENDIF, 0), Ins(IF, 1),
          Src(CONSTBOOL, 2), Ins(ADD, 3),       Dst(R, 0),   Src(R, 0),     Src(C, 2),     Ins(ENDIF, 0),
          Ins(MOV, 2),       Dst(OC, 0),        Src(R, 0)})
      .End();
  Stream callerInt;  // rep on the caller's i2 (4 rounds of + 0.1)
  callerInt({Ins(REP, 1), Src(CONSTINT, 2), Ins(ADD, 3), Dst(R, 0), Src(R, 0), Src(C, 0), Ins(ENDREP, 0)});

  const Case cases[] = {
      {"nested rep", ps3(nestedRep), {0.6f, 0.6f, 0.6f, 0.6f}},
      {"nested rep in ps_2_x", ps2Rep.t, {0.6f, 0.6f, 0.6f, 0.6f}},
      {"loop indexes constants by aL", ps3(loopAL), {0.07f, 0.07f, 0.07f, 0.07f}},
      {"aL steps down and the outer loop's aL returns", ps3(loopDown), {0.09f, 0.09f, 0.09f, 0.09f}},
      {"aL past the constant table reads zero", ps3(pastTheTable), {0.5f, 0.5f, 0.5f, 0.5f}},
      {"loop indexes the inputs by aL", ps3(loopInputs), {0.15f, 0.25f, 0.35f, 0.45f}},
      {"break_comp per lane", ps3(breakC), {0.2f, 0.3f, 0.4f, 0.5f}},
      {"breakp per lane", ps3(breakP), {0.2f, 0.3f, 0.4f, 0.5f}},
      {"break in one side of an if", ps3(breakInIf), {0, 0, 0.3f, 0.3f}},
      {"if_comp and else per lane", ps3(ifElse), {0.25f, 0.25f, 0.5f, 0.5f}},
      {"predicated write", ps3(predicated), {0.1f, 0.1f, 0.5f, 0.5f}},
      {"predicated write on !p0", ps3(predicatedNot), {0.25f, 0.25f, 0.1f, 0.1f}},
      {"call, callnz on a bool and on p0, nested call", callTokens, {0.25f, 0.25f, 0.75f, 0.75f}},
      {"if on defined and caller's bools", boolIf.t, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"rep on the caller's integer constant", ps3(callerInt), {0.4f, 0.4f, 0.4f, 0.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tables tables;
    tables.bools[1] = 1;
    tables.ints[2] = {4, 0, 0, 0};
    tables.floats[0] = {0.1f, 0, 0, 0};
    RecordingSampler sampler;
    const ShaderQuadResult r = RunTwoQuads(c.tokens, Thresholds(), tables, sampler);
    for (int l = 0; l < 4; ++l) EXPECT_NEAR(r.color[0][l], c.lanes[size_t(l)], 1e-5f) << "lane " << l;
  }
}

// The sum is the count of additions run: three nested reps of 255 rounds
// would run 16.6 million of them (a sum past 1), the bound lets 32,768 run.
TEST(PixelShaderQuad, RunsEndWithinTheExecutedInstructionBound) {
  Stream s;
  s({Version(3, 0)}).DefI(0, 255).Def(0, 1e-6f, 0, 0, 0);
  for (int i = 0; i < 3; ++i) s({Ins(REP, 1), Src(CONSTINT, 0)});
  s({Ins(ADD, 3), Dst(R, 0), Src(R, 0), Src(C, 0)});
  for (int i = 0; i < 3; ++i) s({Ins(ENDREP, 0)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  RecordingSampler sampler;
  const ShaderQuadResult r = RunTwoQuads(s.t, QuadInputs(), Tables{}, sampler);
  // Half the bound are additions (add, endrep per round); then every loop
  // ends and the program writes its result.
  EXPECT_GT(r.color[0][0], 0.01f);
  EXPECT_LT(r.color[0][0], 0.05f);
}

TEST(PixelShaderQuad, DerivativesAndTextureLevelsOnAKnownGradient) {
  // t0 changes by 0.125 to the right and 0.25 downwards.
  Stream s;
  s({Version(2, 1)}).DclT(0).DclSampler(0).Def(0, 0, 0, 0, 0.5f);
  s({Ins(DSX, 2), Dst(R, 0), Src(T, 0), Ins(DSY, 2), Dst(R, 1), Src(T, 0)});
  s({Ins(MOV, 2), Dst(R, 0, 0x2), Src(R, 1, YYYY)});  // r0 = (ddx u, ddy v, 0, 0)
  s({Ins(TEX, 3), Dst(R, 2), Src(T, 0), Src(S, 0)});
  s({Ins(TEX, 3, 2), Dst(R, 2), Src(T, 0), Src(S, 0)});  // texldb: bias from w (1)
  s({Ins(TEXLDD, 5), Dst(R, 2), Src(T, 0), Src(S, 0), Src(R, 1), Src(R, 0)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  RecordingSampler sampler;
  const ShaderQuadResult r = RunTwoQuads(s.t, QuadInputs(), Tables{}, sampler);
  for (int l = 0; l < kLanes; ++l) ExpectLane(r, l, {0.125f, 0.25f, 0, 0});
  ASSERT_EQ(sampler.calls.size(), 3u);
  for (int l = 0; l < kLanes; ++l) {
    EXPECT_FLOAT_EQ(sampler.calls[0].lod.ddx[0][l], 0.125f);
    EXPECT_FLOAT_EQ(sampler.calls[0].lod.ddx[1][l], 0.f);
    EXPECT_FLOAT_EQ(sampler.calls[0].lod.ddy[0][l], 0.f);
    EXPECT_FLOAT_EQ(sampler.calls[0].lod.ddy[1][l], 0.25f);
    EXPECT_FLOAT_EQ(sampler.calls[1].lod.bias[l], 1.f);
    // texldd: the gradients it was given, ddx = r1 (0, 0.25), ddy = r0 (0.125, 0.25)
    EXPECT_FLOAT_EQ(sampler.calls[2].lod.ddx[1][l], 0.25f);
    EXPECT_FLOAT_EQ(sampler.calls[2].lod.ddy[0][l], 0.125f);
  }
  EXPECT_EQ(sampler.calls[0].lanes, 0xFFu);

  Stream level;  // ps_3_0 texldl: the level is the coordinate's w
  level({Version(3, 0)}).DclInput(0, USAGE_TEXCOORD, 0).DclSampler(1).Def(0, 0.5f, 0.5f, 0, 2.5f);
  level({Ins(TEXLDL, 3), Dst(R, 0), Src(C, 0), Src(S, 1), Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  sampler.calls.clear();
  RunTwoQuads(level.t, QuadInputs(), Tables{}, sampler);
  ASSERT_EQ(sampler.calls.size(), 1u);
  EXPECT_EQ(sampler.calls[0].stage, 1);
  EXPECT_TRUE(sampler.calls[0].lod.explicitLevel);
  EXPECT_FLOAT_EQ(sampler.calls[0].lod.level[3], 2.5f);
}

TEST(PixelShaderQuad, PositionFaceAndInputSemantics) {
  // r0 = (vPos.x / 64, vPos.y / 64, vFace >= 0 ? 1 : 0, colour 0's alpha)
  Stream s;
  s({Version(3, 0)}).DclMisc(0).DclMisc(1).DclInput(3, USAGE_COLOR, 0).DclInput(5, USAGE_NORMAL, 0);
  s.Def(0, 1.f / 64, 1.f / 64, 0, 0).Def(1, 1, 0, 0, 0);
  s({Ins(MUL, 3), Dst(R, 0, 0x3), Src(MISC, 0), Src(C, 0)});
  s({Ins(CMP, 4), Dst(R, 0, 0x4), Src(MISC, 1, XXXX), Src(C, 1, XXXX), Src(C, 1, YYYY)});
  s({Ins(ADD, 3), Dst(R, 0, 0x8), Src(V, 3, WWWW), Src(V, 5, WWWW)});  // a normal the device lacks reads 0
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();
  RecordingSampler sampler;
  ShaderQuadInputs in = QuadInputs();
  ShaderQuadResult r = RunTwoQuads(s.t, in, Tables{}, sampler);
  ExpectLane(r, 0, {10.f / 64, 20.f / 64, 1, 0.5f});
  ExpectLane(r, 3, {11.f / 64, 21.f / 64, 1, 0.5f});
  in.frontFace = false;
  r = RunTwoQuads(s.t, in, Tables{}, sampler);
  ExpectLane(r, 1, {11.f / 64, 20.f / 64, 0, 0.5f});
}

TEST(PixelShaderQuad, TexkillDropsOnlyItsLanesAndHelperLanesAreNeverDrawn) {
  Stream s;  // kill where t0.x - 0.3 < 0: lanes 0 and 1 of Thresholds (0.15, 0.25)
  s({Version(2, 0)}).DclT(0).Def(0, -0.3f, 0, 0, 0);
  s({Ins(ADD, 3), Dst(R, 0), Src(T, 0), Src(C, 0), Ins(TEXKILL, 1), Dst(R, 0, 0x1)});
  s({Ins(MOV, 2), Dst(OC, 0), Src(C, 0, WWWW)}).End();
  auto program = PixelShaderProgram::Create(s.t.data(), s.t.size(), nullptr);
  ASSERT_TRUE(program);
  RecordingSampler sampler;
  ShaderQuadResult r;
  program->RunQuads(Thresholds(), 1, 0xFE, Tables{}.View(), sampler, &r);  // lane 0 is a helper
  EXPECT_EQ(r.drawn, 0xCu);  // lane 1 (0.25) killed, lanes 2 and 3 drawn, no lane of a second quad
}

}  // namespace
