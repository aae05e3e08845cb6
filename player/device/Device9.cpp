#include "Device9.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "MatrixMath.h"
#include "Pipeline.h"
#include "PixelShaderProgram.h"
#include "Presenter.h"
#include "RowBands.h"
#include "TestSeams.h"

namespace orv::d3d9 {

// Everything a reset brings back to its default.
struct DeviceState {
  explicit DeviceState(bool depthEnabled) {
    states.depthTest = depthEnabled;
    world = view = projection = MatrixIdentity();
  }

  struct Sampler {
    uint32_t addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;
    uint32_t magFilter = D3DTEXF_POINT, minFilter = D3DTEXF_POINT, mipFilter = D3DTEXF_NONE;
  };

  FixedStates states;
  Sampler samplers[kSamplerCount];
  D3DMATRIX world, view, projection;
  uint32_t fvf = 0;
  Ref<VertexBuffer9> stream;
  uint32_t streamOffset = 0, streamStride = 0;
  Ref<IndexBuffer9> indices;
  Ref<Texture9> textures[kSamplerCount];
  Ref<PixelShader9> shader;
  float constants[Device9::kPixelShaderConstants][4] = {};
  int32_t intConstants[Device9::kPixelShaderIntConstants][4] = {};
  int32_t boolConstants[Device9::kPixelShaderBoolConstants] = {};
  BumpEnvironment bump[kTextureStageCount];  // all zero, the defaults
  std::vector<ClipVertex> transformed;       // scratch space of the draw calls
  std::vector<uint32_t> order;
  std::vector<float> rowWork;  // PlanDraw's scratch
};

namespace {

bool ValidBlend(uint32_t v) {
  return v == D3DBLEND_ZERO || v == D3DBLEND_ONE || v == D3DBLEND_SRCALPHA || v == D3DBLEND_INVSRCALPHA;
}
bool ValidCompare(uint32_t v) { return v >= D3DCMP_NEVER && v <= D3DCMP_ALWAYS; }
bool ValidArgument(uint32_t v) { return v <= D3DTA_TEXTURE; }

uint32_t VerticesFor(D3DPRIMITIVETYPE type, uint32_t primitives) {
  switch (type) {
    case D3DPT_POINTLIST:
      return primitives;
    case D3DPT_LINELIST:
      return primitives * 2;
    case D3DPT_LINESTRIP:
      return primitives + 1;
    case D3DPT_TRIANGLELIST:
      return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return primitives + 2;
  }
  return 0;
}

// Four pixels a store (SSE2 is in every x86-64 processor).
void FillPixels(uint32_t* pixels, int count, uint32_t colour) {
  const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
  int i = 0;
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), four);
  for (; i < count; ++i) pixels[i] = colour;
}

// Estimated nanoseconds a triangle takes on one thread, low rather than
// high (from bench_render): its set-up, each of its rows, and each pixel.
struct Rates {
  float triangle, row, pixel;
};

// Opaque texels copied a row at a time.
constexpr Rates kCopiedRates = {60, 4, 0.1f};

// A pixel shader's set-up and pixels, or the fixed stages' with their
// texture point sampled or filtered and their blending.
Rates RatesOf(const PipelineState& p) {
  if (p.shader) return {150, 15, 12};
  const SamplerView& t = p.samplers[0];
  const float texel = !t.texels ? 0.2f : t.magFilter == D3DTEXF_LINEAR ? 3.5f : 1.2f;
  return {150, 15, texel + (p.blend ? 0.8f : 0.0f)};
}

// Triangles, spread over a call, that turn away at a glance the calls far
// too small to split, that tell whether the others are worth splitting,
// and that then tell how the work lies over the rows.
constexpr uint32_t kGlancedTriangles = 4, kDecidingTriangles = 16, kPlanningTriangles = 512;
constexpr size_t kBoxedVertices = 8;

// The box some corners span on the target in pixels, as the rasteriser
// projects them, clamped to a little beyond the target; the whole target
// when one cannot be projected (behind the eye, not a number, or too far out
// to matter). Empty (x1 < x0 or y1 < y0) when they all lie beyond one side.
struct Box {
  float x0, y0, x1, y1;
};

Box BoxOf(const PipelineState& p, const ClipVertex* const corners[3]) {
  const float width = static_cast<float>(p.width), height = static_cast<float>(p.height);
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (int k = 0; k < 3; ++k) {
    const ClipVertex& v = *corners[k];
    const float x = (v.w == 1 ? v.x : v.x / v.w) * 0.5f * width + 0.5f * width;
    const float y = 0.5f * height - (v.w == 1 ? v.y : v.y / v.w) * 0.5f * height;
    if (!(v.w > 0) || !(std::fabs(x) < 1e9f) || !(std::fabs(y) < 1e9f)) return {0, 0, width, height};
    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  }
  return {std::max(box.x0, -2.0f), std::max(box.y0, -2.0f), std::min(box.x1, width + 2),
          std::min(box.y1, height + 2)};
}

