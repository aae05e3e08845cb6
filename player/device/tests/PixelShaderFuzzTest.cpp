// Bounded randomised fuzzing of the pixel shader validator: random and
// mutated token streams must either be refused or run without touching
// anything outside the shader's registers (ASan watches the exact-size
// token and constant buffers).
#include "device/KernelSwitch.h"
#include "device/PixelShaderProgram.h"
#include "ShaderAssembler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace shasm;
using orv::d3d9::PixelShaderProgram;
using orv::d3d9::ShaderInputs;
using orv::d3d9::ShaderSampler;

namespace {

// Stands in for textures: it checks that every stage index lies in 0..maxStage and returns 0.5 for
// finite coordinates and 1 otherwise, so outputs stay in [0, 1] without any texture memory.
class CheckingSampler : public ShaderSampler {
 public:
  int maxStage = 15;
  void Sample(int stage, const float coord[4][orv::d3d9::kShaderLanes], const orv::d3d9::TextureLod&,
              uint32_t, float out[4][orv::d3d9::kShaderLanes]) const override {
    EXPECT_GE(stage, 0);
    EXPECT_LE(stage, maxStage);
    for (int i = 0; i < 4; ++i)
      for (int l = 0; l < orv::d3d9::kShaderLanes; ++l) out[i][l] = std::isfinite(coord[i][l]) ? 0.5f : 1.f;
  }
};

// Five valid programs covering ps_1_1, ps_1_4, ps_2_0 and ps_3_0; the mutations start from these,
// so most streams stay close to valid and reach deep into the validator.
std::vector<std::vector<uint32_t>> Seeds() {
  std::vector<std::vector<uint32_t>> seeds;
  Stream a;
  a({Version(2, 0)}).DclT(0).DclV(0).DclSampler(0).Def(2, 0.5f, 1, 2, -1);
  a({Ins(TEX, 3), Dst(R, 0), Src(T, 0), Src(S, 0)});
  a({Ins(MAD, 4), Dst(R, 1), Src(R, 0), Src(C, 0), Src(V, 0, XYZW, NEG)});
  a({Ins(M3X3, 3), Dst(R, 2, 0x7), Src(R, 1), Src(C, 3)});
  a({Ins(SINCOS, 4), Dst(R, 3, 0x3), Src(C, 2, WWWW), Src(C, 4), Src(C, 5)});
  a({Ins(TEXKILL, 1), Dst(R, 3)});
  a({Ins(MOV, 2), Dst(OC, 0, 0xF, SAT), Src(R, 2)}).End();
  seeds.push_back(a.t);
  Stream b;
  b({Version(1, 1), Ins1(TEX), Dst(T, 0), Ins1(TEXCOORD), Dst(T, 1)});
  b({Ins1(MUL), Dst(R, 0), Src(T, 0), Src(V, 0)});
  b({Ins1(ADD), Dst(R, 1, 0x7), Src(T, 1, XYZW, BX2), Src(C, 7)});
  b({Ins1(MOV, true), Dst(R, 1, 0x8), Src(R, 0, WWWW)});
  b({Ins1(CND), Dst(R, 0), Src(R, 0, WWWW), Src(R, 1), Src(C, 1)}).End();
  seeds.push_back(b.t);
  Stream c;
  // kPhase splits the ps_1_4 program into its two phases, so the second TEX reads r1 from the
  // first.
  c({Version(1, 4), Ins1(TEXCOORD), Dst(R, 1), Src(T, 0), Ins1(TEX), Dst(R, 0), Src(T, 5), kPhase});
  c({Ins1(TEX), Dst(R, 5), Src(R, 1)});
  c({Ins1(CMP), Dst(R, 0), Src(R, 5), Src(C, 0, XYZW, X2), Src(V, 1)}).End();
  seeds.push_back(c.t);
  Stream d;  // ps_3_0: loops, relative constants, branches, calls, predication
  // i0 = (3, 220, 2) loops 3 times with aL at 220, 222 and 224, and c1 addressed by aL reaches
  // 221, 223 and 225 unless BREAKC stops sooner, past the 224 constants that RunRandomly ever
  // allocates.
  d({Version(3, 0)})
      .DclInput(0, USAGE_TEXCOORD, 0)
      .DclMisc(0)
      .DclMisc(1)
      .DclSampler(2)
      .DefI(0, 3, 220, 2)
      .DefB(0, true);
  // Bit 13 marks c1 as relatively addressed; the LOOPREG token that follows is its address
  // register.
  d({Ins(LOOP, 2), Src(LOOPREG, 0), Src(CONSTINT, 0), Ins(ADD, 4), Dst(R, 0), Src(R, 0), Src(C, 1) | 1u << 13,
     Src(LOOPREG, 0, XXXX), Ins(BREAKC, 2, GT), Src(R, 0, XXXX), Src(V, 0, YYYY), Ins(ENDLOOP, 0)});
  d({Ins(SETP, 3, LT), Dst(PRED, 0, 0x3), Src(MISC, 0),       Src(C, 3),       Pred(Ins(MOV, 3)),
     Dst(R, 1),        Src(PRED, 0),      Src(MISC, 1, XXXX), Ins(IFC, 2, NE), Src(R, 1, XXXX),
     Src(C, 2, YYYY),  Ins(TEXLDL, 3),    Dst(R, 2),          Src(V, 0),       Src(S, 2),
     Ins(ELSE, 0),     Ins(DSX, 2),       Dst(R, 2),          Src(V, 0),       Ins(ENDIF, 0),
     Ins(CALLNZ, 2),   Src(LABEL, 1),     Src(CONSTBOOL, 0),  Ins(MOV, 2),     Dst(OC, 0),
     Src(R, 2),        Ins(RET, 0),       Ins(LABELOP, 1),    Src(LABEL, 1),   Ins(REP, 1),
     Src(CONSTINT, 0), Ins(MAD, 4),       Dst(R, 2),          Src(R, 2),       Src(C, 4),
     Src(R, 0),        Ins(ENDREP, 0),    Ins(RET, 0)})
      .End();
  seeds.push_back(d.t);
  Stream e;  // ps_1_1 bump mapping and a texture matrix
  e({Version(1, 1), Ins1(TEX), Dst(T, 0), Ins1(TEXBEML), Dst(T, 1), Src(T, 0), Ins1(TEXM3X2PAD), Dst(T, 2),
     Src(T, 1), Ins1(TEXM3X2TEX), Dst(T, 3), Src(T, 1), Ins1(MUL), Dst(R, 0), Src(T, 3), Src(V, 0)})
      .End();
  seeds.push_back(e.t);
  return seeds;
}

// One pick in six is a raw 32-bit value; the rest are built by the assembler from small ranges, so
// many come close to real opcodes and registers.
uint32_t RandomToken(std::mt19937& rng) {
  // Mostly plausible tokens: real opcodes, parameter tokens of real types.
  std::uniform_int_distribution<int> pick(0, 5);
  switch (pick(rng)) {
    case 0:
      return rng();
    case 1:
      return Ins(rng() % 100, rng() % 6, rng() % 4);
    case 2:
      return Ins1(rng() % 100, rng() % 4 == 0);
    case 3:
      return Dst(rng() % 20, rng() % 40, rng() % 16, rng() % 8, int(rng() % 16) - 8);
    case 4:
      return Src(rng() % 20, rng() % 40, rng() & 0xFF, rng() % 14);
    default:
      // End, phase, comment or zero token, picked with equal chance.
      return std::array<uint32_t, 4>{kEnd, kPhase, Comment(rng() % 4), 0}[rng() % 4];
  }
}

// Runs `program` on random inputs into `result`.
void RunRandomly(const PixelShaderProgram& program, std::mt19937& rng, orv::d3d9::ShaderQuadResult* result) {
  // Exactly ConstantCount float4 registers are allocated, so a read past them is an ASan report.
  size_t count = program.ConstantCount();
  ASSERT_LE(count, 224u);
  std::unique_ptr<float[][4]> constants(new float[count][4]);
  std::uniform_real_distribution<float> value(-4.f, 4.f);
  for (size_t i = 0; i < count; ++i)
    for (int k = 0; k < 4; ++k) constants[i][k] = value(rng);
  orv::d3d9::ShaderQuadInputs in{};
  for (auto& color : in.color)
    for (auto& component : color)
      for (float& x : component) x = value(rng);
  for (auto& coord : in.texcoord)
    for (auto& component : coord)
      for (float& x : component) x = value(rng);
  for (auto& component : in.position)
    for (float& x : component) x = value(rng);
  // Exact-size tables too: integer and boolean constants, bump environments.
  std::unique_ptr<int32_t[][4]> ints(new int32_t[16][4]);
  std::unique_ptr<int32_t[]> bools(new int32_t[16]);
  std::unique_ptr<orv::d3d9::BumpEnvironment[]> bump(new orv::d3d9::BumpEnvironment[8]);
  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 4; ++k) ints[i][k] = int32_t(rng() % 600) - 300;
    bools[i] = int32_t(rng() % 2);
  }
  orv::d3d9::ShaderConstants tables{constants.get(), ints.get(), bools.get(), bump.get()};
  CheckingSampler sampler;
  // Runs between 1 and kShaderQuads quads.
  program.RunQuads(in, 1 + int(rng() % orv::d3d9::kShaderQuads), uint32_t(rng()), tables, sampler, result);
}

