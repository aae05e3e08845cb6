#include "PixelFilters.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "PixelPass.h"

namespace ORV {

namespace {

using IMG::Alpha;
using IMG::Blue;
using IMG::EachPixelWord;
using IMG::Green;
using IMG::Red;
using IMG::Word;
using Px = std::uint32_t;

QColor OrBlack(QColor c) { return c.isValid() ? c : QColor(0, 0, 0); }

// The same function of the value for each colour channel; alpha stays.
template <typename F>
QImage EachChannel(const QImage& image, F f) {
  return EachPixelWord(image, [f](Px p) { return Word(f(Red(p)), f(Green(p)), f(Blue(p)), Alpha(p)); });
}

// ColorToAlpha in double precision, per pixel (the bytes r, g, b, a):
//   v = byte / 255 for each channel, k = key byte / 255;
//   channel alpha = v when k < 0.0001, else (v - k) / (1 - k) above the key,
//   (k - v) / k below it, 0 at it; A = the largest channel alpha;
//   A < 0.0001: the colour stays and alpha becomes A; otherwise each colour
//   channel becomes (v - k) / A + k and alpha A x a / 255;
//   each result clamped into 0..1 and written as trunc(x 255 + 0.5).
// Exact: these sums, with the divisions by 255 and the channel alphas taken
// from tables that hold the very same doubles. The baseline row runs it for
// every pixel.
//
// The AVX2 row gets the same bytes eight pixels at a time in single
// precision, by this reasoning. In exact arithmetic, with K the key byte and
// A = N / D (N = |b - K| or b, D = 255 - K, K or 255, all below 256), a
// colour channel's y = x 255 + 0.5 is (b - K) D / N + K + 1/2 and alpha's is
// N a / D + 1/2: fractions of denominator 2N or 2D, at most 510. So y is an
// integer ("a tie") or lies at least 1/510 from every integer, and then the
// double sums, whose error is far below that, truncate it to the same byte.
// The float sums below err by less than 1e-4 wherever y lies in 0..256 (A
// by one product, 1 / A by one division, y by a product and a sum); so
// truncating the float y gives the byte unless it lies within 1e-3 of an
// integer, and that happens for the ties alone. The double sums decide the
// ties (their rounding, not the exact value, fixes the byte there): the row
// takes them from Exact for the channels that tie. Outside 0..256 the byte
// is 0 or 255 whatever the error (the packing saturates). A is 0 exactly
// when its float is 0: the colour stays and alpha becomes 0.
//
// Invariant: unit[b] = b / 255.0 and alphaOf[c][b] is channel c's alpha for
// byte b, each computed as in the sums above.
class ColorToAlphaSums {
 public:
  explicit ColorToAlphaSums(QColor c) {
    const int key[3] = {c.red(), c.green(), c.blue()};
    for (int b = 0; b < 256; ++b) unit_[b] = b / 255.0;
    for (int ch = 0; ch < 3; ++ch) {
      key_[ch] = key[ch] / 255.0;
      keyByte_[ch] = float(key[ch]);
      up_[ch] = key[ch] < 255 ? 1.0f / float(255 - key[ch]) : 0.0f;
      down_[ch] = key[ch] > 0 ? -1.0f / float(key[ch]) : 0.0f;
      for (int b = 0; b < 256; ++b) alphaOf_[ch][b] = ChannelAlpha(unit_[b], key_[ch]);
    }
  }

  Px Exact(Px p) const {
    const double A = LargestAlpha(p);
    if (A < 0.0001) return p & 0x00FFFFFFu;  // alpha: the byte of A, 0
    return ExactBytes(p, A, 0, 0xFFFFFFFFu);
  }

  void Row(const Px* from, Px* to, int width) const;

 private:
  static double ChannelAlpha(double v, double k) {
    if (k < 0.0001) return v;
    if (v > k) return (v - k) / (1 - k);
    if (v < k) return (k - v) / k;
    return 0.0;
  }
  static Px UnitToByte(double v) {
    return static_cast<Px>(v <= 0 ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255 + 0.5));
  }
  double LargestAlpha(Px p) const {
    return std::max(std::max(alphaOf_[0][Red(p)], alphaOf_[1][Green(p)]), alphaOf_[2][Blue(p)]);
  }
  // w with the bytes under `mask` replaced by those of the sums with A of at
  // least 0.0001; only the channels under the mask are worked out.
  Px ExactBytes(Px p, double A, Px w, Px mask) const {
    for (int ch = 0; ch < 3; ++ch)
      if (mask >> 8 * ch & 0xFF)
        w = (w & ~(0xFFu << 8 * ch)) | UnitToByte((unit_[p >> 8 * ch & 0xFF] - key_[ch]) / A + key_[ch])
                                           << 8 * ch;
    if (mask >> 24) w = (w & 0x00FFFFFFu) | UnitToByte(A * unit_[Alpha(p)]) << 24;
    return w;
  }
  int RowAvx2(const Px* from, Px* to, int width) const;

