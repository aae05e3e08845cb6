// Two sprite scenes drawn by the software Direct3D 9 device (in the states
// the player's renderer sets: blending, alpha test, texture x diffuse) and by
// SDL2's software renderer (SDL_RenderGeometry) on a 640x480 target:
//  - blended: a full-screen bilinear quad, then 2,000 alpha-blended,
//    bilinear, tinted 32x32 sprites at fractional places;
//  - opaque: 2,000 opaque, point-sampled, untinted 32x32 sprites at whole
//    pixels (SDL's texture blending off: its fastest way to the same pixels).
// Before any time is taken each scene's first frame is compared pixel by
// pixel with SDL2's (see FramesAgree). Each prints the time of a frame of
// SDL2 and of our device, both on one thread, and holds ours to SDL2's speed.
//
// Then pixel-shader effects on the device, on one thread: a full-screen
// bilinear quad at 640x480 with no shader, with a 20-instruction ps_2_0
// effect, with a ps_3_0 effect of the same work, and with a ps_3_0 effect
// doing that work in a loop with a branch (what flow control costs). Their
// frames are first checked against a reference; the ps_2_0 and ps_3_0 effects
// are held to 60 frames a second, and the ps_3_0 one to the ps_2_0 one's time.
//
// Last, every one of these scenes, two with only 100 sprites and one of a
// draw call a sprite, on one thread, on two and on the machine's processors
// (ThreadsTable): more threads must never be slower than one.
//
// A missed target or a frame that differs from its reference makes the exit
// status non-zero.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchClock.h"
#include "BenchVerdict.h"
#include "device/Device9.h"
#include "device/Direct3D9.h"
#include "device/MatrixMath.h"
#include "device/Pipeline.h"
#include "device/Presenter.h"
#include "device/RowBands.h"
#include "device/tests/ShaderAssembler.h"

namespace {

using namespace orv::d3d9;

constexpr int kWidth = 640, kHeight = 480, kSprites = 2000, kSpriteSize = 32, kBackgroundSize = 128;
// Rounds alternate between the renderers, so that other load on the machine
// weighs on all of them alike.
constexpr int kRounds = 7;
constexpr double kRoundSeconds = 0.3;

struct Vertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

enum class Kind { kBlended, kOpaque };

struct Sprite {
  float x, y;
  uint32_t colour;
};

// Sprite positions drift with the frame so every frame samples anew; opaque
// sprites move by whole pixels and keep their texels' colours.
std::vector<Sprite> Scene(Kind kind, int frame, int count = kSprites) {
  std::vector<Sprite> sprites(count);
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  const bool opaque = kind == Kind::kOpaque;
  const float dx = opaque ? 1.0f : 0.37f, dy = opaque ? 1.0f : 0.21f;
  for (Sprite& s : sprites) {
    s.x = static_cast<float>(next() % (kWidth - kSpriteSize)) + dx * static_cast<float>(frame % 50);
    s.y = static_cast<float>(next() % (kHeight - kSpriteSize)) + dy * static_cast<float>(frame % 50);
    const uint32_t tint = 0xC0000000u | (next() & 0xFFFFFF) | 0x404040u;
    s.colour = opaque ? 0xFFFFFFFFu : tint;
  }
  return sprites;
}

// A soft round sprite (alpha falls off to the rim), an opaque one (every
// texel its own colour) and a checkered background.
std::vector<uint32_t> SpriteTexels(Kind kind) {
  std::vector<uint32_t> t(kSpriteSize * kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const float dx = x + 0.5f - kSpriteSize / 2.0f, dy = y + 0.5f - kSpriteSize / 2.0f;
      const float a = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / (kSpriteSize / 2.0f));
      t[y * kSpriteSize + x] = kind == Kind::kOpaque ? 0xFF000000u | static_cast<uint32_t>(x * 8) << 16 |
                                                           (y * 8) << 8 | (x ^ y) * 8
                                                     : (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
    }
  return t;
}

std::vector<uint32_t> BackgroundTexels() {
  std::vector<uint32_t> t(kBackgroundSize * kBackgroundSize);
  for (int y = 0; y < kBackgroundSize; ++y)
    for (int x = 0; x < kBackgroundSize; ++x)
      t[y * kBackgroundSize + x] = ((x / 16 + y / 16) % 2) ? 0xFF305080u : 0xFF80A0C0u;
  return t;
}

// Milliseconds per frame of one round, after a few frames to warm up: the
// processor time of this thread when `oneThread`, else the wall clock.
template <class DrawFrame>
double FrameMs(bool oneThread, DrawFrame draw) {
  for (int i = 0; i < 3; ++i) draw(i);
  const auto wall = [] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const double start = oneThread ? BENCH::ThreadMs() : wall();
  int frames = 0;
  double elapsed = 0;
  while (elapsed < kRoundSeconds * 1000) {
    draw(frames++);
    elapsed = (oneThread ? BENCH::ThreadMs() : wall()) - start;
  }
  return elapsed / frames;
}

Texture9* MakeTexture(Device9* device, int size, const std::vector<uint32_t>& texels) {
  Texture9* texture = nullptr;
  device->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
  D3DLOCKED_RECT locked;
  texture->LockRect(0, &locked, nullptr, 0);
  std::memcpy(locked.pBits, texels.data(), texels.size() * 4);
  texture->UnlockRect(0);
  return texture;
}

// A 640x480 device with the sprite pipeline's states, a vertex buffer of
// `quads` quads and the index buffer of the renderer's quads.
struct BenchDevice {
  MemoryPresenter presenter;
  Direct3D9* d3d = nullptr;
  Device9* device = nullptr;
  VertexBuffer9* vertices = nullptr;
  IndexBuffer9* indices = nullptr;

