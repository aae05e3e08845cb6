// Draw calls split into bands of rows: which calls are split and into how
// many bands, where the bands fall, that every band runs once, and that a
// split call gives one thread's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "device/RowBands.h"
#include "DeviceFixture.h"
#include "ShaderAssembler.h"

namespace orv::d3d9::test {
namespace {

TEST(RowBands, SplitsOnlyWorkThatPaysForItsBands) {
  const struct {
    const char* what;
    double workNs, bandNs;
    int threads, bands;
  } cases[] = {
      {"one thread", 50e6, 0, 1, 1},
      {"below the least work", 0.9 * kSplitMinimumNs, 0, 4, 1},
      {"the least work", kSplitMinimumNs, 0, 2, static_cast<int>(kSplitMinimumNs / kBandMinimumNs)},
      {"bands of the least work a band", 10 * kBandMinimumNs, 0, 2, 10},
      {"no more bands than the most", 100 * kBandMinimumNs, 0, 4, kMaxBands},
      // 2,000 cheap triangles: a second band's pass and set-ups would cost
      // 6% of their work.
      {"many cheap triangles", 500e3, 2000 * kBandPassNs + 10e3, 2, 1},
      // Bands beyond the first worth 3% of 6 ms: five.
      {"as many bands as 3% pays for", 6e6, 40e3, 2, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(BandsFor(c.workNs, c.bandNs, c.threads), c.bands) << c.what;
  SplitEveryDrawCall(true);
  EXPECT_EQ(BandsFor(0, 1e9, 3), 3) << "every call split";
  EXPECT_EQ(BandsFor(0, 1e9, 3 * kMaxRasterThreads), kMaxRasterThreads) << "every call split, many threads";
  EXPECT_EQ(BandsFor(50e6, 0, 1), 1) << "every call split, one thread";
  SplitEveryDrawCall(false);
}

// SplitPacing takes each split's speedup and the time it was made, and MaySplit says whether a
// call may split at a given time. In the cases, two slow splits (0.7) do not hold, a third holds
// for kFirstHold, and each further one doubles the hold up to kLongestHold. One split that pays
// between them does not end the doubling, but three in a row do. A very slow split (0.2) among
// five that paid counts only once a second one follows.
TEST(RowBands, SplitsThatDidNotPayHoldBackSplittingForLongerAndLonger) {
  // The speedups of splits made ten seconds apart, then how long after the
  // last one no call may split.
  constexpr double kFirst = SplitPacing::kFirstHold;
  // `count` copies of one speedup.
  const auto times = [](int count, double speedup) { return std::vector<double>(count, speedup); };
  // Puts runs of speedups end to end, in order.
  const auto join = [](std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const std::vector<double>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const struct {
    const char* what;
    std::vector<double> speedups;
    double held;
  } cases[] = {
      {"a split that paid", {1.6}, 0},
      {"two slower splits", times(2, 0.7), 0},
      {"three slower splits", times(3, 0.7), kFirst},
      {"a fourth, after the hold", times(4, 0.7), 2 * kFirst},
      {"one that paid between", join({times(3, 0.7), {1.6, 0.7}}), 2 * kFirst},
      {"splits that paid end the doubling", join({times(3, 0.7), times(3, 2.5), times(3, 0.7)}), kFirst},
      {"one very slow split among many that paid", join({times(5, 1.6), {0.2}}), 0},
      {"two very slow ones", join({times(5, 1.6), {0.2, 0.2}}), kFirst},
      {"many slower splits", times(40, 0.7), SplitPacing::kLongestHold},
  };
  for (const auto& c : cases) {
    SplitPacing pacing;
    // Splits are recorded ten seconds apart, the first at 110, so `now` ends at the last one's
    // time.
    double now = 100;
    for (double speedup : c.speedups) pacing.Record(speedup, now += 10);
    // Just before the hold ends, splitting is barred exactly when a hold is expected. With no
    // hold, 0.99 * 0 is 0 and MaySplit(now) must already be true.
    EXPECT_EQ(pacing.MaySplit(now + 0.99 * c.held), c.held == 0) << c.what;
    // At the hold's end, splitting is allowed again.
    EXPECT_TRUE(pacing.MaySplit(now + c.held)) << c.what;
  }
  SplitPacing pacing;
  // Three slow splits at one time would start a hold; Reset must clear it so time 1 may split.
  for (double speedup : times(3, 0.7)) pacing.Record(speedup, 1);
  pacing.Reset();
  EXPECT_TRUE(pacing.MaySplit(1)) << "reset";
}

// PlanBands gets per-row work and returns plan.bands bands as bands + 1 row boundaries from 0 to
// the height, each inner one even. When work is bunched up, or there are fewer row pairs than
// bands asked for, it returns fewer bands. With six rows there are three pairs and so three bands.
// With no work there is one band.
TEST(RowBands, BandsHoldEqualSharesOfTheWorkAndStartOnEvenRows) {
  // Every row is given work, since y is never negative here.
  const auto uniform = [](int y) { return y >= 0 ? 1.0f : 0.0f; };
  const struct {
    const char* what;
    int height;
    std::function<float(int)> work;
    int bands;
    std::vector<int> rows;
  } cases[] = {
      {"even work", 480, uniform, 2, {0, 240, 480}},
      {"even work, four bands", 480, uniform, 4, {0, 120, 240, 360, 480}},
      {"an odd height", 481, uniform, 2, {0, 242, 481}},
      {"work at the bottom", 480, [](int y) { return y >= 400 ? 1.0f : 0.0f; }, 2, {0, 440, 480}},
      {"one row pair holds it all", 480, [](int y) { return y / 2 == 50 ? 1.0f : 0.0f; }, 4, {0, 102, 480}},
      {"more bands than row pairs", 6, uniform, 8, {0, 2, 4, 6}},
      {"no work", 480, [](int) { return 0.0f; }, 4, {0, 480}},
      {"one band", 480, uniform, 1, {0, 480}},
  };
  for (const auto& c : cases) {
    std::vector<float> work(c.height);
    for (int y = 0; y < c.height; ++y) work[y] = c.work(y);
    const BandPlan plan = PlanBands(work.data(), c.height, c.bands);
    // Only plan.bands + 1 boundaries are compared, as plan.bands can be below c.bands.
    EXPECT_EQ(std::vector<int>(plan.rows, plan.rows + plan.bands + 1), c.rows) << c.what;
  }
}

// Thread counts run to one beyond kMaxRasterThreads, and band counts from 1 to kMaxBands. Each
// band below the count must run exactly once and no other index may run.
TEST(RowBands, EveryBandRunsOnceWhateverTheThreads) {
  for (int threads = 1; threads <= kMaxRasterThreads + 1; ++threads)
    for (int bands = 1; bands <= kMaxBands; ++bands) {
      // Atomic counters, as bands may run on different threads at once.
      std::atomic<int> runs[kMaxBands] = {};
      RunBands(bands, threads, [&](int band) { runs[band].fetch_add(1); });
      for (int band = 0; band < kMaxBands; ++band)
        EXPECT_EQ(runs[band].load(), band < bands ? 1 : 0) << bands << " bands, " << threads << " threads";
    }
}

TEST(RowBands, CallersOnTwoThreadsBothGetAllTheirBandsRun) {
  // The helpers serve one caller at a time; the other draws its bands itself.
  constexpr int kCalls = 300, kBands = 4;
  std::atomic<int> runs[2] = {};
  const auto caller = [&](int who) {
    for (int call = 0; call < kCalls; ++call) RunBands(kBands, 4, [&](int) { runs[who].fetch_add(1); });
  };
  std::thread other(caller, 1);
  caller(0);
  other.join();
  // Each caller must see all 300 × 4 = 1200 band runs, none lost or run twice.
  EXPECT_EQ(runs[0].load(), kCalls * kBands);
  EXPECT_EQ(runs[1].load(), kCalls * kBands);
}

// Frames on a target large enough for a split to pay, with an odd number
// of rows, drawn by one thread and again by two and four.
class SplitFrames : public DeviceFixture {
 protected:
  // The height of 241 is odd, so the last row pair has one row.
  static constexpr int kTargetWidth = 320, kTargetHeight = 241, kQuads = 1000;

  // Sets the target size before DeviceFixture::SetUp.
  SplitFrames() {
    width_ = kTargetWidth;
    height_ = kTargetHeight;
  }

  void SetUp() override {
    DeviceFixture::SetUp();
    quads_ = QuadIndices(kQuads);
    ASSERT_NE(quads_, nullptr);
    // A fixed seed, so both textures hold the same texels in every run.
    std::mt19937 random(5);
    std::vector<uint32_t> texels(32 * 32);
    // Alpha is forced to FF, so every texel is opaque; the second texture keeps random alpha.
    for (uint32_t& t : texels) t = random() | 0xFF000000u;
    opaque_ = MakeTexture(32, 32, texels);
    for (uint32_t& t : texels) t = random();
    translucent_ = MakeTexture(32, 32, texels);
    namespace sh = shasm;
    // A ps 2.0 shader: sample texture 0 at t0, multiply by the vertex colour v0, and write the
    // result to oC0.
    sh::Stream program;
    program({sh::Version(2, 0)}).DclT(0, 0x3).DclV(0).DclSampler(0);
    program({sh::Ins(sh::TEX, 3), sh::Dst(sh::R, 0), sh::Src(sh::T, 0), sh::Src(sh::S, 0)});
    program({sh::Ins(sh::MUL, 3), sh::Dst(sh::R, 0), sh::Src(sh::R, 0), sh::Src(sh::V, 0)});
    program({sh::Ins(sh::MOV, 2), sh::Dst(sh::OC, 0), sh::Src(sh::R, 0)}).End();
    ASSERT_EQ(device_->CreatePixelShader(program.t.data(), program.t.size(), &shader_), D3D_OK);
  }

  // Texture, shader and indices are unbound before the objects they point at are released.
  void TearDown() override {
    device_->SetTexture(0, nullptr);
    device_->SetPixelShader(nullptr);
    device_->SetIndices(nullptr);
    shader_->Release();
    translucent_->Release();
    opaque_->Release();
    quads_->Release();
    DeviceFixture::TearDown();
  }

  // `count` 32x32 sprites of `texture` in the renderer's indexed quads, at
  // whole pixels or not, white or tinted, upright or turned, spread over the
  // target and past its edges.
  void Sprites(int count, Texture9* texture, bool whole, bool tinted, uint32_t filter, bool turned = false) {
    // Seeded by `count`, so the same call lays out the same sprites on every thread count, and the
    // frames can be compared.
    std::mt19937 random(count);
    // Left and top start from −20, so sprites cross the top and left edges and, being 32 wide, the
    // right and bottom ones. The angle covers about a full turn.
    std::uniform_real_distribution<float> x(-20, kTargetWidth), y(-20, kTargetHeight), angle(0, 6.3f);
    std::vector<Vertex> vertices;
    for (int i = 0; i < count; ++i) {
      float left = x(random), top = y(random);
      if (whole) left = std::floor(left), top = std::floor(top);
      // Tinted sprites keep alpha at 0x40 or more.
      const uint32_t colour = tinted ? random() | 0x40000000u : 0xFFFFFFFFu;
      // c and s are the half-size of 16 turned by `turn`. With no turn, c = 16 and s = 0, giving
      // corners (mx−16, my−16), (mx+16, my−16), (mx+16, my+16) and (mx−16, my+16).
      const float turn = turned ? angle(random) : 0, c = 16 * std::cos(turn), s = 16 * std::sin(turn);
      const float mx = left + 16, my = top + 16;  // the middle; corners in order around it
      vertices.insert(vertices.end(),
                      {V(mx - c + s, my - s - c, colour, 0, 0), V(mx + c + s, my + s - c, colour, 1, 0),
                       V(mx + c - s, my + s + c, colour, 1, 1), V(mx - c - s, my - s + c, colour, 0, 1)});
    }
    device_->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    device_->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device_->SetTexture(0, texture);
    void* data;
    // Locks from offset 0 with size 0 and fills it with 4 × count vertices.
    buffer_->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    buffer_->Unlock();
    device_->SetIndices(quads_);
    // Each sprite takes 4 vertices and 2 triangles. quads_ was built for kQuads quads, so `count`
    // stays at or below 1000.
    ASSERT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4 * count, 0, 2 * count), D3D_OK);
  }

  // A quad over the whole target, bilinear and blended.
  void Cover() {
    // The corners differ in colour and alpha, so blending varies across the quad.
    const uint32_t corners[4] = {0xC0FF8040, 0x8040FF80, 0xFF8080FF, 0x60FFFFFF};
    device_->SetTexture(0, translucent_);
    ASSERT_EQ(Draw(D3DPT_TRIANGLELIST,
                   Rect(-3.5f, -2.5f, kTargetWidth + 2, kTargetHeight + 3, corners, 0, 0, 3, 2), 2),
              D3D_OK);
  }

  // "" when the frames are equal, else where they first differ.
  static std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return "sizes differ";
    // The first index where the frames differ, or a.size() when they match.
    const size_t at = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    if (at == a.size()) return "";
    char text[64];
    // The index is split into column and row. With a width of 320, index 645 gives (5, 2). The
    // second frame is labelled one thread, since callers pass the reference there.
    std::snprintf(text, sizeof text, "(%zu, %zu): %08X, one thread %08X", at % kTargetWidth,
                  at / kTargetWidth, a[at], b[at]);
    return text;
  }

  // The frame on `threads` threads; whether a call in it was split. Splits
  // that did not pay on a busy machine do not hold this frame's back.
  std::vector<uint32_t> FrameOn(int threads, const std::function<void()>& draw, bool* split) {
    // The thread count is set before pacing is reset and the split counter read, so both apply to
    // this thread count.
    SetRasterThreads(threads);
    ResetSplitPacing();
    // Whether a split happened is read from the rise in SplitDrawCalls across this one frame.
    const long long before = SplitDrawCalls();
    Frame(0xFF203040, draw);
    *split = SplitDrawCalls() > before;
    // The presented pixels, compared across thread counts.
    return presenter_.Frame();
  }

  IndexBuffer9* quads_ = nullptr;
  Texture9* opaque_ = nullptr;
  Texture9* translucent_ = nullptr;
  PixelShader9* shader_ = nullptr;
};

TEST_F(SplitFrames, LargeCallsAreSplitSmallOnesNotAndEveryFrameIsOneThreads) {
  // The thread count in use, restored once the cases are done.
  const int threads = RasterThreads();
  // A perspective projection for the triangles with a corner behind the
  // eye: w = z, x and y kept; the first triangle's last corner is behind.
  D3DMATRIX perspective{};
  // With row vectors, w′ = z·m[2][3] = z and z′ = 0.5z. So depth after the divide is 0.5 for each
  // corner in front of the eye, and the third corner (z = −0.5) gets a negative w.
  perspective.m[0][0] = perspective.m[1][1] = 1;
  perspective.m[2][2] = 0.5f;
  perspective.m[2][3] = 1;
  const struct {
    const char* what;
    bool split;
    std::function<void()> draw;
  } cases[] = {
      {"ten blended sprites", false, [&] { Sprites(10, translucent_, false, true, D3DTEXF_LINEAR); }},
      {"a thousand opaque sprites, copied row by row", false,
       [&] { Sprites(kQuads, opaque_, true, false, D3DTEXF_POINT); }},
      {"five hundred blended bilinear sprites", true,
       [&] { Sprites(500, translucent_, false, true, D3DTEXF_LINEAR); }},
      {"five hundred turned sprites", true,
       [&] { Sprites(500, translucent_, false, true, D3DTEXF_LINEAR, true); }},
      {"a blended bilinear quad over the target", true, [&] { Cover(); }},
      {"a pixel shader over the target", true,
       [&] {
         device_->SetPixelShader(shader_);
         Cover();
         device_->SetPixelShader(nullptr);
       }},
      {"a fan of blended triangles around the centre", true,
       [&] {
         // The centre vertex sits near the target's middle, with ten rim points at a radius of 400
         // by 300. Their angles run from 0 to 6.3, so the 9 triangles cover all round the centre
         // and reach past every edge.
         std::vector<Vertex> fan = {V(160, 120, 0xFFFFFFFF, 0.5f, 0.5f)};
         for (int i = 0; i <= 9; ++i) {
           const float angle = static_cast<float>(i) * 0.7f;
           fan.push_back(V(160 + 400 * std::cos(angle), 120 + 300 * std::sin(angle),
                           0x90000000u | (i * 0x1F3D5B), std::cos(angle), std::sin(angle)));
         }
         device_->SetTexture(0, translucent_);
         ASSERT_EQ(Draw(D3DPT_TRIANGLEFAN, fan, 9), D3D_OK);
       }},
      {"a zigzag strip down the target", true,
       [&] {
         std::vector<Vertex> strip;
         // Twelve vertices alternate between x = −10 and 330, stepping 24 rows from −15 to 249.
         // That spans the target and past both sides, and gives 10 strip triangles.
         for (int i = 0; i < 12; ++i)
           strip.push_back(
               V(i % 2 ? 330.0f : -10.0f, -15.0f + 24.0f * i, 0xA0FF0000u | (i * 0x151515), i % 2, 0.3f * i));
         device_->SetTexture(0, translucent_);
         ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, strip, 10), D3D_OK);
       }},
      {"triangles with a corner behind the eye", true,
       [&] {
         device_->SetTransform(D3DTS_PROJECTION, &perspective);
         device_->SetTexture(0, translucent_);
         ASSERT_EQ(Draw(D3DPT_TRIANGLELIST,
                        {{-0.4f, -0.3f, 1, 0xFFFF0000u, 0, 0},
                         {0.5f, -0.2f, 1, 0xFF00FF00u, 1, 0},
                         {0.1f, 0.4f, -0.5f, 0xFF0000FFu, 0, 1},
                         {-0.9f, 0.8f, 0.8f, 0xC0FFFFFFu, 0, 0},
                         {0.6f, 0.1f, 0.5f, 0xC0FF00FFu, 2, 1},
                         {0.2f, -0.7f, 2, 0xC000FFFFu, 1, 2}},
                        2),
                   D3D_OK);
         // The projection is restored so that later cases draw in screen space again.
         const D3DMATRIX projection = ScriptProjection(kTargetWidth, kTargetHeight);
         device_->SetTransform(D3DTS_PROJECTION, &projection);
       }},
  };
  for (const auto& c : cases) {
    // Starts true, so the check below shows FrameOn really cleared it.
    bool split = true;
    // The one-thread frame is the reference, and it must not split.
    const std::vector<uint32_t> reference = FrameOn(1, c.draw, &split);
    EXPECT_FALSE(split) << c.what;
    // The frame must not be a single colour; otherwise the draw drew nothing and equal frames
    // would prove nothing.
    EXPECT_TRUE(
        std::any_of(reference.begin(), reference.end(), [&](uint32_t p) { return p != reference.front(); }))
        << c.what << ": the frame shows nothing";
    for (int n : {2, 4}) {
      // On 2 and 4 threads the frame must match one thread's bit for bit, and split exactly as
      // expected.
      EXPECT_EQ(FirstDifference(FrameOn(n, c.draw, &split), reference), "")
          << c.what << " on " << n << " threads";
      EXPECT_EQ(split, c.split) << c.what << " on " << n << " threads";
    }
  }
  SetRasterThreads(threads);
}

}  // namespace
}  // namespace orv::d3d9::test
