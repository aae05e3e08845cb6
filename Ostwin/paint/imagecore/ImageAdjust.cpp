#include "ImageAdjust.h"

#include <array>
#include <cstdint>

#include "PixelAccess.h"

namespace ORV {

namespace {

// Applies f(pixel) to a copy of every pixel.
template <typename F>
QImage PerPixel(const QImage& image, F f) {
  QImage out = IMG::Rgba(image).copy();
  for (int y = 0; y < out.height(); ++y) {
    std::uint8_t* p = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x, p += 4) f(p);
  }
  return out;
}

}  // namespace

int Grayscale(int r, int g, int b) { return (77 * r + 151 * g + 28 * b) >> 8; }

QImage Contrast(const QImage& image, int amount) {
  std::array<std::uint8_t, 256> lut;
  for (int v = 0; v < 256; ++v)
    lut[v] = static_cast<std::uint8_t>(IMG::Clamp255(((v - 128) * amount >> 8) + 128));
  return PerPixel(image, [&](std::uint8_t* p) {
    for (int c = 0; c < 3; ++c) p[c] = lut[p[c]];
  });
}

QImage Equalight(const QImage& image, int threshold) {
  QImage src = IMG::Rgba(image);
  std::array<long long, 256> histogram{};
  for (int y = 0; y < src.height(); ++y) {
    const std::uint8_t* p = src.constScanLine(y);
    for (int x = 0; x < src.width(); ++x, p += 4) ++histogram[Grayscale(p[0], p[1], p[2])];
  }
  const long long n = static_cast<long long>(threshold) * src.width() * src.height() >> 8;
  int lo = 0, hi = 255;
  for (long long sum = histogram[0]; sum <= n && lo < 255;) sum += histogram[++lo];
  for (long long sum = histogram[255]; sum <= n && hi > 0;) sum += histogram[--hi];
  if (lo >= hi) return src.copy();
  std::array<std::uint8_t, 256> lut;
  for (int v = 0; v < 256; ++v) lut[v] = static_cast<std::uint8_t>(IMG::Clamp255((v - lo) * 255 / (hi - lo)));
  return PerPixel(src, [&](std::uint8_t* p) {
    for (int c = 0; c < 3; ++c) p[c] = lut[p[c]];
  });
}

QImage Colorize(const QImage& image, QColor color, int alpha) {
  alpha = IMG::Clamp255(alpha);
  const int a = alpha + (alpha >> 7);
  const int tint[3] = {color.red(), color.green(), color.blue()};
  return PerPixel(image, [&](std::uint8_t* p) {
    int g = Grayscale(p[0], p[1], p[2]);
    g += g >> 7;
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<std::uint8_t>(p[c] + (a * (((g * tint[c]) >> 8) - p[c]) >> 8));
  });
}

}  // namespace ORV
