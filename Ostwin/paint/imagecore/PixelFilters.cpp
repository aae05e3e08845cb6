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
// colour channel's y = x 255 + 1/2 is (b - K) D / N + K + 1/2 and alpha's is
// N a / D + 1/2: fractions of denominator 2N or 2D, at most 510, and within
// 1/2..255 1/2 (A is at least this channel's own alpha, so x lies in 0..1;
// the clamps never bite). So y is an integer ("a tie") or lies at least
// 1/510 from every integer, and then the double sums, whose error is far
// below that, truncate it to the same byte. The row works out s = 256 y in
// floats: 256 alpha per channel (one rounded product, of a rounded
// quotient), 256 / A (one division) and s (one fused multiply-add), which
// puts s within 0.03 of 256 y, and rounds s to the nearest integer m (at
// most 65408: an unsigned 16-bit lane, whose high byte is the result). A
// non-tie has 256 y at least 0.5 from a multiple of 256, so when m is no
// multiple of 256, m / 256 is the truncation of y; when it is one, y may be
// a tie (the double sums, whose rounding and not the exact value fixes the
// byte there, decide it) or lie just beside one: either way the byte is
// taken from the sums. Those bytes are a few in a hundred; the row notes
// them without a branch and works them out after a stretch of steps, while
// its output is still in the cache. A is 0 only at the key colour, where
// the sums keep the colour (the key's bytes) and give alpha 0: there the
// row takes a tiny A instead, which gives s = 256 K + 128 for the colour
// and 128 for alpha, the same bytes.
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
      up_[ch] = key[ch] < 255 ? 256.0f / float(255 - key[ch]) : 0.0f;
      down_[ch] = key[ch] > 0 ? -256.0f / float(key[ch]) : 0.0f;
      for (int b = 0; b < 256; ++b) alphaOf_[ch][b] = ChannelAlpha(unit_[b], key_[ch]);
    }
  }

  Px Exact(Px p) const {
    const double A = LargestAlpha(p);
    return A < 0.0001 ? p & 0x00FFFFFFu : Opaque(p, A);  // alpha: the byte of A, 0
  }

  void Row(const Px* from, Px* to, int width) const;

 private:
  static double ChannelAlpha(double v, double k) {
    if (k < 0.0001) return v;
    if (v > k) return (v - k) / (1 - k);
    if (v < k) return (k - v) / k;
    return 0.0;
  }
  // trunc(v 255 + 0.5) clamped into 0..255 is the byte of v clamped into
  // 0..1 (v lies in 0..1 here but for rounding, so the sum fits an int);
  // clamped as an integer, so that the compiler takes conditional moves, not
  // branches on the data.
  static Px UnitToByte(double v) {
    return static_cast<Px>(std::min(std::max(static_cast<int>(v * 255 + 0.5), 0), 255));
  }
  // Written so that the compiler takes the maximum instruction, not a
  // branch on the data.
  double LargestAlpha(Px p) const {
    const double r = alphaOf_[0][Red(p)], g = alphaOf_[1][Green(p)], b = alphaOf_[2][Blue(p)];
    const double rg = r < g ? g : r;
    return rg < b ? b : rg;
  }
  // Byte ch (0 red .. 3 alpha) of the sums for pixel p, whose A is at least
  // 0.0001; both forms are worked out, so that no branch hangs on ch.
  Px ByteOf(Px p, double A, int ch) const {
    const double v = unit_[p >> 8 * ch & 0xFF], k = key_[ch];
    const double x[2] = {(v - k) / A + k, A * v};
    return UnitToByte(x[ch == 3]);
  }
  // The sums for pixel p, whose A is at least 0.0001.
  Px Opaque(Px p, double A) const {
    Px w = UnitToByte(A * unit_[Alpha(p)]) << 24;
    for (int ch = 0; ch < 3; ++ch)
      w |= UnitToByte((unit_[p >> 8 * ch & 0xFF] - key_[ch]) / A + key_[ch]) << 8 * ch;
    return w;
  }
  int RowAvx2(const Px* from, Px* to, int width) const;

  double key_[4] = {}, unit_[256], alphaOf_[3][256];  // key_[3] (0) gives ByteOf's colour form for alpha
  float keyByte_[3], up_[3], down_[3];  // the key in byte units; 256 / (255 - K), -256 / K (0 without room)
};

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels a step (see above); returns how many it did, a multiple of 8.
[[gnu::target("avx2,fma")]] int ColorToAlphaSums::RowAvx2(const Px* from, Px* to, int width) const {
  __m256 key[3], keyHalf[3], up[3], down[3];
  for (int ch = 0; ch < 3; ++ch) {
    key[ch] = _mm256_set1_ps(keyByte_[ch]);
    keyHalf[ch] = _mm256_set1_ps((keyByte_[ch] + 0.5f) * 256);
    up[ch] = _mm256_set1_ps(up_[ch]);
    down[ch] = _mm256_set1_ps(down_[ch]);
  }
  // 256 A is at least this (see above).
  const __m256 least = _mm256_set1_ps(1e-20f);
  const __m256 square = _mm256_set1_ps(65536.0f), half = _mm256_set1_ps(128.0f);
  const __m256i red = _mm256_set1_epi32(0xFF);
  // A channel's byte into the low byte of its pixel's lane, the rest 0.
  const __m256i green = _mm256_setr_epi8(1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1,  //
                                         1, -1, -1, -1, 5, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1);
  const __m256i blue = _mm256_setr_epi8(2, -1, -1, -1, 6, -1, -1, -1, 10, -1, -1, -1, 14, -1, -1, -1,  //
                                        2, -1, -1, -1, 6, -1, -1, -1, 10, -1, -1, -1, 14, -1, -1, -1);
  // After a 32-to-16-bit pack of (red, green) and of (blue, alpha) each
  // 128-bit half holds the 16-bit m of its four pixels, r0..r3 g0..g3 and
  // b0..b3 a0..a3; these put the high bytes (the result) or the low bytes
  // (the test for a multiple of 256) back pixel by pixel.
  const __m256i highRg = _mm256_setr_epi8(1, 9, -1, -1, 3, 11, -1, -1, 5, 13, -1, -1, 7, 15, -1, -1,  //
                                          1, 9, -1, -1, 3, 11, -1, -1, 5, 13, -1, -1, 7, 15, -1, -1);
  const __m256i highBa = _mm256_setr_epi8(-1, -1, 1, 9, -1, -1, 3, 11, -1, -1, 5, 13, -1, -1, 7, 15,  //
                                          -1, -1, 1, 9, -1, -1, 3, 11, -1, -1, 5, 13, -1, -1, 7, 15);
  const __m256i lowRg = _mm256_setr_epi8(0, 8, -1, -1, 2, 10, -1, -1, 4, 12, -1, -1, 6, 14, -1, -1,  //
                                         0, 8, -1, -1, 2, 10, -1, -1, 4, 12, -1, -1, 6, 14, -1, -1);
  const __m256i lowBa = _mm256_setr_epi8(-1, -1, 0, 8, -1, -1, 2, 10, -1, -1, 4, 12, -1, -1, 6, 14,  //
                                         -1, -1, 0, 8, -1, -1, 2, 10, -1, -1, 4, 12, -1, -1, 6, 14);
  const __m256i zero = _mm256_setzero_si256();
  struct Undecided {
    int x;
    std::uint32_t bytes;  // bit 4 i + ch: byte ch (red, green, blue, alpha) of pixel x + i
  };
  constexpr int kStretch = 100;  // steps
  Undecided undecided[kStretch];
  const int end = width & ~7;
  for (int first = 0; first < end; first += 8 * kStretch) {
    const int stop = std::min(end, first + 8 * kStretch);
    int n = 0;
    for (int x = first; x < stop; x += 8) {
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
      const __m256i byte[3] = {_mm256_and_si256(p, red), _mm256_shuffle_epi8(p, green),
                               _mm256_shuffle_epi8(p, blue)};
      // d = b - K and 256 A, each channel's 256 alpha being d times
      // 256 / (255 - K) or -256 / K as d's sign says.
      __m256 d[3], A = least;
      for (int ch = 0; ch < 3; ++ch) {
        d[ch] = _mm256_sub_ps(_mm256_cvtepi32_ps(byte[ch]), key[ch]);
        A = _mm256_max_ps(A, _mm256_mul_ps(d[ch], _mm256_blendv_ps(up[ch], down[ch], d[ch])));
      }
      const __m256 over = _mm256_div_ps(square, A);  // 256 / A
      const __m256i m[4] = {
          _mm256_cvtps_epi32(_mm256_fmadd_ps(d[0], over, keyHalf[0])),
          _mm256_cvtps_epi32(_mm256_fmadd_ps(d[1], over, keyHalf[1])),
          _mm256_cvtps_epi32(_mm256_fmadd_ps(d[2], over, keyHalf[2])),
          _mm256_cvtps_epi32(_mm256_fmadd_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24)), A, half))};
      const __m256i rg = _mm256_packus_epi32(m[0], m[1]), ba = _mm256_packus_epi32(m[2], m[3]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                          _mm256_or_si256(_mm256_shuffle_epi8(rg, highRg), _mm256_shuffle_epi8(ba, highBa)));
      // A byte is undecided when the low byte of its m is 0.
      const __m256i low = _mm256_or_si256(_mm256_shuffle_epi8(rg, lowRg), _mm256_shuffle_epi8(ba, lowBa));
      const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, zero)));
      undecided[n] = {x, mask};
      n += mask != 0;
    }
    for (int i = 0; i < n; ++i) {
      const Px* pixel = from + undecided[i].x;
      auto* out = reinterpret_cast<std::uint8_t*>(to + undecided[i].x);
      for (std::uint32_t bits = undecided[i].bytes; bits; bits &= bits - 1) {
        const int at = __builtin_ctz(bits);
        const Px p = pixel[at >> 2];
        out[at] = static_cast<std::uint8_t>(ByteOf(p, LargestAlpha(p), at & 3));
      }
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