// The rows a box may reach: those whose centres it spans, and one more each
// side for the rounding of the rasteriser's own projection (truncating the
// clamped ends reaches a row further than floor and ceil). None (top >
// bottom) for an empty box.
struct Rows {
  int top, bottom;
};

Rows RowsOf(const PipelineState& p, const Box& box) {
  if (box.x1 < box.x0 || box.y1 < box.y0) return {1, 0};
  return {std::max(static_cast<int>(box.y0) - 2, 0), std::min(static_cast<int>(box.y1) + 2, p.height - 1)};
}

// Corner k of triangle i of a draw call.
struct Corners {
  D3DPRIMITIVETYPE type;
  const uint32_t* order;  // the vertex of each index
  uint32_t low;           // the vertex transformed first
  const ClipVertex* transformed;

  const ClipVertex* operator()(uint32_t i, uint32_t k) const {
    const uint32_t n = type == D3DPT_TRIANGLELIST            ? 3 * i + k
                       : type == D3DPT_TRIANGLEFAN && k == 0 ? 0
                                                             : i + k;
    return &transformed[order[n] - low];
  }
};

// A draw call's estimated work, and what each band beyond the first adds
// (BandsFor): its pass over the triangles, and the set-up again of those
// that reach into it from the band before, as many as reach across a row.
struct Estimate {
  double workNs = 0, bandNs = 0;
};

// The estimate from `samples` triangles spread evenly over the call's
// `primitives`, each standing for primitives / samples of them; with `rows`
// (height + 1 entries, zero), their work spread over the rows they reach, as
// steps: row y's work is the sum of rows[0..y]. Without `copies`, triangles
// whose rows could be copied count as drawn by the stages, which costs more.
Estimate SampledWork(const PipelineState& p, const Corners& corner, uint32_t primitives, uint32_t samples,
                     bool copies, float* rows) {
  const Rates drawn = RatesOf(p);
  // Rows of opaque texels may be copied where the texture is point sampled
  // and the triangle white and unscaled (CopiesTexels).
  const bool mayCopy = copies && !p.shader && p.copiesOpaqueTexels &&
                       (p.samplers[0].magFilter == D3DTEXF_POINT || p.samplers[0].minFilter == D3DTEXF_POINT);
  const float each = static_cast<float>(primitives) / static_cast<float>(samples);
  const float perRow = 1 / static_cast<float>(p.height);
  Estimate estimate;
  estimate.bandNs = kBandNs + primitives * kBandPassNs;
  for (uint32_t k = 0; k < samples; ++k) {
    const uint32_t i = samples == primitives ? k : static_cast<uint32_t>(uint64_t{k} * primitives / samples);
    const ClipVertex* v[3] = {corner(i, 0), corner(i, 1), corner(i, 2)};
    const Box box = BoxOf(p, v);
    const Rows reach = RowsOf(p, box);
    if (reach.top > reach.bottom) continue;
    bool copied = mayCopy;
    for (int c = 0; c < 3 && copied; ++c)
      for (int a = kRed; a <= kAlpha; ++a) copied &= v[c]->attr[a] == 255;
    for (int a = kTexU; a <= kTexV && copied; ++a) {
      const float t0 = std::min({v[0]->attr[a], v[1]->attr[a], v[2]->attr[a]});
      const float t1 = std::max({v[0]->attr[a], v[1]->attr[a], v[2]->attr[a]});
      copied = std::fabs((t1 - t0) - (a == kTexU ? box.x1 - box.x0 : box.y1 - box.y0)) < 0.5f;
    }
    const float spanned = static_cast<float>(reach.bottom - reach.top + 1);
    const float pixels = 0.5f * (box.x1 - box.x0) * (box.y1 - box.y0);
    const Rates& rates = copied ? kCopiedRates : drawn;
    const float work = each * (rates.triangle + spanned * rates.row + pixels * rates.pixel);
    estimate.workNs += work;
    estimate.bandNs += each * rates.triangle * spanned * perRow;
    if (!rows) continue;
    rows[reach.top] += work / spanned;
    rows[reach.bottom + 1] -= work / spanned;
  }
  return estimate;
}

