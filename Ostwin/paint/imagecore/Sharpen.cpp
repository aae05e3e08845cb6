/*
 * Applies 3 x 3 neighbourhood filters to straight RGBA8888 images: sharpening or blurring, which
 * works on a premultiplied copy, and the etched look, which works on the straight pixels. Each3x3
 * visits every output pixel and hands a per-pixel lambda the three source rows and three column
 * indices, with borders replicated. Sharpen premultiplies first so that each neighbour weighs by
 * its alpha, then converts the filtered values back. BlurPasses feeds each result into the next
 * call.
 */
#include "Sharpen.h"

#include <cstdint>
#include <vector>

#include "PixelAccess.h"

namespace ORV {

namespace {

using IMG::Clamp255;

// Calls f(out, rows, x0, x1, x2) for every pixel with the three source rows
// (above, same, below) and the three columns, borders replicated.
template <typename F>
void Each3x3(const QImage& src, QImage& out, F f) {
  const int w = src.width(), h = src.height();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* rows[3] = {src.constScanLine(y > 0 ? y - 1 : 0), src.constScanLine(y),
                                   src.constScanLine(y + 1 < h ? y + 1 : h - 1)};
    std::uint8_t* d = out.scanLine(y);
    // At the edges the missing neighbour is the pixel itself: at x = 0 both x0 and x1 are 0.
    for (int x = 0; x < w; ++x) f(d + 4 * x, rows, x > 0 ? x - 1 : 0, x, x + 1 < w ? x + 1 : w - 1);
  }
}

QImage Premultiplied(const QImage& src) {
  QImage p(src.size(), QImage::Format_RGBA8888);
  if (p.isNull()) return {};
  for (int y = 0; y < src.height(); ++y) {
    const std::uint8_t* s = src.constScanLine(y);
    std::uint8_t* d = p.scanLine(y);
    for (int x = 0; x < src.width(); ++x, s += 4, d += 4) {
      d[0] = static_cast<std::uint8_t>(IMG::Premul(s[0], s[3]));
      d[1] = static_cast<std::uint8_t>(IMG::Premul(s[1], s[3]));
      d[2] = static_cast<std::uint8_t>(IMG::Premul(s[2], s[3]));
      d[3] = s[3];
    }
  }
  return p;
}

}  // namespace

QImage Sharpen(const QImage& image, int amount) {
  QImage src = IMG::Rgba(image);
  if (src.isNull()) return {};
  // An amount of 0 skips the filter and returns an unchanged copy.
  if (amount == 0) return src.copy();
  QImage pre = Premultiplied(src);
  QImage out(src.size(), QImage::Format_RGBA8888);
  if (pre.isNull() || out.isNull()) return {};
  const int na = 256 + amount;
  Each3x3(pre, out, [&](std::uint8_t* d, const std::uint8_t* const* r, int x0, int x1, int x2) {
    int v[4];
    for (int c = 0; c < 4; ++c) {
      int sum = r[0][4 * x0 + c] + r[0][4 * x1 + c] + r[0][4 * x2 + c] + r[1][4 * x0 + c] + r[1][4 * x2 + c] +
                r[2][4 * x0 + c] + r[2][4 * x1 + c] + r[2][4 * x2 + c];
      // The centre weight 8 x na minus eight neighbour weights of `amount` always totals 8 x 256 =
      // 2048 = 1 << 11. A uniform area therefore maps to itself for any amount: (8p(256 + a) -
      // 8ap) >> 11 = p.
      v[c] = Clamp255((8 * r[1][4 * x1 + c] * na - amount * sum) >> 11);
    }
    d[3] = static_cast<std::uint8_t>(v[3]);
    // Alpha is filtered like the colours, and each filtered colour is then unpremultiplied by the
    // filtered alpha.
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(IMG::Unpremul(v[c], v[3]));
  });
  return out;
}

QImage BlurPasses(const QImage& image, int blur, int passes) {
  QImage img = IMG::Rgba(image).copy();
  // Each pass filters the previous result; zero or negative passes return the RGBA copy unchanged.
  for (int i = 0; i < passes; ++i) img = Sharpen(img, -blur);
  return img;
}

QImage Etched(const QImage& image) {
  QImage src = IMG::Rgba(image);
  if (src.isNull()) return {};
  QImage out(src.size(), QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  // Dark means fully opaque with a channel sum below 400; for example, 130 + 130 + 130 = 390
  // counts as dark.
  auto dark = [](const std::uint8_t* p) { return p[3] == 255 && p[0] + p[1] + p[2] < 400; };
  Each3x3(src, out, [&](std::uint8_t* d, const std::uint8_t* const* r, int x0, int x1, int) {
    std::uint8_t v[4] = {0, 0, 0, 0};
    // The centre is tested first, so a dark pixel stays grey even when its upper-left neighbour is
    // dark. On the top row or left column the replicated border makes that neighbour the pixel
    // above, the pixel to the left, or the pixel itself.
    if (dark(r[1] + 4 * x1))
      v[0] = v[1] = v[2] = 128, v[3] = 255;
    else if (dark(r[0] + 4 * x0))
      v[0] = v[1] = v[2] = v[3] = 255;
    for (int c = 0; c < 4; ++c) d[c] = v[c];
  });
  return out;
}

}  // namespace ORV
