#include "PixelFilters.h"

#include <algorithm>
#include <cstdint>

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
  // Worked in byte units (0..255) in single precision. A channel's alpha is
  // its distance from the key over the room between the key and the end it
  // lies towards (a key of 0 makes it the value itself): the larger of the
  // two quotients below, since the other is not above 0. A pixel of alpha 0
  // is the key itself, so it keeps its colour through the same sums.
  const QColor c = OrBlack(color);
  const float key[3] = {float(c.red()), float(c.green()), float(c.blue())};
  float up[3], down[3];
  for (int i = 0; i < 3; ++i) {
    up[i] = key[i] < 255 ? 1.0f / (255 - key[i]) : 0.0f;
    down[i] = key[i] > 0 ? -1.0f / key[i] : 0.0f;
  }
  const auto byte = [](float v) {
    return static_cast<Px>(static_cast<int>(std::min(std::max(v, 0.0f), 255.0f) + 0.5f));
  };
  return EachPixelWord(image, [key, up, down, byte](Px p) {
    const float d[3] = {float(Red(p)) - key[0], float(Green(p)) - key[1], float(Blue(p)) - key[2]};
    const float a =
        std::max(std::max(std::max(d[0] * up[0], d[0] * down[0]), std::max(d[1] * up[1], d[1] * down[1])),
                 std::max(d[2] * up[2], d[2] * down[2]));
    const float inverse = 1.0f / std::max(a, 1e-6f);
    return Word(byte(d[0] * inverse + key[0]), byte(d[1] * inverse + key[1]), byte(d[2] * inverse + key[2]),
                byte(a * float(Alpha(p))));
  });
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