// The bands of a triangle draw call (RowBands.h) over `vertices`
// transformed vertices: one unless a few of its triangles tell it is worth
// splitting; then more of them tell how its work lies over the rows.
// `rowWork` is scratch.
BandPlan PlanDraw(const PipelineState& p, const Corners& corner, uint32_t primitives, size_t vertices,
                  int threads, std::vector<float>* rowWork) {
  // A call of a few vertices without perspective (a sprite or two) is
  // bounded by their box: every triangle filling half of it at the stages'
  // rates. A box that is not a number bounds nothing.
  if (vertices <= kBoxedVertices) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool flat = true;
    for (size_t k = 0; k < vertices; ++k) {
      const ClipVertex& v = corner.transformed[k];
      flat &= v.w == 1;
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    const float across = (x1 - x0) * 0.5f * static_cast<float>(p.width);
    const float down = (y1 - y0) * 0.5f * static_cast<float>(p.height) + 3;
    const Rates rates = RatesOf(p);
    const float most = static_cast<float>(primitives) *
                       (rates.triangle + down * rates.row + 0.5f * across * down * rates.pixel);
    if (flat && most < kSplitMinimumNs && !SplitsEveryDrawCall()) return BandPlan{};
  }
  // Most calls are far too small to split: a glance at a few triangles,
  // counting no rows as copied, turns them away at little cost even where
  // it misses the larger triangles of the call.
  const Estimate glance =
      SampledWork(p, corner, primitives, std::min(primitives, kGlancedTriangles), false, nullptr);
  if (BandsFor(4 * glance.workNs, glance.bandNs, threads) == 1) return BandPlan{};
  const Estimate estimate =
      SampledWork(p, corner, primitives, std::min(primitives, kDecidingTriangles), true, nullptr);
  const int bands = BandsFor(estimate.workNs, estimate.bandNs, threads);
  if (bands == 1) return BandPlan{};
  rowWork->assign(static_cast<size_t>(p.height) + 1, 0.0f);
  float* work = rowWork->data();
  SampledWork(p, corner, primitives, std::min(primitives, kPlanningTriangles), true, work);
  double sum = 0;
  for (int y = 0; y < p.height; ++y) work[y] = static_cast<float>(std::max(sum += work[y], 0.0));
  return PlanBands(work, p.height, bands);
}

constexpr uint32_t kMaxBufferBytes = 256u << 20;
constexpr uint32_t kMaxPrimitives = 1u << 24;

template <class T>
HRESULT Hand(T* created, T** out) {
  *out = created;
  return D3D_OK;
}

}  // namespace

Device9::Device9(const D3DPRESENT_PARAMETERS& parameters)
    : tracker_(std::make_shared<PoolTracker>()),
      state_(std::make_unique<DeviceState>(parameters.EnableAutoDepthStencil)) {
  const LossSchedule loss = ParseLossSchedule(std::getenv("ORV_SIM_DEVICE_LOST"));
  lostFrame_ = loss.lostFrame;
  resetFrame_ = loss.resetFrame;
  if (const char* dir = std::getenv("ORV_FRAME_DUMP")) dumpDir_ = dir;
}

Device9::~Device9() = default;

bool Device9::MakeSurfaces(const D3DPRESENT_PARAMETERS& p) {
  const bool formatOk = p.BackBufferFormat == D3DFMT_UNKNOWN || p.BackBufferFormat == D3DFMT_X8R8G8B8 ||
                        p.BackBufferFormat == D3DFMT_A8R8G8B8;
  if (!p.Windowed || !formatOk || p.BackBufferWidth < 1 || p.BackBufferHeight < 1 ||
      p.BackBufferWidth > kMaxTextureSize || p.BackBufferHeight > kMaxTextureSize || p.BackBufferCount > 1 ||
      p.MultiSampleType != D3DMULTISAMPLE_NONE ||
      (p.EnableAutoDepthStencil && p.AutoDepthStencilFormat != D3DFMT_D16))
    return false;
  const D3DFORMAT format = p.BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : p.BackBufferFormat;
  Surface9* back = new Surface9(p.BackBufferWidth, p.BackBufferHeight, format);
  backBuffer_.Set(back);
  back->Release();
  if (p.EnableAutoDepthStencil) {
    Surface9* depth = new Surface9(p.BackBufferWidth, p.BackBufferHeight, D3DFMT_D16);
    depthSurface_.Set(depth);
    depth->Release();
  } else {
    depthSurface_.Set(nullptr);
  }
  window_ = p.hDeviceWindow;
  return true;
}

HRESULT Device9::TestCooperativeLevel() {
  if (status_ == D3DERR_DEVICELOST) {
    if (resetFrame_ && frame_ >= resetFrame_) {
      status_ = D3DERR_DEVICENOTRESET;
    } else {
      ++frame_;  // this poll skips a frame
    }
  }
  return status_;
}

