#include "PixelFilters.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "PixelAccess.h"

namespace ORV {

namespace {

using Byte = std::uint8_t;

// Applies f(pixel) to a copy of every pixel; f sees r, g, b, a at p[0..3].
template <typename F>
QImage EachPixel(const QImage& image, F f) {
  QImage out = IMG::Rgba(image).copy();
  for (int y = 0; y < out.height(); ++y) {
    Byte* p = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x, p += 4) f(p);
  }
  return out;
}

// The same table for each colour channel.
QImage ChannelTable(const QImage& image, const std::array<Byte, 256>& lut) {
  return EachPixel(image, [&](Byte* p) {
    p[0] = lut[p[0]];
    p[1] = lut[p[1]];
    p[2] = lut[p[2]];
  });
}

QColor OrBlack(QColor c) { return c.isValid() ? c : QColor(0, 0, 0); }

}  // namespace

QImage InvertColors(const QImage& image) {
  std::array<Byte, 256> lut;
  for (int v = 0; v < 256; ++v) lut[v] = static_cast<Byte>(255 - v);
  return ChannelTable(image, lut);
}

QImage FillRgbKeepAlpha(const QImage& image, QColor color) {
  const QColor c = OrBlack(color);
  const Byte r = static_cast<Byte>(c.red()), g = static_cast<Byte>(c.green()),
             b = static_cast<Byte>(c.blue());
  return EachPixel(image, [&](Byte* p) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
  });
}

QImage RotateColor(const QImage& image, int kind) {
  if (kind < 0 || kind > 9) return IMG::Rgba(image).copy();
  return EachPixel(image, [kind](Byte* p) {
    const Byte r = p[0], g = p[1], b = p[2], a = p[3];
    // Red, green, blue sources and whether the pixel becomes opaque.
    static constexpr int kSrc[10][3] = {{0, 2, 1}, {2, 1, 0}, {2, 0, 1}, {1, 0, 2}, {1, 2, 0},
                                        {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {0, 0, 0}};
    if (kind == 9) {
      p[0] = p[1] = p[2] = static_cast<Byte>((r + g + b) / 3);
      return;
    }
    const Byte in[4] = {r, g, b, a};
    p[0] = in[kSrc[kind][0]];
    p[1] = in[kSrc[kind][1]];
    p[2] = in[kSrc[kind][2]];
    if (kind >= 6) p[3] = 255;
  });
}

QImage MinMaxRgb(const QImage& image, int min, int max) {
  min = IMG::Clamp255(min);
  max = IMG::Clamp255(max);
  std::array<Byte, 256> lut;
  for (int v = 0; v < 256; ++v) {
    int t = min > v ? min : v;
    lut[v] = static_cast<Byte>(t < max ? t : max);
  }
  return ChannelTable(image, lut);
}

QImage MaxRgb(const QImage& image, int mode) {
  const int sign = mode > 0 ? 1 : -1;
  const int start = mode > 0 ? 0 : 255;
  return EachPixel(image, [&](Byte* p) {
    int m = start;
    bool keep[3] = {false, false, false};
    for (int c = 0; c < 3; ++c) {
      const int v = p[c];
      if (sign * m > sign * v) continue;
      if (v == m && c > 0) {
        keep[c] = true;
      } else {
        keep[0] = keep[1] = keep[2] = false;
        keep[c] = true;
        m = v;
      }
    }
    for (int c = 0; c < 3; ++c) p[c] = keep[c] ? static_cast<Byte>(m) : 0;
  });
}

QImage ColorToAlpha(const QImage& image, QColor color) {
  const QColor c = OrBlack(color);
  const double key[3] = {c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0};
  auto byte = [](double v) {
    return static_cast<Byte>(v <= 0 ? 0 : v >= 1 ? 255 : static_cast<int>(v * 255 + 0.5));
  };
  return EachPixel(image, [&](Byte* p) {
    double v[4] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
    double alpha = 0;
    for (int i = 0; i < 3; ++i) {
      const double k = key[i];
      double av = k < 0.0001 ? v[i] : v[i] > k ? (v[i] - k) / (1 - k) : v[i] < k ? (k - v[i]) / k : 0.0;
      alpha = std::max(alpha, av);
    }
    if (alpha < 0.0001) {
      v[3] = alpha;
    } else {
      for (int i = 0; i < 3; ++i) v[i] = (v[i] - key[i]) / alpha + key[i];
      v[3] = alpha * v[3];
    }
    for (int i = 0; i < 4; ++i) p[i] = byte(v[i]);
  });
}

QImage Posterize(const QImage& image, int levels) {
  const int L = std::clamp(levels, 2, 256);
  std::array<Byte, 256> lut;
  for (int v = 0; v < 256; ++v) lut[v] = static_cast<Byte>(v * L / 256 * 255 / (L - 1));
  return ChannelTable(image, lut);
}

QImage Sepia(const QImage& image, int level) {
  const int v = IMG::Clamp255(level);
  return EachPixel(image, [v](Byte* p) {
    const int grey = (p[0] + p[1] + p[2]) / 3;
    p[0] = static_cast<Byte>(std::min(255, grey + 2 * v));
    p[1] = static_cast<Byte>(std::min(255, grey + v));
    p[2] = static_cast<Byte>(grey);
  });
}

QImage ValueInvert(const QImage& image) {
  return EachPixel(image, [](Byte* p) {
    const int M = std::max({p[0], p[1], p[2]}), n = std::min({p[0], p[1], p[2]});
    if (M == 0 || M == n) {
      p[0] = p[1] = p[2] = static_cast<Byte>(255 - M);
      return;
    }
    const int h = M / 2;
    bool first = true;
    for (int c = 0; c < 3; ++c) {
      if (first && p[c] == M) {
        p[c] = static_cast<Byte>(255 - M);
        first = false;
      } else {
        p[c] = static_cast<Byte>((p[c] * (255 - M) + h) / M);
      }
    }
  });
}

}  // namespace ORV
