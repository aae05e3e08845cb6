/*
 * Pixel helpers for straight RGBA8888 QImages: format conversion, blank images, clipped copies of
 * 32-bit pixel blocks, packing frames into one horizontal strip, nearest-neighbour scaling of a
 * whole image or of one part of the scaled result, an opacity test and a file title.
 * PackFramesToStrip builds on the others: it allocates a blank strip, converts each frame and
 * copies it in row by row through BlitImage.
 */
#include "model/ImageHelpers.h"

#include <algorithm>
#include <cstddef>

namespace ORV {

QImage ToEditorImage(const QImage& image) {
  if (image.isNull() || image.format() == QImage::Format_RGBA8888) return image;
  return image.convertToFormat(QImage::Format_RGBA8888);
}

QImage TransparentImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGBA8888);
  img.fill(0);
  return img;
}

void BlitImage(std::uint32_t* dst, int dstWidth, int dstHeight, const std::uint32_t* src, int x, int y, int w,
               int h) {
  // Starting j at -y skips rows above the destination, and the y + j test stops at rows below it.
  for (int j = std::max(0, -y); j < h && y + j < dstHeight; ++j) {
    int i0 = std::max(0, -x);
    // Example: x = -3, w = 10, dstWidth = 5 gives i0 = 3 and i1 = 8, so source columns 3..7 land
    // in destination columns 0..4.
    int i1 = std::min(w, dstWidth - x);
    // The column range is the same for every row, so an empty range means no part of the block is
    // visible.
    if (i1 <= i0) return;
    std::copy(src + static_cast<std::ptrdiff_t>(j) * w + i0, src + static_cast<std::ptrdiff_t>(j) * w + i1,
              dst + static_cast<std::ptrdiff_t>(y + j) * dstWidth + x + i0);
  }
}

QImage PackFramesToStrip(const std::vector<QImage>& frames) {
  if (frames.empty() || frames[0].isNull()) return {};
  const int w = frames[0].width();
  const int h = frames[0].height();
  // Widths beyond the int range give a null image rather than an overflowing size. For example, 3
  // frames 64 wide make a 192-pixel strip with frame 1 at x = 64.
  if (static_cast<long long>(w) * static_cast<long long>(frames.size()) > 0x7FFFFFFF) return {};
  QImage strip = TransparentImage(w * static_cast<int>(frames.size()), h);
  if (strip.isNull()) return {};
  auto* dst = reinterpret_cast<std::uint32_t*>(strip.bits());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    QImage f = ToEditorImage(frames[i]);
    if (f.isNull()) continue;
    // A stray frame is cut to its cell: copy row by row within w x h.
    const int cw = std::min(w, f.width());
    for (int y = 0; y < std::min(h, f.height()); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(f.constScanLine(y));
      BlitImage(dst, strip.width(), h, row, static_cast<int>(i) * w, y, cw, 1);
    }
  }
  return strip;
}

QImage ResizeNearest(const QImage& image, int cx, int cy) {
  if (!image.isNull() && image.width() == cx && image.height() == cy) return ToEditorImage(image);
  return ResizeNearestPart(image, cx, cy, QRect(0, 0, cx, cy));
}

QImage ResizeNearestPart(const QImage& image, int cx, int cy, const QRect& part) {
  if (image.isNull() || cx < 1 || cy < 1) return {};
  const QRect r = part & QRect(0, 0, cx, cy);
  if (r.isEmpty()) return {};
  const QImage src = ToEditorImage(image);
  QImage out(r.size(), QImage::Format_RGBA8888);
  if (src.isNull() || out.isNull()) return {};
  const long long w = src.width(), h = src.height();
  for (int j = 0; j < r.height(); ++j) {
    const long long y = r.y() + j;
    // The source row is y * h / cy rounded down, computed in long long so the product cannot
    // overflow. Example: h = 4, cy = 8, y = 5 reads row 2.
    const auto* row = reinterpret_cast<const std::uint32_t*>(src.constScanLine(static_cast<int>(y * h / cy)));
    auto* outRow = reinterpret_cast<std::uint32_t*>(out.scanLine(j));
    for (int i = 0; i < r.width(); ++i) outRow[i] = row[(r.x() + i) * w / cx];
  }
  return out;
}

bool IsOpaqueAt(const QImage& image, int x, int y) {
  if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
  return qAlpha(image.pixel(x, y)) == 255;
}

std::string FileTitle(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.rfind('.');
  // The dot is searched for in the name only, so "a.tar.gz" gives "a.tar".
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace ORV
