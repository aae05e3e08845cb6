// The vector span kernel: eight pixels at a time with AVX2, for the states
// sprites use (stage 0 = texture x diffuse, point or bilinear sampling with
// WRAP or CLAMP, alpha test "greater" or "greater or equal", source-alpha
// blending or none, no depth test, no pixel shader). It follows the integer
// rules of PixelRules.h step by step, so its pixels equal the per-pixel path's.
// The same texel rules, eight lanes at a time, sample textures for pixel
// shaders (SampleLanesFast).
#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "Pipeline.h"
#include "PixelRules.h"

namespace orv::d3d9 {

namespace {

#define ORV_AVX2 __attribute__((target("avx2")))

struct Addressing {
  __m256i size, sizeMinusOne;
  __m256 inverse;
  bool clamp;
  bool powerOfTwo;  // wrapping is then a mask
};

ORV_AVX2 inline Addressing AddressingOf(int size, uint32_t mode) {
  return {_mm256_set1_epi32(size), _mm256_set1_epi32(size - 1),
          _mm256_set1_ps(1.0f / static_cast<float>(size)), mode == D3DTADDRESS_CLAMP,
          (size & (size - 1)) == 0};
}

ORV_AVX2 inline __m256i Address(__m256i i, const Addressing& a) {
  if (a.clamp) return _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), a.sizeMinusOne);
  if (a.powerOfTwo) return _mm256_and_si256(i, a.sizeMinusOne);
  const __m256 q = _mm256_floor_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(i), a.inverse));
  __m256i r = _mm256_sub_epi32(i, _mm256_mullo_epi32(_mm256_cvttps_epi32(q), a.size));
  r = _mm256_add_epi32(r, _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), r), a.size));
  r = _mm256_sub_epi32(r, _mm256_andnot_si256(_mm256_cmpgt_epi32(a.size, r), a.size));
  return r;
}

// The scalar form of Address for one texel index.
inline int AddressOne(int i, int size, uint32_t mode) {
  return mode == D3DTADDRESS_CLAMP ? std::clamp(i, 0, size - 1) : ((i % size) + size) % size;
}

ORV_AVX2 inline __m256 ClampCoordinates(__m256 t) {
  return _mm256_max_ps(_mm256_min_ps(t, _mm256_set1_ps(kCoordinateLimit)), _mm256_set1_ps(-kCoordinateLimit));
}

ORV_AVX2 inline __m256i LowBytes(__m256i v) { return _mm256_and_si256(v, _mm256_set1_epi32(0x00FF00FF)); }
ORV_AVX2 inline __m256i HighBytes(__m256i v) { return LowBytes(_mm256_srli_epi32(v, 8)); }
ORV_AVX2 inline __m256i Pair(__m256i v) { return _mm256_or_si256(v, _mm256_slli_epi32(v, 16)); }

// (a * (256 - w) + b * w + 128) >> 8 on 16-bit lanes; w replicated per pair.
ORV_AVX2 inline __m256i Lerp16(__m256i a, __m256i b, __m256i w) {
  const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, inverse), _mm256_mullo_epi16(b, w));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

