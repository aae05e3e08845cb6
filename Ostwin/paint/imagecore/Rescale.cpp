#include "Rescale.h"

#include <cstdint>
#include <vector>

#include "PixelAccess.h"

namespace ORV {

namespace {

struct Tap {
  int src;
  std::uint32_t weight;
};

// For each destination index, the source indices it covers and by how much.
// Destination pixel i spans [i * srcLen, (i + 1) * srcLen) in units where
// source pixel s spans [s * dstLen, (s + 1) * dstLen); the weights of one
// destination pixel sum to srcLen.
std::vector<std::vector<Tap>> Taps(int srcLen, int dstLen) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(dstLen));
  for (int i = 0; i < dstLen; ++i) {
    long long lo = static_cast<long long>(i) * srcLen, hi = lo + srcLen;
    for (long long s = lo / dstLen; s < srcLen && s * dstLen < hi; ++s) {
      long long a = std::max(lo, s * dstLen), b = std::min(hi, (s + 1) * dstLen);
      if (b > a)
        taps[static_cast<std::size_t>(i)].push_back({static_cast<int>(s), static_cast<std::uint32_t>(b - a)});
    }
  }
  return taps;
}

}  // namespace

QImage Rescale(const QImage& image, int cx, int cy) {
  QImage src = IMG::Rgba(image);
  if (src.isNull() || cx < 1 || cy < 1) return {};
  if (src.width() == cx && src.height() == cy) return src.copy();
  QImage out(cx, cy, QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  const int w = src.width(), h = src.height();
  auto tx = Taps(w, cx), ty = Taps(h, cy);
  // One row of the vertical pass: per source column alpha, then alpha times
  // each colour channel.
  std::vector<std::uint64_t> row(static_cast<std::size_t>(w) * 4);
  const std::uint64_t total = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
  for (int j = 0; j < cy; ++j) {
    std::fill(row.begin(), row.end(), 0);
    for (const Tap& t : ty[static_cast<std::size_t>(j)]) {
      const std::uint8_t* s = src.constScanLine(t.src);
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = s + 4 * x;
        std::uint64_t wa = static_cast<std::uint64_t>(t.weight) * p[3];
        std::uint64_t* acc = &row[static_cast<std::size_t>(x) * 4];
        acc[0] += wa;
        acc[1] += wa * p[0];
        acc[2] += wa * p[1];
        acc[3] += wa * p[2];
      }
    }
    std::uint8_t* d = out.scanLine(j);
    for (int i = 0; i < cx; ++i) {
      std::uint64_t a = 0, r = 0, g = 0, b = 0;
      for (const Tap& t : tx[static_cast<std::size_t>(i)]) {
        const std::uint64_t* acc = &row[static_cast<std::size_t>(t.src) * 4];
        a += t.weight * acc[0];
        r += t.weight * acc[1];
        g += t.weight * acc[2];
        b += t.weight * acc[3];
      }
      std::uint8_t* q = d + 4 * i;
      q[3] = static_cast<std::uint8_t>((a + total / 2) / total);
      q[0] = a ? static_cast<std::uint8_t>((r + a / 2) / a) : 0;
      q[1] = a ? static_cast<std::uint8_t>((g + a / 2) / a) : 0;
      q[2] = a ? static_cast<std::uint8_t>((b + a / 2) / a) : 0;
    }
  }
  return out;
}

}  // namespace ORV