  BenchDevice() {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = kWidth;
    pp.BackBufferHeight = kHeight;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_COPY;
    pp.Windowed = true;
    d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &presenter, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                      &pp, &device);
    device->CreateVertexBuffer(4000 * sizeof(Vertex), D3DUSAGE_WRITEONLY, kVertexFvf, D3DPOOL_DEFAULT,
                               &vertices, nullptr);
    device->CreateIndexBuffer(12000, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices, nullptr);
    void* data;
    indices->Lock(0, 0, &data, 0);
    auto* index = static_cast<uint16_t*>(data);
    for (int q = 0; q < 1000; ++q) {
      const uint16_t n = static_cast<uint16_t>(4 * q);
      const uint16_t quad[6] = {n,
                                static_cast<uint16_t>(n + 1),
                                static_cast<uint16_t>(n + 2),
                                static_cast<uint16_t>(n + 2),
                                static_cast<uint16_t>(n + 3),
                                n};
      std::memcpy(index + 6 * q, quad, sizeof quad);
    }
    indices->Unlock();
    device->SetIndices(indices);
    device->SetFVF(kVertexFvf);
    device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_ALPHAREF, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    const D3DMATRIX projection =
        MatrixMultiply(MatrixMultiply(MatrixScaling(1, -1, 1), MatrixTranslation(-0.5f, kHeight + 0.5f, 0)),
                       MatrixOrthoOffCenterLH(0, kWidth, 0, kHeight, 0, 1));
    device->SetTransform(D3DTS_PROJECTION, &projection);
  }
  ~BenchDevice() {
    device->SetTexture(0, nullptr);
    device->SetPixelShader(nullptr);
    device->SetIndices(nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
    indices->Release();
    vertices->Release();
    device->Release();
    d3d->Release();
  }
};

void Quad(Vertex* v, float x, float y, float w, float h, uint32_t colour) {
  v[0] = {x, y, 0.5f, colour, 0, 0};
  v[1] = {x + w, y, 0.5f, colour, 1, 0};
  v[2] = {x + w, y + h, 0.5f, colour, 1, 1};
  v[3] = {x, y + h, 0.5f, colour, 0, 1};
}

// Our device drawing one sprite scene of `sprites` sprites, `perCall` to a
// draw call.
class OurScene {
 public:
  explicit OurScene(Kind kind, int sprites = kSprites, int perCall = 1000)
      : kind_(kind), sprites_(sprites), perCall_(perCall) {
    Device9* device = bench_.device;
    sprite_ = MakeTexture(device, kSpriteSize, SpriteTexels(kind));
    background_ = MakeTexture(device, kBackgroundSize, BackgroundTexels());
    const uint32_t filter = kind == Kind::kOpaque ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  }
  ~OurScene() {
    bench_.device->SetTexture(0, nullptr);
    sprite_->Release();
    background_->Release();
  }