HRESULT Device9::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (!parameters) return D3DERR_INVALIDCALL;
  if (status_ == D3DERR_DEVICELOST) return D3DERR_DEVICELOST;
  const bool surfacesHeld =
      backBuffer_.get()->References() > 1 || (depthSurface_.get() && depthSurface_.get()->References() > 1);
  if (tracker_->defaultPoolObjects > 0 || surfacesHeld) {
    status_ = D3DERR_DEVICENOTRESET;
    return D3DERR_INVALIDCALL;
  }
  if (!parameters->hDeviceWindow) parameters->hDeviceWindow = window_;
  if (!MakeSurfaces(*parameters)) {
    status_ = D3DERR_DEVICENOTRESET;
    return D3DERR_INVALIDCALL;
  }
  state_ = std::make_unique<DeviceState>(parameters->EnableAutoDepthStencil);
  inScene_ = false;
  status_ = D3D_OK;
  return D3D_OK;
}

HRESULT Device9::BeginScene() {
  if (Lost()) return D3D_OK;
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT Device9::EndScene() {
  if (Lost()) return D3D_OK;
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

HRESULT Device9::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z,
                       uint32_t) {
  if ((count > 0 && !rects) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ||
      ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depthSurface_.get()) || (flags & D3DCLEAR_STENCIL))
    return D3DERR_INVALIDCALL;
  if (Lost()) return D3D_OK;
  Surface9& back = *backBuffer_.get();
  const int width = static_cast<int>(back.Width()), height = static_cast<int>(back.Height());
  const D3DRECT whole = {0, 0, width, height};
  const uint16_t depth = static_cast<uint16_t>(std::lrint(std::clamp(z, 0.0f, 1.0f) * 65535.0f));
  for (uint32_t i = 0; i < std::max<uint32_t>(count, 1); ++i) {
    const D3DRECT r = count ? rects[i] : whole;
    const int x1 = std::max(r.x1, 0), y1 = std::max(r.y1, 0);
    const int x2 = std::min(r.x2, width), y2 = std::min(r.y2, height);
    for (int y = y1; y < y2; ++y) {
      const size_t row = static_cast<size_t>(y) * width;
      if (flags & D3DCLEAR_TARGET && x2 > x1) FillPixels(back.Pixels() + row + x1, x2 - x1, color);
      if (flags & D3DCLEAR_ZBUFFER)
        std::fill(depthSurface_.get()->Depths() + row + x1, depthSurface_.get()->Depths() + row + x2, depth);
    }
  }
  return D3D_OK;
}

HRESULT Device9::Present(const void* sourceRect, const void* destRect, Presenter* overrideWindow,
                         const void* dirtyRegion) {
  if (sourceRect || destRect || overrideWindow || dirtyRegion) return D3DERR_INVALIDCALL;
  if (Lost()) return D3DERR_DEVICELOST;
  if (inScene_) return D3DERR_INVALIDCALL;
  if (lostFrame_ && !lossDone_ && frame_ >= lostFrame_) {
    lossDone_ = true;
    status_ = D3DERR_DEVICELOST;
    ++frame_;
    return D3DERR_DEVICELOST;
  }
  const Surface9& back = *backBuffer_.get();
  const int width = static_cast<int>(back.Width()), height = static_cast<int>(back.Height());
  if (window_) window_->Show(back.Pixels(), width, height, width);
  if (!dumpDir_.empty()) WriteFramePng(FrameDumpPath(dumpDir_, frame_), back.Pixels(), width, height, width);
  ++frame_;
  return D3D_OK;
}

HRESULT Device9::GetRenderTarget(uint32_t index, Surface9** surface) {
  if (!surface || index != 0) return D3DERR_INVALIDCALL;
  backBuffer_.get()->AddRef();
  return Hand(backBuffer_.get(), surface);
}

HRESULT Device9::GetDepthStencilSurface(Surface9** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (!depthSurface_.get()) return D3DERR_NOTFOUND;
  depthSurface_.get()->AddRef();
  return Hand(depthSurface_.get(), surface);
}

HRESULT Device9::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t fvf, D3DPOOL pool,
                                    VertexBuffer9** buffer, void*) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if ((fvf != 0 && fvf != kVertexFvf) || length < kVertexStride ||
      (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_MANAGED))
    return D3DERR_INVALIDCALL;
  if (length > kMaxBufferBytes) return E_OUTOFMEMORY;
  return Hand(new VertexBuffer9(tracker_, length, fvf, pool), buffer);
}

HRESULT Device9::CreateIndexBuffer(uint32_t length, uint32_t, D3DFORMAT format, D3DPOOL pool,
                                   IndexBuffer9** buffer, void*) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (format != D3DFMT_INDEX16 || length < 2 || (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_MANAGED))
    return D3DERR_INVALIDCALL;
  if (length > kMaxBufferBytes) return E_OUTOFMEMORY;
  return Hand(new IndexBuffer9(tracker_, length, pool), buffer);
}

