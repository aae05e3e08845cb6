// The per-pixel path: texture sampling, the fixed-function stage 0 or the
// pixel shader, alpha test, depth test and blending, one pixel at a time.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelShaderProgram.h"
#include "Pipeline.h"
#include "PixelRules.h"

namespace orv::d3d9 {

namespace {

uint32_t Fetch(const SamplerView& s, int x, int y) {
  return s.texels[static_cast<size_t>(Wrap(y, s.height, s.addressV)) * s.width +
                  Wrap(x, s.width, s.addressU)] |
         s.alphaOr;
}

// Bilinear blend of two ARGB values with weight w (0..256) on b.
// Two channels at a time: each 16-bit slot holds at most 255 x 256 + 128.
uint32_t Lerp(uint32_t a, uint32_t b, int w) {
  constexpr uint32_t kPairs = 0x00FF00FFu, kHalf = 0x00800080u;
  const uint32_t v = static_cast<uint32_t>(w), u = 256u - v;
  const uint32_t low = (((a & kPairs) * u + (b & kPairs) * v + kHalf) >> 8) & kPairs;
  const uint32_t high = (((a >> 8) & kPairs) * u + ((b >> 8) & kPairs) * v + kHalf) & ~kPairs;
  return low | high;
}

}  // namespace

uint32_t SampleTexel(const SamplerView& s, float tu, float tv, bool linear) {
  if (!s.texels) return 0xFFFFFFFFu;
  tu = ClampCoordinate(tu);
  tv = ClampCoordinate(tv);
  if (!linear)
    return Fetch(s, static_cast<int>(std::floor(tu + 0.5f)), static_cast<int>(std::floor(tv + 0.5f)));
  const float fu = std::floor(tu), fv = std::floor(tv);
  const int wu = static_cast<int>(std::lrint((tu - fu) * 256.0f));
  const int wv = static_cast<int>(std::lrint((tv - fv) * 256.0f));
  const int x = static_cast<int>(fu), y = static_cast<int>(fv);
  const uint32_t top = Lerp(Fetch(s, x, y), Fetch(s, x + 1, y), wu);
  const uint32_t bottom = Lerp(Fetch(s, x, y + 1), Fetch(s, x + 1, y + 1), wu);
  return Lerp(top, bottom, wv);
}

namespace {

class DeviceSampler final : public ShaderSampler {
 public:
  explicit DeviceSampler(const PipelineState& state) : state_(state) {}
  // One level: the gradients only choose between the two filters.
  bool NeedsGradients(int stage) const override {
    if (stage < 0 || stage >= kSamplerCount) return false;
    const SamplerView& s = state_.samplers[stage];
    return s.texels && s.minFilter != s.magFilter;
  }
  void Sample(int stage, const float coord[4][kShaderLanes], const TextureLod& lod, uint32_t lanes,
              float out[4][kShaderLanes]) const override {
    const SamplerView* s = stage >= 0 && stage < kSamplerCount ? &state_.samplers[stage] : nullptr;
    if (!s || !s->texels) {
      for (int c = 0; c < 4; ++c)
        for (int l = 0; l < kShaderLanes; ++l)
          if (lanes >> l & 1) out[c][l] = 1.0f;  // no texture: opaque white
      return;
    }
    const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
    uint32_t linear = s->magFilter == D3DTEXF_LINEAR ? lanes : 0;  // lanes that filter bilinearly
    if (s->minFilter != s->magFilter) {
      // One level: the level the footprint gives only chooses between
      // magnification (level 0 or less) and minification.
      linear = 0;
      for (int l = 0; l < kShaderLanes; ++l) {
        if (!(lanes >> l & 1)) continue;
        bool minify;
        if (lod.explicitLevel) {
          minify = lod.level[l] + lod.bias[l] > 0.0f;
        } else {
          const float footprint = std::max(std::hypot(lod.ddx[0][l] * w, lod.ddx[1][l] * h),
                                           std::hypot(lod.ddy[0][l] * w, lod.ddy[1][l] * h));
          minify = footprint * std::exp2(lod.bias[l]) > 1.0f;
        }
        if ((minify ? s->minFilter : s->magFilter) == D3DTEXF_LINEAR) linear |= 1u << l;
      }
    }
    float tu[kShaderLanes], tv[kShaderLanes];
    for (int l = 0; l < kShaderLanes; ++l) {
      tu[l] = coord[0][l] * w - 0.5f;
      tv[l] = coord[1][l] * h - 0.5f;
    }
    // The vector kernel takes the lanes of each filter in turn.
    const uint32_t point = lanes & ~linear;
    if ((!linear || SampleLanesFast(*s, tu, tv, true, linear, out)) &&
        (!point || SampleLanesFast(*s, tu, tv, false, point, out)))
      return;
    for (int l = 0; l < kShaderLanes; ++l) {
      if (!(lanes >> l & 1)) continue;
      const uint32_t texel = SampleTexel(*s, tu[l], tv[l], linear >> l & 1);
      constexpr float kUnit = 1.0f / 255.0f;
      out[0][l] = static_cast<float>((texel >> 16) & 0xFF) * kUnit;
      out[1][l] = static_cast<float>((texel >> 8) & 0xFF) * kUnit;
      out[2][l] = static_cast<float>(texel & 0xFF) * kUnit;
      out[3][l] = static_cast<float>(texel >> 24) * kUnit;
    }
  }

