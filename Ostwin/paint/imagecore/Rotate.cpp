#include "Rotate.h"

#include <cmath>
#include <cstdint>

#include "ImageGeometry.h"
#include "PixelAccess.h"

namespace ORV {

QImage Rotate(const QImage& image, int tenths) {
  QImage src = IMG::Rgba(image);
  if (src.isNull()) return {};
  int t = tenths % 3600;
  if (t < 0) t += 3600;
  if (t == 0) return src.copy();
  if (t == 900) return RotateClockwise(src);
  if (t == 1800) return Rotate180(src);
  if (t == 2700) return RotateAntiClockwise(src);

  const int w = src.width(), h = src.height();
  QImage out(w, h, QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  const double rad = t * M_PI / 1800.0;
  // Fixed point with 16 fractional bits; the inverse map of a clockwise
  // turn on screen is the anti-clockwise turn of the destination point.
  constexpr int kShift = 16;
  constexpr long long kOne = 1LL << kShift;
  const long long c = std::llround(std::cos(rad) * kOne), s = std::llround(std::sin(rad) * kOne);
  // Centres in half pixels so that odd sizes turn about their middle pixel.
  const long long cx2 = w, cy2 = h;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* d = out.scanLine(y);
    const long long dy2 = 2LL * y + 1 - cy2;
    for (int x = 0; x < w; ++x) {
      const long long dx2 = 2LL * x + 1 - cx2;
      // Source position of the pixel centre, minus a half pixel, in fixed point.
      long long sx = (c * dx2 + s * dy2 + (cx2 - 1) * kOne) / 2;
      long long sy = (-s * dx2 + c * dy2 + (cy2 - 1) * kOne) / 2;
      long long x0 = sx >> kShift, y0 = sy >> kShift;
      std::uint64_t fx = static_cast<std::uint64_t>(sx - x0 * kOne) >> 8;  // 8 bits
      std::uint64_t fy = static_cast<std::uint64_t>(sy - y0 * kOne) >> 8;
      std::uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        long long px = x0 + (k & 1), py = y0 + (k >> 1);
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        std::uint64_t wgt = ((k & 1) ? fx : 256 - fx) * ((k >> 1) ? fy : 256 - fy);
        if (wgt == 0) continue;
        const std::uint8_t* p = src.constScanLine(static_cast<int>(py)) + 4 * px;
        std::uint64_t wa = wgt * p[3];
        a += wa;
        r += wa * p[0];
        g += wa * p[1];
        b += wa * p[2];
      }
      std::uint8_t* q = d + 4 * x;
      q[3] = static_cast<std::uint8_t>((a + 32768) >> 16);
      q[0] = a ? static_cast<std::uint8_t>((r + a / 2) / a) : 0;
      q[1] = a ? static_cast<std::uint8_t>((g + a / 2) / a) : 0;
      q[2] = a ? static_cast<std::uint8_t>((b + a / 2) / a) : 0;
    }
  }
  return out;
}

}  // namespace ORV