HRESULT Device9::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t, D3DFORMAT format,
                               D3DPOOL pool, Texture9** texture, void*) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize || levels != 1 ||
      (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) ||
      (pool != D3DPOOL_DEFAULT && pool != D3DPOOL_MANAGED))
    return D3DERR_INVALIDCALL;
  try {
    return Hand(new Texture9(tracker_, width, height, format, pool), texture);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT Device9::CreatePixelShader(const uint32_t* tokens, size_t tokenCount, PixelShader9** shader) {
  if (!shader) return D3DERR_INVALIDCALL;
  *shader = nullptr;
  if (!tokens || tokenCount == 0) return D3DERR_INVALIDCALL;
  std::unique_ptr<PixelShaderProgram> program = PixelShaderProgram::Create(tokens, tokenCount, nullptr);
  if (!program || program->ConstantCount() > kPixelShaderConstants) return D3DERR_INVALIDCALL;
  return Hand(new PixelShader9(std::move(program)), shader);
}

HRESULT Device9::SetFVF(uint32_t fvf) {
  if (fvf != kVertexFvf) return D3DERR_INVALIDCALL;
  state_->fvf = fvf;
  return D3D_OK;
}

HRESULT Device9::SetStreamSource(uint32_t stream, VertexBuffer9* buffer, uint32_t offset, uint32_t stride) {
  if (stream != 0) return D3DERR_INVALIDCALL;
  state_->stream.Set(buffer);
  state_->streamOffset = offset;
  state_->streamStride = stride;
  return D3D_OK;
}

HRESULT Device9::SetIndices(IndexBuffer9* buffer) {
  state_->indices.Set(buffer);
  return D3D_OK;
}

HRESULT Device9::SetVertexShader(std::nullptr_t) { return D3D_OK; }

HRESULT Device9::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) {
  FixedStates& s = state_->states;
  switch (state) {
    case D3DRS_ZENABLE:
      s.depthTest = value != 0;
      return D3D_OK;
    case D3DRS_ZWRITEENABLE:
      s.depthWrite = value != 0;
      return D3D_OK;
    case D3DRS_ALPHATESTENABLE:
      s.alphaTest = value != 0;
      return D3D_OK;
    case D3DRS_ALPHABLENDENABLE:
      s.blend = value != 0;
      return D3D_OK;
    case D3DRS_LIGHTING:
      s.lighting = value != 0;
      return D3D_OK;
    case D3DRS_ALPHAREF:
      s.alphaRef = value & 0xFF;
      return D3D_OK;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
      if (!ValidBlend(value)) return D3DERR_INVALIDCALL;
      (state == D3DRS_SRCBLEND ? s.srcBlend : s.dstBlend) = value;
      return D3D_OK;
    case D3DRS_CULLMODE:
      if (value < D3DCULL_NONE || value > D3DCULL_CCW) return D3DERR_INVALIDCALL;
      s.cullMode = value;
      return D3D_OK;
    case D3DRS_ZFUNC:
    case D3DRS_ALPHAFUNC:
      if (!ValidCompare(value)) return D3DERR_INVALIDCALL;
      (state == D3DRS_ZFUNC ? s.depthFunc : s.alphaFunc) = value;
      return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device9::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const {
  if (!value) return D3DERR_INVALIDCALL;
  const FixedStates& s = state_->states;
  switch (state) {
    case D3DRS_ZENABLE:
      *value = s.depthTest;
      return D3D_OK;
    case D3DRS_ZWRITEENABLE:
      *value = s.depthWrite;
      return D3D_OK;
    case D3DRS_ALPHATESTENABLE:
      *value = s.alphaTest;
      return D3D_OK;
    case D3DRS_ALPHABLENDENABLE:
      *value = s.blend;
      return D3D_OK;
    case D3DRS_LIGHTING:
      *value = s.lighting;
      return D3D_OK;
    case D3DRS_ALPHAREF:
      *value = s.alphaRef;
      return D3D_OK;
    case D3DRS_SRCBLEND:
      *value = s.srcBlend;
      return D3D_OK;
    case D3DRS_DESTBLEND:
      *value = s.dstBlend;
      return D3D_OK;
    case D3DRS_CULLMODE:
      *value = s.cullMode;
      return D3D_OK;
    case D3DRS_ZFUNC:
      *value = s.depthFunc;
      return D3D_OK;
    case D3DRS_ALPHAFUNC:
      *value = s.alphaFunc;
      return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device9::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value) {
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  BumpEnvironment& bump = state_->bump[stage];
  float number;
  std::memcpy(&number, &value, sizeof number);
  switch (type) {
    case D3DTSS_BUMPENVMAT00:
    case D3DTSS_BUMPENVMAT01:
    case D3DTSS_BUMPENVMAT10:
    case D3DTSS_BUMPENVMAT11:
      bump.matrix[type - D3DTSS_BUMPENVMAT00] = number;
      return D3D_OK;
    case D3DTSS_BUMPENVLSCALE:
      bump.luminanceScale = number;
      return D3D_OK;
    case D3DTSS_BUMPENVLOFFSET:
      bump.luminanceOffset = number;
      return D3D_OK;
    default:
      break;
  }
  if (stage != 0) return D3DERR_INVALIDCALL;
  FixedStates& s = state_->states;
  switch (type) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP:
      if (value < D3DTOP_DISABLE || value > D3DTOP_MODULATE) return D3DERR_INVALIDCALL;
      (type == D3DTSS_COLOROP ? s.colorOp : s.alphaOp) = value;
      return D3D_OK;
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
      if (!ValidArgument(value)) return D3DERR_INVALIDCALL;
      (type == D3DTSS_COLORARG1   ? s.colorArg1
       : type == D3DTSS_COLORARG2 ? s.colorArg2
       : type == D3DTSS_ALPHAARG1 ? s.alphaArg1
                                  : s.alphaArg2) = value;
      return D3D_OK;
    default:
      break;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device9::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) {
  if (sampler >= kSamplerCount) return D3DERR_INVALIDCALL;
  DeviceState::Sampler& s = state_->samplers[sampler];
  switch (type) {
    case D3DSAMP_ADDRESSU:
    case D3DSAMP_ADDRESSV:
      if (value < D3DTADDRESS_WRAP || value > D3DTADDRESS_CLAMP) return D3DERR_INVALIDCALL;
      (type == D3DSAMP_ADDRESSU ? s.addressU : s.addressV) = value;
      return D3D_OK;
    case D3DSAMP_MAGFILTER:
    case D3DSAMP_MINFILTER:
    case D3DSAMP_MIPFILTER:
      if (value > D3DTEXF_LINEAR) return D3DERR_INVALIDCALL;
      (type == D3DSAMP_MAGFILTER   ? s.magFilter
       : type == D3DSAMP_MINFILTER ? s.minFilter
                                   : s.mipFilter) = value;
      return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device9::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (type) {
    case D3DTS_WORLD:
      state_->world = *matrix;
      return D3D_OK;
    case D3DTS_VIEW:
      state_->view = *matrix;
      return D3D_OK;
    case D3DTS_PROJECTION:
      state_->projection = *matrix;
      return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device9::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) const {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (type) {
    case D3DTS_WORLD:
      *matrix = state_->world;
      return D3D_OK;
    case D3DTS_VIEW:
      *matrix = state_->view;
      return D3D_OK;
    case D3DTS_PROJECTION:
      *matrix = state_->projection;
      return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device9::SetTexture(uint32_t stage, Texture9* texture) {
  if (stage >= kSamplerCount) return D3DERR_INVALIDCALL;
  state_->textures[stage].Set(texture);
  return D3D_OK;
}

HRESULT Device9::SetPixelShader(PixelShader9* shader) {
  state_->shader.Set(shader);
  return D3D_OK;
}

HRESULT Device9::SetPixelShaderConstantF(uint32_t startRegister, const float* data, uint32_t vector4fCount) {
  if (!data || startRegister > kPixelShaderConstants || vector4fCount > kPixelShaderConstants - startRegister)
    return D3DERR_INVALIDCALL;
  std::memcpy(state_->constants[startRegister], data, sizeof(float) * 4 * vector4fCount);
  return D3D_OK;
}

HRESULT Device9::GetPixelShaderConstantF(uint32_t startRegister, float* data, uint32_t vector4fCount) const {
  if (!data || startRegister > kPixelShaderConstants || vector4fCount > kPixelShaderConstants - startRegister)
    return D3DERR_INVALIDCALL;
  std::memcpy(data, state_->constants[startRegister], sizeof(float) * 4 * vector4fCount);
  return D3D_OK;
}

HRESULT Device9::SetPixelShaderConstantI(uint32_t startRegister, const int32_t* data,
                                         uint32_t vector4iCount) {
  if (!data || startRegister > kPixelShaderIntConstants ||
      vector4iCount > kPixelShaderIntConstants - startRegister)
    return D3DERR_INVALIDCALL;
  std::memcpy(state_->intConstants[startRegister], data, sizeof(int32_t) * 4 * vector4iCount);
  return D3D_OK;
}

HRESULT Device9::GetPixelShaderConstantI(uint32_t startRegister, int32_t* data,
                                         uint32_t vector4iCount) const {
  if (!data || startRegister > kPixelShaderIntConstants ||
      vector4iCount > kPixelShaderIntConstants - startRegister)
    return D3DERR_INVALIDCALL;
  std::memcpy(data, state_->intConstants[startRegister], sizeof(int32_t) * 4 * vector4iCount);
  return D3D_OK;
}

HRESULT Device9::SetPixelShaderConstantB(uint32_t startRegister, const int32_t* data, uint32_t boolCount) {
  if (!data || startRegister > kPixelShaderBoolConstants ||
      boolCount > kPixelShaderBoolConstants - startRegister)
    return D3DERR_INVALIDCALL;
  for (uint32_t i = 0; i < boolCount; ++i) state_->boolConstants[startRegister + i] = data[i] != 0;
  return D3D_OK;
}

HRESULT Device9::GetPixelShaderConstantB(uint32_t startRegister, int32_t* data, uint32_t boolCount) const {
  if (!data || startRegister > kPixelShaderBoolConstants ||
      boolCount > kPixelShaderBoolConstants - startRegister)
    return D3DERR_INVALIDCALL;
  std::memcpy(data, state_->boolConstants + startRegister, sizeof(int32_t) * boolCount);
  return D3D_OK;
}

HRESULT Device9::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount) {
  return Draw(type, primitiveCount, nullptr, 0, 0, startVertex);
}

HRESULT Device9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                      uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
  (void)minVertexIndex;
  (void)numVertices;
  if (!state_->indices.get()) return D3DERR_INVALIDCALL;
  return Draw(type, primitiveCount, state_->indices.get(), startIndex, baseVertexIndex, 0);
}

HRESULT Device9::Draw(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const IndexBuffer9* indices,
                      uint32_t startIndex, int32_t baseVertex, uint32_t startVertex) {
  if (Lost()) return D3D_OK;
  DeviceState& s = *state_;
  const VertexBuffer9* stream = s.stream.get();
  const uint32_t needed = VerticesFor(type, primitiveCount);
  if (!inScene_ || needed == 0 || primitiveCount > kMaxPrimitives || !stream || stream->Locked() ||
      s.fvf != kVertexFvf || s.streamStride != kVertexStride || s.streamOffset > stream->Size())
    return D3DERR_INVALIDCALL;
  const uint32_t available = (stream->Size() - s.streamOffset) / kVertexStride;

  // The vertex range the call reads, checked before anything is drawn.
  if (indices
          ? indices->Locked() || startIndex > indices->Size() / 2 || needed > indices->Size() / 2 - startIndex
          : startVertex > available || needed > available - startVertex)
    return D3DERR_INVALIDCALL;
  std::vector<uint32_t>& order = s.order;
  order.resize(needed);
  uint32_t low = UINT32_MAX, high = 0;
  if (indices) {
    for (uint32_t i = 0; i < needed; ++i) {
      uint16_t index;
      std::memcpy(&index, indices->Bytes() + 2 * (static_cast<size_t>(startIndex) + i), 2);
      const int64_t vertex = int64_t{index} + baseVertex;
      if (vertex < 0 || vertex >= available) return D3DERR_INVALIDCALL;
      order[i] = static_cast<uint32_t>(vertex);
      low = std::min(low, order[i]);
      high = std::max(high, order[i]);
    }
  } else {
    for (uint32_t i = 0; i < needed; ++i) order[i] = startVertex + i;
    low = startVertex;
    high = startVertex + needed - 1;
  }
  if (recorder_) {
    recorder_->push_back({type, indices != nullptr, indices ? startIndex : startVertex,
                          static_cast<uint32_t>(indices ? baseVertex : 0), high - low + 1, primitiveCount,
                          s.textures[0].get(), s.shader.get()});
  }

  PipelineState p;
  Surface9& back = *backBuffer_.get();
  p.target = back.Pixels();
  p.width = static_cast<int>(back.Width());
  p.height = static_cast<int>(back.Height());
  p.depth = depthSurface_.get() ? depthSurface_.get()->Depths() : nullptr;
  static_cast<FixedStates&>(p) = s.states;
  for (int i = 0; i < kSamplerCount; ++i) {
    SamplerView& view = p.samplers[i];
    const DeviceState::Sampler& sampler = s.samplers[i];
    if (const Texture9* t = s.textures[i].get()) {
      view.texels = t->Texels();
      view.width = static_cast<int>(t->Width());
      view.height = static_cast<int>(t->Height());
      view.alphaOr = t->Format() == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
      view.opaque = t->Opaque();
    }
    view.addressU = sampler.addressU;
    view.addressV = sampler.addressV;
    view.magFilter = sampler.magFilter;
    view.minFilter = sampler.minFilter;
  }
  if (s.shader.get()) {
    p.shader = &s.shader.get()->Program();
    p.constants = {s.constants, s.intConstants, s.boolConstants, s.bump};
  }
  p.copiesOpaqueTexels = FastSpansEnabled() && CopiesOpaqueTexels(p);
  p.transform = MatrixMultiply(MatrixMultiply(s.world, s.view), s.projection);

  s.transformed.resize(high - low + 1);
  const uint8_t* bytes = stream->Bytes() + s.streamOffset;
  TransformVertices(p, bytes + static_cast<size_t>(low) * kVertexStride, high - low + 1,
                    s.transformed.data());
  auto vertex = [&](uint32_t i) -> const ClipVertex& { return s.transformed[order[i] - low]; };

  // A band passes over the triangles that cannot reach its rows. Quads as
  // the renderer indexes them (n, n+1, n+2, n+2, n+3, n) go together, drawn
  // as one rectangle where they make one: which triangles pair never depends
  // on the band.
  auto drawAll = [&](const PipelineState& p) {
    const bool band = p.rowBegin > 0 || p.rowEnd < p.height;
    // A corner in front of the eye lands above row rowBegin - 2 when its y
    // passes w * above, below row rowEnd + 1 when it falls short of
    // w * below: a triangle with every corner above, or every corner below,
    // cannot reach the band even after the rasteriser's rounding.
    const float height = static_cast<float>(p.height);
    const float above = 1 - 2 * static_cast<float>(p.rowBegin - 2) / height;
    const float below = 1 - 2 * (static_cast<float>(std::min(p.rowEnd, p.height)) + 1) / height;
    // Bit 0: the corner lies above the band, bit 1: below it; worked out
    // without branches, which would guess wrong for half the sprites.
    const auto side = [&](const ClipVertex& v) {
      const unsigned ahead = v.w > 0;
      return (ahead & unsigned{v.y > v.w * above}) | (ahead & unsigned{v.y < v.w * below}) << 1;
    };
    for (uint32_t i = 0; i < primitiveCount; ++i) {
      switch (type) {
        case D3DPT_POINTLIST:
          DrawPoint(p, vertex(i));
          break;
        case D3DPT_LINELIST:
          DrawLine(p, vertex(2 * i), vertex(2 * i + 1), true);
          break;
        case D3DPT_LINESTRIP:
          DrawLine(p, vertex(i), vertex(i + 1), i + 1 == primitiveCount);
          break;
        case D3DPT_TRIANGLELIST: {
          const ClipVertex &a = vertex(3 * i), &b = vertex(3 * i + 1), &c = vertex(3 * i + 2);
          if (i + 1 < primitiveCount && order[3 * i + 2] == order[3 * i + 3] &&
              order[3 * i] == order[3 * i + 5]) {
            const ClipVertex& d = vertex(3 * i + 4);
            ++i;
            if (band && (side(a) & side(b) & side(c) & side(d))) break;
            const ClipVertex corners[4] = {a, b, c, d};
            if (!DrawRectangle(p, corners)) {
              DrawTriangle(p, a, b, c);
              DrawTriangle(p, c, d, a);
            }
            break;
          }
          if (!band || !(side(a) & side(b) & side(c))) DrawTriangle(p, a, b, c);
          break;
        }
        case D3DPT_TRIANGLESTRIP: {
          const ClipVertex &a = vertex(i), &b = vertex(i + 1), &c = vertex(i + 2);
          if (band && (side(a) & side(b) & side(c))) break;
          // Odd triangles swap their first two vertices to keep the winding.
          if (i % 2)
            DrawTriangle(p, b, a, c);
          else
            DrawTriangle(p, a, b, c);
          break;
        }
        case D3DPT_TRIANGLEFAN: {
          const ClipVertex &a = vertex(0), &b = vertex(i + 1), &c = vertex(i + 2);
          if (!band || !(side(a) & side(b) & side(c))) DrawTriangle(p, a, b, c);
          break;
        }
      }
    }
  };
  // Lines and points stay on one thread. Pixel shaders run concurrently
  // too: running a program is a const call.
  const int threads = RasterThreads();
  const BandPlan plan = threads > 1 && type >= D3DPT_TRIANGLELIST
                            ? PlanDraw(p, Corners{type, order.data(), low, s.transformed.data()},
                                       primitiveCount, s.transformed.size(), threads, &s.rowWork)
                            : BandPlan{};
  if (plan.bands == 1 || !SplitPaysLately()) {
    drawAll(p);
    return D3D_OK;
  }
  CountSplitDrawCall();
  RunBands(plan.bands, threads, [&](int band) {
    PipelineState local = p;
    local.rowBegin = plan.rows[band];
    local.rowEnd = plan.rows[band + 1];
    drawAll(local);
  });
  return D3D_OK;
}

}  // namespace orv::d3d9