  double key_[3], unit_[256], alphaOf_[3][256];
  float keyByte_[3], up_[3], down_[3];  // the key in byte units; 1 / (255 - K), -1 / K (0 without room)
};

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels a step (see above); returns how many it did, a multiple of 8.
[[gnu::target("avx2")]] int ColorToAlphaSums::RowAvx2(const Px* from, Px* to, int width) const {
  __m256 key[3], keyHalf[3], up[3], down[3];
  for (int ch = 0; ch < 3; ++ch) {
    key[ch] = _mm256_set1_ps(keyByte_[ch]);
    keyHalf[ch] = _mm256_set1_ps(keyByte_[ch] + 0.5f);
    up[ch] = _mm256_set1_ps(up_[ch]);
    down[ch] = _mm256_set1_ps(down_[ch]);
  }
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f);
  const __m256 nearInteger = _mm256_set1_ps(0.5f - 1e-3f);  // |y - its integer part - 1/2| above this
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  const __m256i low = _mm256_set1_epi32(0xFF), colour = _mm256_set1_epi32(0x00FFFFFF);
  // After the two packs each 128-bit half holds r0..r3 g0..g3 b0..b3 a0..a3
  // of its four pixels; this puts them back pixel by pixel.
  const __m256i interleave = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                                              0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const int end = width & ~7;
  for (int x = 0; x < end; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    const __m256 alpha = _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24));
    __m256 d[3], A = zero;
    for (int ch = 0; ch < 3; ++ch) {
      const __m256 v = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8 * ch), low));
      d[ch] = _mm256_sub_ps(v, key[ch]);
      A = _mm256_max_ps(A, _mm256_max_ps(_mm256_mul_ps(d[ch], up[ch]), _mm256_mul_ps(d[ch], down[ch])));
    }
    const __m256 inverse = _mm256_div_ps(one, A);
    __m256i bytes[4];
    int ties[4];
    for (int ch = 0; ch < 4; ++ch) {
      const __m256 y = ch < 3 ? _mm256_add_ps(_mm256_mul_ps(d[ch], inverse), keyHalf[ch])
                              : _mm256_add_ps(_mm256_mul_ps(alpha, A), half);
      bytes[ch] = _mm256_cvttps_epi32(y);
      const __m256 fromMiddle = _mm256_sub_ps(_mm256_sub_ps(y, _mm256_cvtepi32_ps(bytes[ch])), half);
      ties[ch] =
          _mm256_movemask_ps(_mm256_cmp_ps(_mm256_and_ps(fromMiddle, magnitude), nearInteger, _CMP_GT_OQ));
    }
    const __m256i packed =
        _mm256_packus_epi16(_mm256_packus_epi32(bytes[0], bytes[1]), _mm256_packus_epi32(bytes[2], bytes[3]));
    const __m256 transparent = _mm256_cmp_ps(A, zero, _CMP_EQ_OQ);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                        _mm256_blendv_epi8(_mm256_shuffle_epi8(packed, interleave),
                                           _mm256_and_si256(p, colour), _mm256_castps_si256(transparent)));
    for (int lanes = (ties[0] | ties[1] | ties[2] | ties[3]) & ~_mm256_movemask_ps(transparent); lanes;
         lanes &= lanes - 1) {
      const int i = __builtin_ctz(lanes);
      Px mask = 0;
      for (int ch = 0; ch < 4; ++ch) mask |= ties[ch] >> i & 1 ? 0xFFu << 8 * ch : 0;
      to[x + i] = ExactBytes(from[x + i], LargestAlpha(from[x + i]), to[x + i], mask);
    }
  }
  return end;
}
#else
int ColorToAlphaSums::RowAvx2(const Px*, Px*, int) const { return 0; }
#endif

void ColorToAlphaSums::Row(const Px* from, Px* to, int width) const {
  const int done = IMG::UseAvx2() ? RowAvx2(from, to, width) : 0;
  for (int x = done; x < width; ++x) to[x] = Exact(from[x]);
}

}  // namespace

QImage InvertColors(const QImage& image) {
  return EachPixelWord(image, [](Px p) { return p ^ 0x00FFFFFFu; });
}

QImage FillRgbKeepAlpha(const QImage& image, QColor color) {
  const QColor c = OrBlack(color);
  const Px rgb = Word(c.red(), c.green(), c.blue(), 0);
  return EachPixelWord(image, [rgb](Px p) { return (p & 0xFF000000u) | rgb; });
}