ORV_AVX2 inline __m256i Div255(__m256i p) {
  const __m256i t = _mm256_add_epi16(p, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Bilinear filtering of the ARGB texels a b / c d into byte pairs rb, ag.
ORV_AVX2 inline void Bilinear(__m256i a, __m256i b, __m256i c, __m256i d, __m256i wu, __m256i wv, __m256i* rb,
                              __m256i* ag) {
  *rb = Lerp16(Lerp16(LowBytes(a), LowBytes(b), wu), Lerp16(LowBytes(c), LowBytes(d), wu), wv);
  *ag = Lerp16(Lerp16(HighBytes(a), HighBytes(b), wu), Lerp16(HighBytes(c), HighBytes(d), wu), wv);
}

ORV_AVX2 inline __m256i Channel8(__m256 v) {
  return _mm256_cvtps_epi32(_mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(255.0f)));
}

// The texels at index and index + 1 for eight indices, as two 4-lane 64-bit
// gathers (textures keep one texel of padding past their end).
ORV_AVX2 inline void Pairs(const int* texels, __m256i index, __m256i* first, __m256i* second) {
  const auto* base = reinterpret_cast<const long long*>(texels);
  const __m256 low = _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm256_castsi256_si128(index), 4));
  const __m256 high =
      _mm256_castsi256_ps(_mm256_i32gather_epi64(base, _mm256_extracti128_si256(index, 1), 4));
  // low = a0 b0 a1 b1 | a2 b2 a3 b3, high = a4 b4 a5 b5 | a6 b6 a7 b7
  const __m256i as = _mm256_castps_si256(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m256i bs = _mm256_castps_si256(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
  *first = _mm256_permute4x64_epi64(as, _MM_SHUFFLE(3, 1, 2, 0));
  *second = _mm256_permute4x64_epi64(bs, _MM_SHUFFLE(3, 1, 2, 0));
}

// The four texels around each lane's (iu, iv): a and b on row iv, c and d
// on the row below, each column and row addressed by the texture's mode.
ORV_AVX2 inline void Neighbours(const int* texels, __m256i iu, __m256i iv, const Addressing& au,
                                const Addressing& av, __m256i pitch, __m256i* a, __m256i* b, __m256i* c,
                                __m256i* d) {
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i u0 = Address(iu, au), u1 = Address(_mm256_add_epi32(iu, one), au);
  const __m256i r0 = _mm256_mullo_epi32(Address(iv, av), pitch);
  const __m256i r1 = _mm256_mullo_epi32(Address(_mm256_add_epi32(iv, one), av), pitch);
  // Horizontal neighbours are adjacent in memory except across the
  // texture's edge: fetch them as pairs, and singly at the edge.
  Pairs(texels, _mm256_add_epi32(r0, u0), a, b);
  Pairs(texels, _mm256_add_epi32(r1, u0), c, d);
  const __m256i adjacent = _mm256_cmpeq_epi32(u1, _mm256_add_epi32(u0, one));
  if (_mm256_movemask_ps(_mm256_castsi256_ps(adjacent)) != 0xFF) {
    *b = _mm256_i32gather_epi32(texels, _mm256_add_epi32(r0, u1), 4);
    *d = _mm256_i32gather_epi32(texels, _mm256_add_epi32(r1, u1), 4);
  }
}

// The nearest texel of each lane at (tu, tv), as red-blue and alpha-green
// byte pairs.
ORV_AVX2 inline void Nearest(const int* texels, __m256 tu, __m256 tv, const Addressing& au,
                             const Addressing& av, __m256i pitch, __m256i alphaOr, __m256i* rb, __m256i* ag) {
  const __m256 half = _mm256_set1_ps(0.5f);
  const __m256i iu = _mm256_cvttps_epi32(_mm256_floor_ps(_mm256_add_ps(tu, half)));
  const __m256i iv = _mm256_cvttps_epi32(_mm256_floor_ps(_mm256_add_ps(tv, half)));
  const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(Address(iv, av), pitch), Address(iu, au));
  const __m256i texel = _mm256_or_si256(_mm256_i32gather_epi32(texels, index, 4), alphaOr);
  *rb = LowBytes(texel);
  *ag = HighBytes(texel);
}

// Attribute values at the pixels xs: row base + step * x, as the per-pixel path.
ORV_AVX2 inline __m256 Stepped(const Span& span, int attribute, __m256 xs) {
  return _mm256_add_ps(_mm256_set1_ps(span.rowBase[attribute]),
                       _mm256_mul_ps(_mm256_set1_ps(span.step[attribute]), xs));
}