 private:
  const PipelineState& state_;
};

uint32_t Argument(uint32_t arg, uint32_t diffuse, uint32_t texel) {
  return (arg & 0xF) == D3DTA_TEXTURE ? texel : diffuse;  // stage 0: current is the diffuse colour
}

uint32_t Operation(uint32_t op, uint32_t a, uint32_t b) {
  switch (op) {
    case D3DTOP_SELECTARG1:
      return a;
    case D3DTOP_SELECTARG2:
      return b;
    case D3DTOP_MODULATE:
      return Modulate(a, b);
    default:
      return b;  // disabled: the diffuse colour passes
  }
}

uint32_t FixedFunction(const PipelineState& state, uint32_t diffuse, uint32_t texel) {
  if (state.colorOp == D3DTOP_DISABLE) return diffuse;
  const uint32_t colour = Operation(state.colorOp, Argument(state.colorArg1, diffuse, texel),
                                    Argument(state.colorArg2, diffuse, texel));
  const uint32_t alpha = Operation(state.alphaOp, Argument(state.alphaArg1, diffuse, texel),
                                   Argument(state.alphaArg2, diffuse, texel));
  return (colour & 0x00FFFFFFu) | (alpha & 0xFF000000u);
}

uint32_t BlendFactor(uint32_t factor, uint32_t srcAlpha) {
  switch (factor) {
    case D3DBLEND_ZERO:
      return 0;
    case D3DBLEND_SRCALPHA:
      return srcAlpha;
    case D3DBLEND_INVSRCALPHA:
      return 255 - srcAlpha;
    default:
      return 255;
  }
}

// Alpha test, depth test and blending of one shaded pixel; depth in 0..1.
void FinishPixel(const PipelineState& state, int x, int y, uint32_t colour, float depthValue) {
  const size_t at = static_cast<size_t>(y) * state.width + x;
  if (state.alphaTest && !Compare(state.alphaFunc, colour >> 24, state.alphaRef)) return;
  if (state.depth && state.depthTest) {
    const float z = std::isnan(depthValue) ? 0.0f : std::clamp(depthValue, 0.0f, 1.0f);
    const uint32_t depth = static_cast<uint32_t>(std::lrint(z * 65535.0f));
    if (!Compare(state.depthFunc, depth, state.depth[at])) return;
    if (state.depthWrite) state.depth[at] = static_cast<uint16_t>(depth);
  }
  if (state.blend) {
    const uint32_t alpha = colour >> 24;
    colour = BlendColours(colour, BlendFactor(state.srcBlend, alpha), state.target[at],
                          BlendFactor(state.dstBlend, alpha));
  }
  state.target[at] = colour;
}

// Whether an opaque texel leaves stage 0 unchanged with this diffuse colour.
// Per channel stage 0 gives the texel, the diffuse colour, or a product of
// the two (or of one with itself); of these only the texel itself, or its
// product with a diffuse 255, keeps both 0 and 254. The alpha channel of an
// opaque texel is 255 and need keep only that.
bool StagePassesOpaqueTexels(const PipelineState& state, uint32_t diffuse) {
  for (uint32_t texel : {0xFF000000u, 0xFFFEFEFEu})
    if (FixedFunction(state, diffuse, texel) != texel) return false;
  return true;
}

ShaderQuadInputs ZeroInputs() {
  ShaderQuadInputs in;
  std::memset(in.color, 0, sizeof in.color);
  std::memset(in.texcoord, 0, sizeof in.texcoord);
  std::memset(in.position, 0, sizeof in.position);
  return in;
}

}  // namespace

void ShadeQuads(const PipelineState& state, const QuadBatch& batch) {
  // Texture coordinate sets 1..7 and the specular colour stay zero: the
  // device's vertices carry one set and no specular colour.
  thread_local ShaderQuadInputs in = ZeroInputs();
  float scaleU, scaleV;
  TexelScale(state, &scaleU, &scaleV);
  const int lanes = 4 * batch.count;
  // A quad's four lanes at a time, rounding as one lane at a time would.
  for (int l = 0; l < lanes; l += 4) {
    for (int c = 0; c < 4; ++c) {
      const __m128 v = _mm_loadu_ps(&batch.attr[kRed + c][l]);
      // ClampChannel: the operands in this order keep a NaN as std::min and std::max do.
      const __m128 clamped = _mm_min_ps(_mm_set1_ps(255.0f), _mm_max_ps(_mm_setzero_ps(), v));
      _mm_storeu_ps(&in.color[0][c][l], _mm_div_ps(clamped, _mm_set1_ps(255.0f)));
    }
    const __m128 half = _mm_set1_ps(0.5f);
    _mm_storeu_ps(&in.texcoord[0][0][l],
                  _mm_div_ps(_mm_add_ps(_mm_loadu_ps(&batch.attr[kTexU][l]), half), _mm_set1_ps(scaleU)));
    _mm_storeu_ps(&in.texcoord[0][1][l],
                  _mm_div_ps(_mm_add_ps(_mm_loadu_ps(&batch.attr[kTexV][l]), half), _mm_set1_ps(scaleV)));
    _mm_storeu_ps(&in.texcoord[0][3][l], _mm_set1_ps(1.0f));
    const float x = static_cast<float>(batch.x[l >> 2]), y = static_cast<float>(batch.y[l >> 2]);
    _mm_storeu_ps(&in.position[0][l], _mm_setr_ps(x, x + 1, x, x + 1));
    _mm_storeu_ps(&in.position[1][l], _mm_setr_ps(y, y, y + 1, y + 1));
  }
  in.frontFace = batch.frontFace;
  ShaderQuadResult result;
  state.shader->RunQuads(in, batch.count, batch.covered, state.constants, DeviceSampler(state), &result);

  // Without a depth test and with source-alpha blending or none, a quad's
  // pixels are finished together in the integer rules of FinishPixel (unless
  // tests switch the vector kernels off to compare with the per-pixel path).
  const bool together =
      FastSpansEnabled() && !(state.depth && state.depthTest) &&
      (!state.blend || (state.srcBlend == D3DBLEND_SRCALPHA && state.dstBlend == D3DBLEND_INVSRCALPHA));
  for (int l = 0; l < lanes; l += 4) {
    const uint32_t drawn = result.drawn >> l & 0xF;
    if (!drawn) continue;
    // Channels in 0..1 (the result is clamped), rounded to nearest as lrint.
    __m128i channel[4];
    for (int c = 0; c < 4; ++c)
      channel[c] = _mm_cvtps_epi32(_mm_mul_ps(_mm_loadu_ps(&result.color[c][l]), _mm_set1_ps(255.0f)));
    const __m128i colour =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(channel[3], 24), _mm_slli_epi32(channel[0], 16)),
                     _mm_or_si128(_mm_slli_epi32(channel[1], 8), channel[2]));
    alignas(16) uint32_t colours[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(colours), colour);
    const int x = batch.x[l >> 2], y = batch.y[l >> 2];
    if (!together) {
      for (int k = 0; k < 4; ++k)
        if (drawn >> k & 1)
          FinishPixel(state, x + (k & 1), y + (k >> 1), colours[k],
                      result.writesDepth ? result.depth[l + k] : batch.attr[kDepth][l + k]);
      continue;
    }
    uint32_t* at[4];
    alignas(16) uint32_t target[4] = {};
    uint32_t write = 0;
    for (int k = 0; k < 4; ++k) {
      if (!(drawn >> k & 1)) continue;
      if (state.alphaTest && !Compare(state.alphaFunc, colours[k] >> 24, state.alphaRef)) continue;
      write |= 1u << k;
      at[k] = state.target + static_cast<size_t>(y + (k >> 1)) * state.width + x + (k & 1);
      target[k] = *at[k];
    }
    if (!write) continue;
    if (state.blend) {
      const __m128i dst = _mm_load_si128(reinterpret_cast<const __m128i*>(target));
      const __m128i pairs = _mm_set1_epi32(0x00FF00FF);
      const __m128i alpha = _mm_srli_epi32(colour, 24);
      const __m128i a2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
      const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a2);
      const auto blendPairs = [&](__m128i s, __m128i d) {  // Div255(s * a + d * (255 - a)) per 16 bits
        const __m128i p = _mm_add_epi16(_mm_mullo_epi16(s, a2), _mm_mullo_epi16(d, inverse));
        const __m128i t = _mm_add_epi16(p, _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      };
      const __m128i rb = blendPairs(_mm_and_si128(colour, pairs), _mm_and_si128(dst, pairs));
      const __m128i ag = blendPairs(_mm_and_si128(_mm_srli_epi32(colour, 8), pairs),
                                    _mm_and_si128(_mm_srli_epi32(dst, 8), pairs));
      _mm_store_si128(reinterpret_cast<__m128i*>(colours), _mm_or_si128(rb, _mm_slli_epi32(ag, 8)));
    }
    for (int k = 0; k < 4; ++k)
      if (write >> k & 1) *at[k] = colours[k];
  }
}