  void Draw(int frame) {
    Device9* device = bench_.device;
    VertexBuffer9* vertices = bench_.vertices;
    const std::vector<Sprite> sprites = Scene(kind_, frame, sprites_);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    device->BeginScene();
    void* locked;
    if (kind_ == Kind::kBlended) {
      vertices->Lock(0, 0, &locked, 0);
      Quad(static_cast<Vertex*>(locked), 0, 0, kWidth, kHeight, 0xFFFFFFFF);
      vertices->Unlock();
      device->SetTexture(0, background_);
      device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
    }
    device->SetTexture(0, sprite_);
    for (int first = 0; first < sprites_; first += perCall_) {
      const int count = std::min(perCall_, sprites_ - first);
      vertices->Lock(0, 0, &locked, 0);
      for (int i = 0; i < count; ++i) {
        const Sprite& s = sprites[first + i];
        Quad(static_cast<Vertex*>(locked) + 4 * i, s.x, s.y, kSpriteSize, kSpriteSize, s.colour);
      }
      vertices->Unlock();
      device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4 * count, 0, 2 * count);
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  const std::vector<uint32_t>& Frame() const { return bench_.presenter.Frame(); }

 private:
  Kind kind_;
  int sprites_, perCall_;
  BenchDevice bench_;
  Texture9* sprite_ = nullptr;
  Texture9* background_ = nullptr;
};

// The effects: the same 20 instructions (two texture loads, eighteen
// arithmetic) as ps_2_0, as ps_3_0, and as ps_3_0 with part of the work in a
// loop and a branch every pixel takes.
std::vector<uint32_t> Effect(int kind) {
  using namespace shasm;
  const bool ps3 = kind > 0;
  const uint32_t coord = ps3 ? Src(V, 0) : Src(T, 0), colour = ps3 ? Src(V, 1) : Src(V, 0);
  Stream s;
  s({ps3 ? Version(3, 0) : Version(2, 0)});
  s.Def(2, 0.299f, 0.587f, 0.114f, 0).Def(3, 1, 1, 1, 0.5f).Def(4, 0.01f, 0.02f, 0, 0);
  if (ps3) {
    s({Ins(DCL, 2), 0x80000000u | 5u, Dst(V, 0, 0x3)});      // dcl_texcoord0 v0.xy
    s({Ins(DCL, 2), 0x80000000u | 10u, Dst(V, 1)});          // dcl_color0 v1
    s({Ins(48 /*defi*/, 5), Dst(CONSTINT, 0), 2, 0, 1, 0});  // two rounds
  } else {
    s.DclT(0, 0x3).DclV(0);
  }
  s.DclSampler(0);
  s({Ins(TEX, 3), Dst(R, 0), coord, Src(S, 0)});                             // 1
  s({Ins(MUL, 3), Dst(R, 0), Src(R, 0), colour});                            // 2
  s({Ins(ADD, 3), Dst(R, 1), coord, Src(C, 4)});                             // 3
  s({Ins(TEX, 3), Dst(R, 1), Src(R, 1), Src(S, 0)});                         // 4
  s({Ins(DP3, 3), Dst(R, 2), Src(R, 0), Src(C, 2)});                         // 5
  s({Ins(DP3, 3), Dst(R, 3), Src(R, 1), Src(C, 2)});                         // 6
  s({Ins(SUB, 3), Dst(R, 4), Src(R, 2), Src(R, 3)});                         // 7
  s({Ins(MAD, 4), Dst(R, 4), Src(R, 4), Src(C, 3, WWWW), Src(C, 3, WWWW)});  // 8
  auto body = [&] {                                                          // 2 x 5 instructions: 9 to 18
    for (int i = 0; i < (kind == 2 ? 1 : 2); ++i) {
      s({Ins(MUL, 3), Dst(R, 5), Src(R, 0), Src(R, 4, XXXX)});
      s({Ins(LRP, 4), Dst(R, 0), Src(C, 3, WWWW), Src(R, 5), Src(R, 0)});
      s({Ins(MAX, 3), Dst(R, 0), Src(R, 0), Src(C, 2, WWWW)});
      s({Ins(MIN, 3), Dst(R, 0), Src(R, 0), Src(C, 3)});
      s({Ins(ADD, 3), Dst(R, 4), Src(R, 4), Src(C, 4, XXXX, NEG)});
    }
  };
  if (kind == 2) {
    s({Ins(38 /*rep*/, 1), Src(CONSTINT, 0)});
    s({Ins(41 /*if_gt*/, 2, 1), Src(C, 3, XXXX), Src(C, 2, WWWW)});
    body();
    s({Ins(43 /*endif*/, 0), Ins(39 /*endrep*/, 0)});
  } else {
    body();
  }
  s({Ins(MUL, 3), Dst(R, 0, 0x8), Src(R, 0), Src(C, 3)});  // 19
  s({Ins(MOV, 2), Dst(OC, 0), Src(R, 0)}).End();           // 20
  return s.t;
}

// A full-screen bilinear quad at 640x480 drawn through Effect(kind), or
// with no shader for kind -1, on one thread.
class EffectScene {
 public:
  explicit EffectScene(int kind) {
    background_ = MakeTexture(bench_.device, kBackgroundSize, BackgroundTexels());
    if (kind >= 0) {
      const std::vector<uint32_t> tokens = Effect(kind);
      if (bench_.device->CreatePixelShader(tokens.data(), tokens.size(), &shader_) != D3D_OK)
        std::fprintf(stderr, "bench_render: effect %d refused\n", kind);
    }
  }
  ~EffectScene() {
    bench_.device->SetPixelShader(nullptr);
    bench_.device->SetTexture(0, nullptr);
    if (shader_) shader_->Release();
    background_->Release();
  }
  bool Ready(int kind) const { return kind < 0 || shader_; }