ORV_AVX2 bool DrawSpanAvx2(const PipelineState& s, const Span& span, bool minify, bool constantColour) {
  if (s.shader || (s.depth && s.depthTest)) return false;
  const SamplerView& t = s.samplers[0];
  const bool textured = t.texels != nullptr;
  // Stage 0 must be texture x diffuse for colour and alpha; a missing texture
  // reads white, which leaves the diffuse colour.
  const bool modulate = s.colorOp == D3DTOP_MODULATE && s.alphaOp == D3DTOP_MODULATE;
  const bool args = ((s.colorArg1 & 0xF) == D3DTA_TEXTURE) != ((s.colorArg2 & 0xF) == D3DTA_TEXTURE) &&
                    ((s.alphaArg1 & 0xF) == D3DTA_TEXTURE) != ((s.alphaArg2 & 0xF) == D3DTA_TEXTURE);
  if (!modulate || !args) return false;
  if (textured)
    for (uint32_t mode : {t.addressU, t.addressV})
      if (mode != D3DTADDRESS_WRAP && mode != D3DTADDRESS_CLAMP) return false;
  int alphaThreshold = -1;  // pass when alpha > threshold
  if (s.alphaTest) {
    const int ref = static_cast<int>(s.alphaRef);
    if (s.alphaFunc == D3DCMP_GREATEREQUAL)
      alphaThreshold = ref - 1;
    else if (s.alphaFunc == D3DCMP_GREATER)
      alphaThreshold = ref;
    else if (s.alphaFunc != D3DCMP_ALWAYS)
      return false;
  }
  const bool blend = s.blend;
  if (blend && (s.srcBlend != D3DBLEND_SRCALPHA || s.dstBlend != D3DBLEND_INVSRCALPHA)) return false;
  const bool linear = textured && (minify ? t.minFilter : t.magFilter) == D3DTEXF_LINEAR;

  const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i threshold = _mm256_set1_epi32(alphaThreshold);
  const __m256i alphaOr = _mm256_set1_epi32(static_cast<int>(t.alphaOr));
  Addressing au{}, av{};
  if (textured) {
    au = AddressingOf(t.width, t.addressU);
    av = AddressingOf(t.height, t.addressV);
  }
  const __m256i pitch = _mm256_set1_epi32(t.width);
  // Rows that step one texel per pixel with a constant v (unscaled sprites)
  // read their texels straight from memory where the texture allows.
  const bool unitStep = span.step[kTexU] == 1.0f && span.step[kTexV] == 0.0f;
  // Such rows have one v for all their pixels: its weight and texel rows,
  // found here as the vector path would find them per pixel.
  struct {
    __m256i weight;
    int top, bottom;
  } unitRows{};
  if (unitStep && linear) {
    const float tv = ClampCoordinate(span.rowBase[kTexV] + span.step[kTexV] * static_cast<float>(span.x0));
    const float fv = std::floor(tv);
    unitRows.weight = Pair(_mm256_set1_epi32(static_cast<int>(std::lrint((tv - fv) * 256.0f))));
    const int iv = static_cast<int>(fv);
    unitRows.top = AddressOne(iv, t.height, t.addressV) * t.width;
    unitRows.bottom = AddressOne(iv + 1, t.height, t.addressV) * t.width;
  }
  const int* texels = reinterpret_cast<const int*>(t.texels);

  __m256i diffuseRB = _mm256_setzero_si256(), diffuseAG = _mm256_setzero_si256();
  if (constantColour) {
    float attr[kAttributeCount];
    for (int i = 0; i < kAttributeCount; ++i)
      attr[i] = span.rowBase[i] + span.step[i] * static_cast<float>(span.x0);
    const __m256i d = _mm256_set1_epi32(static_cast<int>(PackColour(attr)));
    diffuseRB = LowBytes(d);
    diffuseAG = HighBytes(d);
  }

  uint32_t* row = s.target + static_cast<size_t>(span.y) * s.width;
  for (int x = span.x0; x <= span.x1; x += 8) {
    const __m256i inSpan = _mm256_cmpgt_epi32(_mm256_set1_epi32(span.x1 - x + 1), laneIndex);
    // Pixels past the span may be another thread's (rows are shared out to
    // bands): a partial group neither reads nor writes them.
    const bool whole = x + 7 <= span.x1;
    const __m256 xs = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(x)), lanes);
    if (!constantColour) {
      diffuseRB = _mm256_or_si256(_mm256_slli_epi32(Channel8(Stepped(span, kRed, xs)), 16),
                                  Channel8(Stepped(span, kBlue, xs)));
      diffuseAG = _mm256_or_si256(_mm256_slli_epi32(Channel8(Stepped(span, kAlpha, xs)), 16),
                                  Channel8(Stepped(span, kGreen, xs)));
    }
    __m256i rb = diffuseRB, ag = diffuseAG;
    if (textured) {
      const __m256 tu = ClampCoordinates(Stepped(span, kTexU, xs));
      const __m256 tv = ClampCoordinates(Stepped(span, kTexV, xs));
      __m256i texRB, texAG;
      if (linear) {
        const __m256 fu = _mm256_floor_ps(tu);
        const __m256i wu =
            Pair(_mm256_cvtps_epi32(_mm256_mul_ps(_mm256_sub_ps(tu, fu), _mm256_set1_ps(256.0f))));
        const __m256i iu = _mm256_cvttps_epi32(fu);
        const int first = _mm256_cvtsi256_si32(iu);
        __m256i wv, a, b, c, d;
        if (unitStep && first >= 0 && first + 8 < t.width &&
            _mm256_movemask_ps(_mm256_castsi256_ps(
                _mm256_cmpeq_epi32(iu, _mm256_add_epi32(_mm256_set1_epi32(first), laneIndex)))) == 0xFF) {
          // One texel per pixel along the row, inside the texture: two rows
          // of nine consecutive texels.
          wv = unitRows.weight;
          const int* top = texels + unitRows.top + first;
          const int* bottom = texels + unitRows.bottom + first;
          a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
          b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 1));
          c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
          d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 1));
        } else {
          const __m256 fv = _mm256_floor_ps(tv);
          wv = Pair(_mm256_cvtps_epi32(_mm256_mul_ps(_mm256_sub_ps(tv, fv), _mm256_set1_ps(256.0f))));
          Neighbours(texels, iu, _mm256_cvttps_epi32(fv), au, av, pitch, &a, &b, &c, &d);
        }
        Bilinear(_mm256_or_si256(a, alphaOr), _mm256_or_si256(b, alphaOr), _mm256_or_si256(c, alphaOr),
                 _mm256_or_si256(d, alphaOr), wu, wv, &texRB, &texAG);
      } else {
        Nearest(texels, tu, tv, au, av, pitch, alphaOr, &texRB, &texAG);
      }
      rb = Div255(_mm256_mullo_epi16(texRB, diffuseRB));
      ag = Div255(_mm256_mullo_epi16(texAG, diffuseAG));
    }
    const __m256i alpha = _mm256_srli_epi32(ag, 16);
    const __m256i write = _mm256_and_si256(inSpan, _mm256_cmpgt_epi32(alpha, threshold));
    if (_mm256_testz_si256(write, write)) continue;
    if (blend) {
      const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x))
                                : _mm256_maskload_epi32(reinterpret_cast<const int*>(row + x), inSpan);
      const __m256i a2 = Pair(alpha);
      const __m256i inv2 = _mm256_sub_epi16(_mm256_set1_epi16(255), a2);
      rb = Div255(_mm256_add_epi16(_mm256_mullo_epi16(rb, a2), _mm256_mullo_epi16(LowBytes(dst), inv2)));
      ag = Div255(_mm256_add_epi16(_mm256_mullo_epi16(ag, a2), _mm256_mullo_epi16(HighBytes(dst), inv2)));
    }
    // Pixels outside `write` keep their value.
    const __m256i colour = _mm256_or_si256(rb, _mm256_slli_epi32(ag, 8));
    if (whole) {
      __m256i* at = reinterpret_cast<__m256i*>(row + x);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), colour, write));
    } else {
      _mm256_maskstore_epi32(reinterpret_cast<int*>(row + x), write, colour);
    }
  }
  return true;
}