void ShadePixel(const PipelineState& state, int x, int y, const float* attr, bool minify) {
  if (state.shader) {
    // A pixel on its own (lines and points): its quad neighbours repeat it.
    QuadBatch batch;
    batch.count = 1;
    batch.x[0] = x;
    batch.y[0] = y;
    batch.covered = 1;
    for (int i = 0; i < kAttributeCount; ++i)
      for (int l = 0; l < 4; ++l) batch.attr[i][l] = attr[i];
    ShadeQuads(state, batch);
    return;
  }
  const SamplerView& s = state.samplers[0];
  const bool linear = (minify ? s.minFilter : s.magFilter) == D3DTEXF_LINEAR;
  FinishPixel(state, x, y,
              FixedFunction(state, PackColour(attr), SampleTexel(s, attr[kTexU], attr[kTexV], linear)),
              attr[kDepth]);
}

bool CopiesOpaqueTexels(const PipelineState& state) {
  const SamplerView& t = state.samplers[0];
  if (state.shader || (state.depth && state.depthTest) || !t.texels || !t.opaque) return false;
  if (!StagePassesOpaqueTexels(state, 0xFFFFFFFFu)) return false;
  if (state.alphaTest && !Compare(state.alphaFunc, 255, state.alphaRef)) return false;
  return !state.blend || (BlendFactor(state.srcBlend, 255) == 255 && BlendFactor(state.dstBlend, 255) == 0);
}

}  // namespace orv::d3d9