// The program of `stream` if valid; the token copy it was made from is of
// the exact size, so that an over-read is an ASan report.
std::unique_ptr<PixelShaderProgram> Program(const std::vector<uint32_t>& stream) {
  // An empty stream still gets one word of storage, but Create is given size 0.
  std::unique_ptr<uint32_t[]> tokens(new uint32_t[stream.size() + (stream.empty() ? 1 : 0)]);
  std::copy(stream.begin(), stream.end(), tokens.get());
  return PixelShaderProgram::Create(tokens.get(), stream.size(), nullptr);
}

void Exercise(const std::vector<uint32_t>& stream, std::mt19937& rng, int* accepted) {
  auto program = Program(stream);
  if (!program) return;
  ++*accepted;
  orv::d3d9::ShaderQuadResult result;
  RunRandomly(*program, rng, &result);
  // Every colour component of an accepted program must end in [0, 1], whatever the random inputs.
  for (auto& component : result.color)
    for (float x : component) {
      EXPECT_GE(x, 0.f);
      EXPECT_LE(x, 1.f);
    }
}

// One of the seeds, mutated.
std::vector<uint32_t> Mutant(const std::vector<std::vector<uint32_t>>& seeds, std::mt19937& rng) {
  // Each mutant comes from one of five changes: flip one bit, replace a token, truncate (possibly
  // to nothing), insert a random token after the version token, or keep 1 to 3 leading tokens and
  // append up to 23 random ones plus an end token.
  std::vector<uint32_t> s = seeds[rng() % seeds.size()];
  switch (rng() % 5) {
    case 0:
      s[rng() % s.size()] ^= 1u << (rng() % 32);
      break;
    case 1:
      s[rng() % s.size()] = RandomToken(rng);
      break;
    case 2:
      s.resize(rng() % s.size());
      break;
    case 3:
      s.insert(s.begin() + 1 + rng() % (s.size() - 1), RandomToken(rng));
      break;
    default: {
      s.resize(1 + rng() % 3);
      int n = rng() % 24;
      for (int i = 0; i < n; ++i) s.push_back(RandomToken(rng));
      s.push_back(kEnd);
    }
  }
  return s;
}