  void Draw() {
    Device9* device = bench_.device;
    device->SetPixelShader(shader_);
    device->SetTexture(0, background_);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    device->BeginScene();
    void* locked;
    bench_.vertices->Lock(0, 0, &locked, 0);
    Quad(static_cast<Vertex*>(locked), 0, 0, kWidth, kHeight, 0xFFFFFFFF);
    bench_.vertices->Unlock();
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  const std::vector<uint32_t>& Frame() const { return bench_.presenter.Frame(); }

 private:
  BenchDevice bench_;
  Texture9* background_ = nullptr;
  PixelShader9* shader_ = nullptr;
};

// Processor time of one frame of `scene` on one thread over `frames` frames.
double EffectFrameMs(EffectScene& scene, int frames) {
  const double start = BENCH::ThreadMs();
  for (int i = 0; i < frames; ++i) scene.Draw();
  return (BENCH::ThreadMs() - start) / frames;
}

// The frames the shader effects draw with the vector kernels must equal the
// reference: the ps_2_0 effect drawn without them, every texture load and
// every finished pixel by the per-pixel rules. The ps_3_0 effects must equal
// it too. It must not be one flat colour either, or the comparison would
// prove nothing.
bool EffectsMatchReference() {
  EnableFastSpans(false);
  std::vector<uint32_t> reference;
  {
    EffectScene scene(0);
    if (!scene.Ready(0)) return false;
    scene.Draw();
    reference = scene.Frame();
  }
  EnableFastSpans(true);
  const bool varied = std::any_of(reference.begin(), reference.end(),
                                  [&](uint32_t pixel) { return pixel != reference.front(); });
  if (reference.size() != size_t(kWidth) * kHeight || !varied) {
    std::fprintf(stderr, "bench_render: the reference frame is empty or flat\n");
    return false;
  }
  for (int kind = 0; kind <= 2; ++kind) {
    EffectScene scene(kind);
    if (!scene.Ready(kind)) return false;
    scene.Draw();
    const std::vector<uint32_t>& frame = scene.Frame();
    if (frame != reference) {
      size_t at = 0;
      while (at < frame.size() && frame[at] == reference[at]) ++at;
      std::fprintf(stderr, "bench_render: effect %d differs from the reference at pixel (%zu, %zu)\n", kind,
                   at % kWidth, at / kWidth);
      return false;
    }
  }
  return true;
}

// False when a target is missed or a frame differs from the reference.
bool ShaderEffects() {
  constexpr int kRuns = 5, kFrames = 20;
  constexpr double kQuadsPerFrame = kWidth / 2.0 * (kHeight / 2.0);
  if (!EffectsMatchReference()) {
    std::printf("bench_render: shader effects NOT measured: their frames differ from the reference\n");
    return false;
  }
  const int threads = RasterThreads();
  SetRasterThreads(1);
  const char* names[] = {"no shader", "ps_2_0, 20 instructions", "ps_3_0, the same",
                         "ps_3_0, loop and branch"};
  // The runs of the four take turns, so that other load on the machine
  // weighs on all of them alike.
  std::unique_ptr<EffectScene> scenes[4];
  for (int kind = -1; kind <= 2; ++kind) {
    scenes[kind + 1] = std::make_unique<EffectScene>(kind);
    for (int i = 0; i < 3; ++i) scenes[kind + 1]->Draw();  // warm up
  }
  std::vector<double> ms[4];
  for (int run = 0; run < kRuns; ++run)
    for (int i = 0; i < 4; ++i) ms[i].push_back(EffectFrameMs(*scenes[i], kFrames));
  BENCH::Spread spread[4];
  for (int i = 0; i < 4; ++i) spread[i] = BENCH::SpreadOf(ms[i]);
  SetRasterThreads(threads);
  std::printf(
      "bench_render: a full-screen bilinear quad at %dx%d through pixel-shader effects, one thread,\n"
      "  processor time per frame over %d runs of %d frames (frames equal the reference)\n",
      kWidth, kHeight, kRuns, kFrames);
  std::printf("  %-26s %27s %24s %20s\n", "", "ms per frame min/med/max", "ns per quad min/med/max",
              "fps at the median");
  for (int i = 0; i < 4; ++i) {
    const BENCH::Spread& s = spread[i];
    const double ns = 1e6 / kQuadsPerFrame;
    std::printf("  %-26s %8.2f %8.2f %8.2f %7.0f %7.0f %7.0f %20.1f\n", names[i], s.min, s.median, s.max,
                s.min * ns, s.median * ns, s.max * ns, 1000.0 / s.median);
  }
  BENCH::Verdicts verdicts("bench_render: shader effects, one thread, median ms per frame");
  verdicts.Shown("no shader", spread[0].median);
  verdicts.Limit("ps_2_0 effect at 60 fps", spread[1].median, 1000.0 / 60);
  verdicts.Limit("ps_3_0 effect at 60 fps", spread[2].median, 1000.0 / 60);
  // A ps_3_0 program without flow control runs as fast as its ps_2_0 twin.
  verdicts.Ratio("ps_3_0 beside ps_2_0", spread[2].median, "ps_2_0 effect", spread[1].median, 1.10);
  verdicts.Shown("ps_3_0 loop and branch", spread[3].median, "ps_2_0 effect", spread[1].median);
  verdicts.End();
  return spread[1].median <= 1000.0 / 60 && spread[2].median <= 1000.0 / 60 &&
         spread[2].median <= 1.10 * spread[1].median;
}

SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, int size, const std::vector<uint32_t>& texels,
                            Kind kind) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
  SDL_UpdateTexture(texture, nullptr, texels.data(), size * 4);
  SDL_SetTextureBlendMode(texture, kind == Kind::kOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, kind == Kind::kOpaque ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return texture;
}

// SDL2's software renderer drawing the same scene into a memory surface.
class SdlScene {
 public:
  explicit SdlScene(Kind kind) : kind_(kind), vertices_(4 * kSprites), indices_(6 * kSprites) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    if (!renderer_) {
      std::fprintf(stderr, "bench_render: SDL software renderer: %s\n", SDL_GetError());
      return;
    }
    sprite_ = MakeSdlTexture(renderer_, kSpriteSize, SpriteTexels(kind), kind);
    background_ = MakeSdlTexture(renderer_, kBackgroundSize, BackgroundTexels(), kind);
    for (int q = 0; q < kSprites; ++q) {
      const int n = 4 * q;
      const int quad[6] = {n, n + 1, n + 2, n + 2, n + 3, n};
      std::memcpy(&indices_[6 * q], quad, sizeof quad);
    }
  }
  ~SdlScene() {
    if (sprite_) SDL_DestroyTexture(sprite_);
    if (background_) SDL_DestroyTexture(background_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
  }
  bool Ready() const { return renderer_ && sprite_ && background_; }

  void Draw(int frame) {
    const std::vector<Sprite> sprites = Scene(kind_, frame);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (kind_ == Kind::kBlended) {
      SDL_Vertex back[4];
      Quad(back, 0, 0, kWidth, kHeight, 0xFFFFFFFF);
      SDL_RenderGeometry(renderer_, background_, back, 4, indices_.data(), 6);
    }
    for (int i = 0; i < kSprites; ++i)
      Quad(&vertices_[4 * i], sprites[i].x, sprites[i].y, kSpriteSize, kSpriteSize, sprites[i].colour);
    SDL_RenderGeometry(renderer_, sprite_, vertices_.data(), 4 * kSprites, indices_.data(), 6 * kSprites);
    SDL_RenderPresent(renderer_);
  }
  // The target's pixels, ARGB, rows from the top.
  std::vector<uint32_t> Frame() const {
    std::vector<uint32_t> frame(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&frame[size_t(y) * kWidth],
                  static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch, kWidth * 4);
    return frame;
  }

 private:
  static void Quad(SDL_Vertex* v, float x, float y, float w, float h, uint32_t colour) {
    const SDL_Color c = {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24)};
    v[0] = {{x, y}, c, {0, 0}};
    v[1] = {{x + w, y}, c, {1, 0}};
    v[2] = {{x + w, y + h}, c, {1, 1}};
    v[3] = {{x, y + h}, c, {0, 1}};
  }