QImage RotateColor(const QImage& image, int kind) {
  // One loop per kind, so that no pixel asks which kind it is.
  switch (kind) {
    case 0:
      return EachPixelWord(image, [](Px p) { return Word(Red(p), Blue(p), Green(p), Alpha(p)); });
    case 1:
      return EachPixelWord(image, [](Px p) { return Word(Blue(p), Green(p), Red(p), Alpha(p)); });
    case 2:
      return EachPixelWord(image, [](Px p) { return Word(Blue(p), Red(p), Green(p), Alpha(p)); });
    case 3:
      return EachPixelWord(image, [](Px p) { return Word(Green(p), Red(p), Blue(p), Alpha(p)); });
    case 4:
      return EachPixelWord(image, [](Px p) { return Word(Green(p), Blue(p), Red(p), Alpha(p)); });
    case 5:
      return EachPixelWord(image, [](Px p) { return Word(Red(p), Red(p), Red(p), Alpha(p)); });
    case 6:
      return EachPixelWord(image, [](Px p) { return Word(Green(p), Green(p), Green(p), 255); });
    case 7:
      return EachPixelWord(image, [](Px p) { return Word(Blue(p), Blue(p), Blue(p), 255); });
    case 8:
      return EachPixelWord(image, [](Px p) { return Word(Alpha(p), Alpha(p), Alpha(p), 255); });
    case 9:
      return EachPixelWord(image, [](Px p) {
        const Px grey = (Red(p) + Green(p) + Blue(p)) / 3;
        return Word(grey, grey, grey, Alpha(p));
      });
    default:
      return IMG::Rgba(image).copy();
  }
}

QImage MinMaxRgb(const QImage& image, int min, int max) {
  const Px low = static_cast<Px>(IMG::Clamp255(min)), high = static_cast<Px>(IMG::Clamp255(max));
  return EachChannel(image, [low, high](Px v) { return std::min(std::max(v, low), high); });
}

QImage MaxRgb(const QImage& image, int mode) {
  // The channels equal to the largest (or smallest) keep it, the others
  // become 0.
  const auto keep = [](Px p, Px m) {
    return Word(Red(p) == m ? m : 0, Green(p) == m ? m : 0, Blue(p) == m ? m : 0, Alpha(p));
  };
  if (mode > 0)
    return EachPixelWord(image,
                         [keep](Px p) { return keep(p, std::max(std::max(Red(p), Green(p)), Blue(p))); });
  return EachPixelWord(image,
                       [keep](Px p) { return keep(p, std::min(std::min(Red(p), Green(p)), Blue(p))); });
}

QImage ColorToAlpha(const QImage& image, QColor color) {
  const ColorToAlphaSums sums(OrBlack(color));
  return IMG::EachPixelRow(image, [&sums](const Px* from, Px* to, int width) { sums.Row(from, to, width); });
}

QImage Posterize(const QImage& image, int levels) {
  // Below 2 levels there is nothing to divide by; from 256 levels up every
  // channel stays, as at 256, and L v no longer risks overflowing.
  const int L = std::clamp(levels, 2, 256);
  const float step = 1.0f / static_cast<float>(L - 1);
  // L v - 1 is -1 only for v = 0, which divides to -1 (low byte 255) with
  // 2 levels and to 0 with more.
  const Px atZero = L == 2 ? 255 : 0;
  return EachChannel(image, [L, step, atZero](Px v) {
    const Px q = static_cast<Px>(IMG::DivideByReciprocal(static_cast<int>(v) * L - 1, step));
    return v == 0 ? atZero : q & 0xFF;
  });
}

QImage Sepia(const QImage& image, int level) {
  const Px v = static_cast<std::uint8_t>(level);
  const Px red = 2 * v & 0xFF;
  return EachPixelWord(
      image, [v, red](Px p) { return Word(red, v, Red(p) * Green(p) * Blue(p) / 3 & 0xFF, Alpha(p)); });
}

QImage ValueInvert(const QImage& image) {
  // With M the largest channel, every channel v becomes (v (255 - M) + M / 2)
  // div M, which is 255 - M for the channels equal to M; black becomes white.
  return EachPixelWord(image, [](Px p) {
    const int r = static_cast<int>(Red(p)), g = static_cast<int>(Green(p)), b = static_cast<int>(Blue(p));
    const int M = std::max({r, g, b}), keep = 255 - M, h = M / 2;
    const float over = 1.0f / static_cast<float>(std::max(M, 1));
    const Px black = M == 0 ? 255 : 0;  // then every channel's quotient is 0
    const auto scale = [&](int c) {
      return static_cast<Px>(IMG::DivideByReciprocal(c * keep + h, over)) | black;
    };
    return Word(scale(r), scale(g), scale(b), Alpha(p));
  });
}

}  // namespace ORV