// A channel 0..255 as 0..1, as the per-pixel path converts it.
ORV_AVX2 inline __m256 TexelChannelUnit(__m256i v) {
  return _mm256_mul_ps(_mm256_cvtepi32_ps(v), _mm256_set1_ps(1.0f / 255.0f));
}

// Eight lanes of SampleLanesFast: `take` has a bit per lane to write.
ORV_AVX2 inline void SampleEight(const SamplerView& t, const Addressing& au, const Addressing& av,
                                 const float* tuIn, const float* tvIn, bool linear, unsigned take, float* r,
                                 float* g, float* b, float* a) {
  // NaN clamps to the low limit, as ClampCoordinate does.
  const __m256 limit = _mm256_set1_ps(kCoordinateLimit), low = _mm256_set1_ps(-kCoordinateLimit);
  const __m256 tu = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(tuIn), low), limit);
  const __m256 tv = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(tvIn), low), limit);
  const int* texels = reinterpret_cast<const int*>(t.texels);
  const __m256i pitch = _mm256_set1_epi32(t.width);
  const __m256i alphaOr = _mm256_set1_epi32(static_cast<int>(t.alphaOr));
  __m256i rb, ag;
  if (linear) {
    const __m256 fu = _mm256_floor_ps(tu), fv = _mm256_floor_ps(tv);
    const __m256 scale = _mm256_set1_ps(256.0f);
    const __m256i wu = Pair(_mm256_cvtps_epi32(_mm256_mul_ps(_mm256_sub_ps(tu, fu), scale)));
    const __m256i wv = Pair(_mm256_cvtps_epi32(_mm256_mul_ps(_mm256_sub_ps(tv, fv), scale)));
    __m256i p, q, c, d;
    Neighbours(texels, _mm256_cvttps_epi32(fu), _mm256_cvttps_epi32(fv), au, av, pitch, &p, &q, &c, &d);
    Bilinear(_mm256_or_si256(p, alphaOr), _mm256_or_si256(q, alphaOr), _mm256_or_si256(c, alphaOr),
             _mm256_or_si256(d, alphaOr), wu, wv, &rb, &ag);
  } else {
    Nearest(texels, tu, tv, au, av, pitch, alphaOr, &rb, &ag);
  }
  const __m256i word = _mm256_set1_epi32(0xFFFF);
  const __m256 channels[4] = {
      TexelChannelUnit(_mm256_srli_epi32(rb, 16)), TexelChannelUnit(_mm256_and_si256(ag, word)),
      TexelChannelUnit(_mm256_and_si256(rb, word)), TexelChannelUnit(_mm256_srli_epi32(ag, 16))};
  float* outs[4] = {r, g, b, a};
  for (int k = 0; k < 4; ++k) {
    if (take == 0xFF) {
      _mm256_storeu_ps(outs[k], channels[k]);
    } else {
      alignas(32) float lanes[8];
      _mm256_store_ps(lanes, channels[k]);
      for (int l = 0; l < 8; ++l)
        if (take >> l & 1) outs[k][l] = lanes[l];
    }
  }
}