  Kind kind_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* sprite_ = nullptr;
  SDL_Texture* background_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// The frames of our device and of SDL2 for the same scene, pixel by pixel
// (RGB; the targets' alpha means nothing). The opaque scene copies texels
// on both sides: every pixel must be equal. In the blended scene the two
// renderers' arithmetic differs: SDL2 divides blends and tints by 256 where
// we divide by 255 and round, and filters the stretched background its own
// way, a step or two a layer, so a channel may differ by kBlendedSteps
// under a dozen sprites blended over one another. Its outer two rows and
// columns are left out: there the background's bilinear filter reaches past
// the texture's edge, which our device wraps (the default address mode) and
// SDL2 clamps.
constexpr int kBlendedSteps = 12, kBlendedBorder = 2;

bool FramesAgree(Kind kind, const std::vector<uint32_t>& ours, const std::vector<uint32_t>& sdl) {
  const bool opaque = kind == Kind::kOpaque;
  const int steps = opaque ? 0 : kBlendedSteps, border = opaque ? 0 : kBlendedBorder;
  if (ours.size() != sdl.size() || ours.size() != size_t(kWidth) * kHeight) return false;
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = border; y < kHeight - border; ++y)
    for (int x = border; x < kWidth - border; ++x) {
      const size_t i = size_t(y) * kWidth + x;
      for (int shift = 0; shift < 24; shift += 8) {
        const int difference = std::abs(int(ours[i] >> shift & 0xFF) - int(sdl[i] >> shift & 0xFF));
        if (difference > worst) worst = difference, worstX = x, worstY = y;
      }
    }
  const bool varied = std::any_of(sdl.begin(), sdl.end(), [&](uint32_t p) { return p != sdl.front(); });
  std::printf(
      "  frame compared with SDL2's (leaving out the outer %d rows and columns): channels differ "
      "by %d at most, %d allowed\n",
      border, worst, steps);
  if (worst > steps) {
    const size_t at = size_t(worstY) * kWidth + worstX;
    std::fprintf(stderr, "bench_render: pixel (%d, %d) differs: ours %08X, SDL2 %08X\n", worstX, worstY,
                 ours[at], sdl[at]);
  }
  return varied && worst <= steps;
}

// One sprite scene: its frames checked against SDL2's, then timed; false
// when a target is missed or the frames differ.
bool SpriteScene(Kind kind) {
  const bool opaque = kind == Kind::kOpaque;
  std::printf(opaque ? "bench_render: %d opaque point-sampled %dx%d sprites at whole pixels at %dx%d\n"
                     : "bench_render: %d blended bilinear %dx%d sprites + a full-screen quad at %dx%d\n",
              kSprites, kSpriteSize, kSpriteSize, kWidth, kHeight);
  const int threads = RasterThreads();
  OurScene ours(kind);
  SdlScene sdl(kind);
  if (!sdl.Ready()) return false;
  SetRasterThreads(1);
  ours.Draw(0);
  sdl.Draw(0);
  if (!FramesAgree(kind, ours.Frame(), sdl.Frame())) {
    std::printf("  NOT measured: our frame differs from SDL2's\n\n");
    SetRasterThreads(threads);
    return false;
  }
  std::vector<double> single, peer;
  for (int round = 0; round < kRounds; ++round) {
    single.push_back(FrameMs(true, [&](int frame) { ours.Draw(frame); }));
    peer.push_back(FrameMs(true, [&](int frame) { sdl.Draw(frame); }));
  }
  SetRasterThreads(threads);
  const BENCH::Spread one = BENCH::SpreadOf(single), theirs = BENCH::SpreadOf(peer);
  std::printf("  ms per frame over %d rounds   %8s %8s %8s %10s\n", kRounds, "min", "median", "max", "fps");
  const auto row = [](const char* what, const BENCH::Spread& s) {
    std::printf("  %-28s %8.3f %8.3f %8.3f %10.1f\n", what, s.min, s.median, s.max, 1000.0 / s.median);
  };
  row("SDL2 software, one thread", theirs);
  row("our device, one thread", one);
  BENCH::Verdicts verdicts(opaque ? "bench_render: opaque sprites, median ms per frame"
                                  : "bench_render: blended sprites, median ms per frame");
  verdicts.Ratio("our device, one thread", one.median, "SDL2 software", theirs.median, 1.0);
  verdicts.End();
  return one.median <= theirs.median;
}

// A frame the threads table draws and reads back.
struct ThreadedRow {
  std::string name;
  std::function<void(int frame)> draw;
  std::function<const std::vector<uint32_t>&()> frame;
};

// The frames every thread count draws must equal one thread's, pixel for
// pixel, and show something.
bool ThreadedFramesEqual(const ThreadedRow& row, const std::vector<int>& counts) {
  SetRasterThreads(1);
  row.draw(0);
  const std::vector<uint32_t> reference = row.frame();
  if (std::all_of(reference.begin(), reference.end(), [&](uint32_t p) { return p == reference.front(); })) {
    std::fprintf(stderr, "bench_render: %s: the frame is flat\n", row.name.c_str());
    return false;
  }
  for (int threads : counts) {
    SetRasterThreads(threads);
    row.draw(0);
    const std::vector<uint32_t>& frame = row.frame();
    if (frame == reference) continue;
    size_t at = 0;
    while (at < frame.size() && at < reference.size() && frame[at] == reference[at]) ++at;
    std::fprintf(stderr, "bench_render: %s: %d threads differ from one at pixel (%zu, %zu)\n",
                 row.name.c_str(), threads, at % kWidth, at / kWidth);
    return false;
  }
  return true;
}

// Wall-clock milliseconds per frame of `row` on each of `counts` threads over
// one round of at least `seconds` and ten frames a count: the counts take
// turns frame by frame, so that other load on the machine weighs on all of
// them alike, and each follows each of the others as often. The slowest
// tenth of each count's frames is left out: on a busy machine those are the
// frames in which another program had the processor, a few milliseconds that
// would fall on one count or another by chance.
std::vector<double> InterleavedFrameMs(const ThreadedRow& row, const std::vector<int>& counts,
                                       double seconds) {
  const auto wall = [] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  std::vector<std::vector<double>> frames(counts.size());
  for (int frame = 0; frame < 3 * static_cast<int>(counts.size()); ++frame) {  // warm up
    SetRasterThreads(counts[frame % counts.size()]);
    row.draw(frame);
  }
  const double start = wall();
  const int n = static_cast<int>(counts.size());
  for (int frame = 0; wall() - start < seconds * 1000 || frame < 10 * n; ++frame) {
    const size_t c = (frame + frame / n) % n;
    SetRasterThreads(counts[c]);
    const double before = wall();
    row.draw(frame);
    frames[c].push_back(wall() - before);
  }
  std::vector<double> ms(counts.size());
  for (size_t c = 0; c < counts.size(); ++c) {
    std::sort(frames[c].begin(), frames[c].end());
    const size_t kept = std::max<size_t>(1, frames[c].size() - frames[c].size() / 10);
    for (size_t f = 0; f < kept; ++f) ms[c] += frames[c][f];
    ms[c] /= static_cast<double>(kept);
  }
  return ms;
}

// Every scene above, two small ones and one of a draw call a sprite, drawn
// on one thread, on two and on the machine's processors (at most as many as
// the device uses): each frame first checked equal to one thread's, then the
// wall-clock time of a frame over rounds in which the thread counts take
// turns. More threads are held to one thread's time, give or take 5%.
bool ThreadsTable() {
  constexpr double kMost = 1.05, kThreadRoundSeconds = 0.3;
  const int threads = RasterThreads();
  const int machine = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, kMaxRasterThreads);
  std::vector<int> counts = {1, 2};
  if (machine > 2) counts.push_back(machine);
  std::vector<std::unique_ptr<OurScene>> sprites;
  std::vector<std::unique_ptr<EffectScene>> effects;
  std::vector<ThreadedRow> rows;
  const auto spriteRow = [&](const char* name, Kind kind, int count, int perCall = 1000) {
    OurScene* scene = sprites.emplace_back(std::make_unique<OurScene>(kind, count, perCall)).get();
    rows.push_back({name, [scene](int frame) { scene->Draw(frame); },
                    [scene]() -> const std::vector<uint32_t>& { return scene->Frame(); }});
  };
  spriteRow("blended sprites, 2000 + back", Kind::kBlended, kSprites);
  spriteRow("opaque sprites, 2000", Kind::kOpaque, kSprites);
  spriteRow("blended sprites, 100 + back", Kind::kBlended, 100);
  spriteRow("opaque sprites, 100", Kind::kOpaque, 100);
  spriteRow("opaque sprites, a call each", Kind::kOpaque, kSprites, 1);
  const char* effectNames[] = {"full-screen quad, no shader", "full-screen ps_2_0 effect",
                               "full-screen ps_3_0 effect", "full-screen ps_3_0, a loop"};
  for (int kind = -1; kind <= 2; ++kind) {
    EffectScene* scene = effects.emplace_back(std::make_unique<EffectScene>(kind)).get();
    if (!scene->Ready(kind)) return false;
    rows.push_back({effectNames[kind + 1], [scene](int) { scene->Draw(); },
                    [scene]() -> const std::vector<uint32_t>& { return scene->Frame(); }});
  }
  std::printf(
      "bench_render: the device on 1, 2 and %d threads (this process may run on %d processors),\n"
      "  wall ms per frame over %d rounds, thread counts taking turns frame by frame, the\n"
      "  slowest tenth left out; min / median / max (frames equal one thread's)\n",
      counts.back(), DefaultRasterThreads(), kRounds);
  bool equal = true;
  std::vector<std::vector<BENCH::Spread>> spreads(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!ThreadedFramesEqual(rows[r], counts)) {
      std::printf("  %-32s NOT measured: frames differ\n", rows[r].name.c_str());
      equal = false;
      continue;
    }
    std::vector<std::vector<double>> ms(counts.size());
    for (int round = 0; round < kRounds; ++round) {
      const std::vector<double> each = InterleavedFrameMs(rows[r], counts, kThreadRoundSeconds);
      for (size_t c = 0; c < counts.size(); ++c) ms[c].push_back(each[c]);
    }
    std::printf("  %-32s", rows[r].name.c_str());
    for (size_t c = 0; c < counts.size(); ++c) {
      spreads[r].push_back(BENCH::SpreadOf(ms[c]));
      std::printf("  %d: %6.3f %6.3f %6.3f", counts[c], spreads[r][c].min, spreads[r][c].median,
                  spreads[r][c].max);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  SetRasterThreads(threads);
  BENCH::Verdicts verdicts("bench_render: more threads beside one, median wall ms per frame");
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 1; c < spreads[r].size(); ++c)
      verdicts.Ratio(rows[r].name + ", " + std::to_string(counts[c]) + " thr", spreads[r][c].median,
                     "one thread", spreads[r][0].median, kMost);
  verdicts.End();
  return equal && verdicts.AllMet();
}

}  // namespace

// `bench_render effects` measures the shader effects only, `bench_render
// opaque` the opaque sprites only, `bench_render threads` the table of
// thread counts only. Exits non-zero when a target is missed or a frame
// differs from its reference.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  bool met = true;
  if (only.empty()) met &= SpriteScene(Kind::kBlended);
  if (only.empty() || only == "opaque") met &= SpriteScene(Kind::kOpaque);
  if (only.empty() || only == "effects") met &= ShaderEffects();
  if (only.empty() || only == "threads") met &= ThreadsTable();
  if (!met) std::printf("bench_render: a target was MISSED\n");
  return met ? 0 : 1;
}