TEST(PixelShaderFuzz, RandomAndMutatedStreamsStayInsideTheirRegisters) {
  // A fixed seed makes every failing round reproducible.
  std::mt19937 rng(20261214);
  const auto seeds = Seeds();
  int accepted = 0;
  for (const auto& seed : seeds) Exercise(seed, rng, &accepted);
  // If a seed were refused, the mutants built from it would test little.
  ASSERT_EQ(accepted, int(seeds.size())) << "every seed program is valid";
  for (int round = 0; round < 60000; ++round) Exercise(Mutant(seeds, rng), rng, &accepted);
  // Requires over 1000 accepted streams, so that the interpreter is exercised and not just the
  // validator.
  EXPECT_GT(accepted, 1000);  // many mutations also reach the interpreter
}

TEST(PixelShaderFuzz, Avx2AndScalarArithmeticGiveTheSameBits) {
  if (!orv::d3d9::Avx2Enabled())
    GTEST_SKIP() << "the AVX2 kernels are off: no AVX2 on this processor, or ORV_NO_AVX2 set";
  std::mt19937 rng(20261215);
  const auto seeds = Seeds();
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::vector<uint32_t> stream = round < int(seeds.size()) ? seeds[round] : Mutant(seeds, rng);
    auto program = Program(stream);
    if (!program) continue;
    // The generator state is copied so that both passes draw identical inputs.
    const std::mt19937 inputs = rng;
    orv::d3d9::ShaderQuadResult results[2]{};  // lanes nobody writes compare equal
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 runs the AVX2 kernels and pass 1 the scalar ones.
      orv::d3d9::EnableFastSpans(pass == 0);
      rng = inputs;
      RunRandomly(*program, rng, &results[pass]);
    }
    // The kernels are switched back on so that later tests start from the default.
    orv::d3d9::EnableFastSpans(true);
    ++compared;
    const auto& [avx2, scalar] = results;
    ASSERT_EQ(avx2.drawn, scalar.drawn) << "round " << round;
    ASSERT_EQ(avx2.writesDepth, scalar.writesDepth) << "round " << round;
    // memcmp compares bits, so a sign-of-zero or NaN difference counts as a mismatch.
    ASSERT_EQ(std::memcmp(avx2.color, scalar.color, sizeof avx2.color), 0) << "round " << round;
    ASSERT_EQ(std::memcmp(avx2.depth, scalar.depth, sizeof avx2.depth), 0) << "round " << round;
  }
  // Requires over 1000 compared programs, so the comparison covers more than the seeds.
  EXPECT_GT(compared, 1000);
}

}  // namespace
