/*
 * Implements the whole-pixel geometry. Each operation converts its input to RGBA8888 first, then
 * copies 32-bit pixel words or row spans into a new image, so no pixels are blended; FitInto alone
 * hands oversize images to Rescale. Turn is the shared loop behind the three rotations, each
 * supplying only its coordinate map.
 */
#include "ImageGeometry.h"

#include <cstdint>
#include <cstring>

#include "PixelAccess.h"
#include "Rescale.h"

namespace ORV {

using IMG::Rgba;

QImage Crop(const QImage& image, const QRect& rect) {
  QImage src = Rgba(image);
  // normalized() turns a rectangle with negative width or height around, and intersected() clips
  // it to the image.
  QRect r = rect.normalized().intersected(src.rect());
  if (r.isEmpty()) return {};
  return src.copy(r);
}

QImage CanvasSize(const QImage& image, int w, int h, int anchor) {
  if (w < 1 || h < 1) return {};
  QImage out(w, h, QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  out.fill(Qt::transparent);
  QImage src = Rgba(image);
  if (src.isNull()) return out;
  if (anchor < 0 || anchor > 8) anchor = 0;
  // `part` 0 keeps the old edge, 1 centres with the half truncated toward zero, and 2 aligns the
  // far edge. long long keeps the difference of two large ints from overflowing. Example: a new
  // width of 64, an old width of 100 and anchor 4 give d = -36, so the offset is -18.
  auto offset = [](int newSide, int oldSide, int part) {
    long long d = static_cast<long long>(newSide) - oldSide;
    return static_cast<int>(part == 0 ? 0 : part == 1 ? d / 2 : d);
  };
  int ox = offset(w, src.width(), anchor % 3);
  int oy = offset(h, src.height(), anchor / 3);
  // Only the part of the placed image inside the canvas is copied. With ox = -18, the target
  // starts at column 0 and its source column is 18.
  QRect target = QRect(ox, oy, src.width(), src.height()).intersected(out.rect());
  for (int y = target.top(); y < target.top() + target.height(); ++y) {
    const std::uint8_t* s = src.constScanLine(y - oy) + 4 * (target.left() - ox);
    std::memcpy(out.scanLine(y) + 4 * target.left(), s, 4 * static_cast<std::size_t>(target.width()));
  }
  return out;
}

namespace {
// Writes source pixel (x, y) to map(x, y) of a w x h destination.
template <typename Map>
QImage Turn(const QImage& image, bool swap, Map map) {
  QImage src = Rgba(image);
  if (src.isNull()) return {};
  int w = src.width(), h = src.height();
  // The quarter turns swap width and height; the half turn keeps them.
  QImage out(swap ? h : w, swap ? w : h, QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* s = reinterpret_cast<const std::uint32_t*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      QPoint p = map(x, y, w, h);
      reinterpret_cast<std::uint32_t*>(out.scanLine(p.y()))[p.x()] = s[x];
    }
  }
  return out;
}
}  // namespace

QImage RotateClockwise(const QImage& image) {
  // Example on a 3 × 2 image: source (0, 0) goes to (1, 0), so the top-left corner becomes the
  // top-right.
  return Turn(image, true, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); });
}

QImage RotateAntiClockwise(const QImage& image) {
  return Turn(image, true, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); });
}

QImage Rotate180(const QImage& image) {
  return Turn(image, false, [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); });
}

QSize GetFitSize(QSize size, int cx, int cy) {
  if (cx < 1 || cy < 1 || size.width() < 1 || size.height() < 1) return {0, 0};
  long long w = size.width(), h = size.height();
  long long fw, fh;
  // The aspect ratios are compared by cross-multiplying in long long. Example: 200 × 100 into 50 ×
  // 50 gives 5000 < 10000, so the width limits, and the fit size is 50 × (100 × 50 / 200) = 50 ×
  // 25.
  if (cx * h >= cy * w) {  // the height limits
    fw = w * cy / h;
    fh = cy;
  } else {
    fw = cx;
    fh = h * cx / w;
  }
  // Truncation can give 0 for a very thin image, so each side is raised to at least 1.
  return {static_cast<int>(std::max(1LL, fw)), static_cast<int>(std::max(1LL, fh))};
}

QImage FitInto(const QImage& image, int cx, int cy) {
  QImage src = Rgba(image);
  // An image that already fits is returned unscaled, and a null image stays null.
  if (src.isNull() || (src.width() <= cx && src.height() <= cy)) return src;
  QSize fit = GetFitSize(src.size(), cx, cy);
  return Rescale(src, fit.width(), fit.height());
}

}  // namespace ORV
