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

// ColorToAlpha's sums, worked in byte units (0..255) in single precision. A
// channel's alpha is its distance from the key over the room between the
// key and the end it lies towards (a key of 0 makes it the value itself):
// the larger of the two quotients below, since the other is not above 0. A
// pixel of alpha 0 is the key itself, so it keeps its colour through the
// same sums. The vector row does, lane by lane, the very operations of
// Pixel in the same order (no fused multiply-add, a true division), so both
// give the same bytes; only the clamping into 0..255 moves to after the
// rounding, where the packing saturates, which gives the same byte for
// every value the sums can reach (all far inside the int range: a is 0 or
// at least 1/255, and a of 0 leaves the differences 0).
struct ColorToAlphaSums {
  float key[3], up[3], down[3];

  explicit ColorToAlphaSums(QColor c) : key{float(c.red()), float(c.green()), float(c.blue())} {
    for (int i = 0; i < 3; ++i) {
      up[i] = key[i] < 255 ? 1.0f / (255 - key[i]) : 0.0f;
      down[i] = key[i] > 0 ? -1.0f / key[i] : 0.0f;
    }
  }

  static Px Byte(float v) {
    return static_cast<Px>(static_cast<int>(std::min(std::max(v, 0.0f), 255.0f) + 0.5f));
  }

  // Inlined always: the loop over it is vectorised only then.
  [[gnu::always_inline]] Px Pixel(Px p) const {
    const float d[3] = {float(Red(p)) - key[0], float(Green(p)) - key[1], float(Blue(p)) - key[2]};
    const float a =
        std::max(std::max(std::max(d[0] * up[0], d[0] * down[0]), std::max(d[1] * up[1], d[1] * down[1])),
                 std::max(d[2] * up[2], d[2] * down[2]));
    const float inverse = 1.0f / std::max(a, 1e-6f);
    return Word(Byte(d[0] * inverse + key[0]), Byte(d[1] * inverse + key[1]), Byte(d[2] * inverse + key[2]),
                Byte(a * float(Alpha(p))));
  }

  void Row(const Px* from, Px* to, int width) const;
};

#if defined(__x86_64__) && defined(__GNUC__)
// Eight pixels a step; returns how many it did (a multiple of 8).
[[gnu::target("avx2")]] int ColorToAlphaRowAvx2(const ColorToAlphaSums& s, const Px* from, Px* to,
                                                int width) {
  const __m256 key[3] = {_mm256_set1_ps(s.key[0]), _mm256_set1_ps(s.key[1]), _mm256_set1_ps(s.key[2])};
  const __m256 up[3] = {_mm256_set1_ps(s.up[0]), _mm256_set1_ps(s.up[1]), _mm256_set1_ps(s.up[2])};
  const __m256 down[3] = {_mm256_set1_ps(s.down[0]), _mm256_set1_ps(s.down[1]), _mm256_set1_ps(s.down[2])};
  const __m256 least = _mm256_set1_ps(1e-6f), one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f);
  const __m256i low = _mm256_set1_epi32(0xFF);
  // After the two packs each 128-bit half holds r0..r3 g0..g3 b0..b3 a0..a3
  // of its four pixels; this puts them back pixel by pixel.
  const __m256i interleave = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                                              0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const int end = width & ~7;
  for (int x = 0; x < end; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    const __m256 d[3] = {
        _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_and_si256(p, low)), key[0]),
        _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8), low)), key[1]),
        _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 16), low)), key[2])};
    const __m256 alpha = _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24));
    __m256 quotient[3];
    for (int i = 0; i < 3; ++i)
      quotient[i] = _mm256_max_ps(_mm256_mul_ps(d[i], up[i]), _mm256_mul_ps(d[i], down[i]));
    const __m256 a = _mm256_max_ps(_mm256_max_ps(quotient[0], quotient[1]), quotient[2]);
    const __m256 inverse = _mm256_div_ps(one, _mm256_max_ps(a, least));
    // Rounded by adding a half and truncating, as Byte does.
    __m256i c[3];
    for (int i = 0; i < 3; ++i)
      c[i] = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(d[i], inverse), key[i]), half));
    const __m256i outAlpha = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(a, alpha), half));
    const __m256i bytes =
        _mm256_packus_epi16(_mm256_packus_epi32(c[0], c[1]), _mm256_packus_epi32(c[2], outAlpha));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_shuffle_epi8(bytes, interleave));
  }
  return end;
}
#else
int ColorToAlphaRowAvx2(const ColorToAlphaSums&, const Px*, Px*, int) { return 0; }
#endif

void ColorToAlphaSums::Row(const Px* from, Px* to, int width) const {
  const int done = IMG::HasAvx2() ? ColorToAlphaRowAvx2(*this, from, to, width) : 0;
  IMG::EachWordOfRow(from + done, to + done, width - done, [this](Px p) { return Pixel(p); });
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
  const int L = std::clamp(levels, 2, 256);
  const float step = 1.0f / static_cast<float>(L - 1);
  return EachChannel(image, [L, step](Px v) {
    const int level = static_cast<int>(v) * L >> 8;
    return static_cast<Px>(IMG::DivideByReciprocal(level * 255, step));
  });
}

QImage Sepia(const QImage& image, int level) {
  const Px v = static_cast<Px>(IMG::Clamp255(level));
  return EachPixelWord(image, [v](Px p) {
    const Px grey = (Red(p) + Green(p) + Blue(p)) / 3;
    return Word(std::min<Px>(255, grey + 2 * v), std::min<Px>(255, grey + v), grey, Alpha(p));
  });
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