ORV_AVX2 bool SampleLanesAvx2(const SamplerView& t, const float* tu, const float* tv, bool linear,
                              uint32_t lanes, float out[4][kShaderLanes]) {
  if (!t.texels) return false;
  for (uint32_t mode : {t.addressU, t.addressV})
    if (mode != D3DTADDRESS_WRAP && mode != D3DTADDRESS_CLAMP) return false;
  const Addressing au = AddressingOf(t.width, t.addressU), av = AddressingOf(t.height, t.addressV);
  for (int l = 0; l < kShaderLanes; l += 8) {
    const unsigned take = lanes >> l & 0xFF;
    if (take)
      SampleEight(t, au, av, tu + l, tv + l, linear, take, out[0] + l, out[1] + l, out[2] + l, out[3] + l);
  }
  return true;
}

}  // namespace

bool SampleLanesFast(const SamplerView& sampler, const float* tu, const float* tv, bool linear,
                     uint32_t lanes, float out[4][kShaderLanes]) {
  return Avx2Enabled() && SampleLanesAvx2(sampler, tu, tv, linear, lanes, out);
}

bool DrawSpanFast(const PipelineState& state, const Span& span, bool minify, bool constantColour) {
  return Avx2Enabled() && DrawSpanAvx2(state, span, minify, constantColour);
}

}  // namespace orv::d3d9
