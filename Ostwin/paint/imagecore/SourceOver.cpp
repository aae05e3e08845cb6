/*
 * Composites a straight-alpha image onto a copy of another at an offset, clipped to the
 * destination rectangle, using integer source-over arithmetic scaled by 255.
 */
#include "SourceOver.h"

#include <cstdint>

#include "PixelAccess.h"

namespace ORV {

QImage SourceOver(const QImage& dst, const QImage& src, int x, int y) {
  QImage out = IMG::Rgba(dst).copy();
  QImage s = IMG::Rgba(src);
  if (out.isNull() || s.isNull()) return out;
  QRect area = QRect(x, y, s.width(), s.height()).intersected(out.rect());
  for (int j = area.top(); j < area.top() + area.height(); ++j) {
    const std::uint8_t* sp = s.constScanLine(j - y) + 4 * (area.left() - x);
    std::uint8_t* dp = out.scanLine(j) + 4 * area.left();
    for (int i = 0; i < area.width(); ++i, sp += 4, dp += 4) {
      const int sa = sp[3], da = dp[3];
      // For example, sa = 128 over da = 255 gives keep = 32385 and A255 = 65025, so the result
      // alpha is 255.
      const int keep = da * (255 - sa);  // destination weight, scaled by 255
      const int A255 = sa * 255 + keep;  // result alpha, scaled by 255
      // When both alphas are 0, this branch avoids a division by zero.
      if (A255 == 0) {
        dp[0] = dp[1] = dp[2] = dp[3] = 0;
        continue;
      }
      for (int c = 0; c < 3; ++c)
        dp[c] = static_cast<std::uint8_t>((sp[c] * sa * 255 + dp[c] * keep + A255 / 2) / A255);
      dp[3] = static_cast<std::uint8_t>((A255 + 127) / 255);
    }
  }
  return out;
}

}  // namespace ORV
