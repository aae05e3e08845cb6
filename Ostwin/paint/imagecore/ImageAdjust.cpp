/*
 * Implements the tone adjustments on top of IMG's per-pixel passes. Contrast and Colorize map each
 * pixel word on its own. Equalight first counts a grey histogram over row bands in parallel, then
 * picks low and high bounds from it and stretches every colour channel between them. Alpha is
 * passed through by each of them.
 */
#include "ImageAdjust.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "PixelPass.h"

namespace ORV {

namespace {

using IMG::Alpha;
using IMG::Blue;
using IMG::Green;
using IMG::Red;
using IMG::Word;
using Px = std::uint32_t;

// The same function of the value for each colour channel; alpha stays.
template <typename F>
QImage EachChannel(const QImage& image, F f) {
  // `f` gets each colour channel as an int, and its result goes straight into Word, so callers
  // clamp to 0..255 themselves.
  return IMG::EachPixelWord(image, [f](Px p) {
    return Word(f(static_cast<int>(Red(p))), f(static_cast<int>(Green(p))), f(static_cast<int>(Blue(p))),
                Alpha(p));
  });
}

}  // namespace

QImage Contrast(const QImage& image, int amount) {
  return EachChannel(image, [amount](int v) {
    // Example with amount 300: v = 200 gives (72 × 300 >> 8) + 128 = 84 + 128 = 212, and v = 50
    // gives (-23400 >> 8) + 128 = -92 + 128 = 36.
    return static_cast<Px>(std::clamp(((v - 128) * amount >> 8) + 128, 0, 255));
  });
}

QImage Equalight(const QImage& image, int threshold) {
  // The image is converted to RGBA first, so every scanline is a run of 4-byte pixels for the
  // counting below.
  const QImage src = IMG::Rgba(image);
  // Counted band by band on the thread pool: a row's greys first (a loop
  // the compiler vectorises), then counted into four tables in turn, so
  // that runs of one grey do not wait on one counter.
  std::array<long long, 256> histogram{};
  // The mutex guards only the merge of each band's local tables into the shared histogram; the
  // counting itself runs unlocked.
  std::mutex merge;
  const int width = src.width();
  IMG::ForRowBands(src.height(), src.sizeInBytes(), [&](int first, int end) {
    std::array<std::array<std::uint32_t, 256>, 4> counts{};
    // There are three spare zero bytes past the row, so the four-at-a-time loop may read up to x +
    // 3. Those bytes are never written, so they stay grey 0.
    std::vector<std::uint8_t> greys(static_cast<std::size_t>(width) + 3, 0);
    const auto grey = [](Px p) {
      return static_cast<Px>(Grayscale(int(Red(p)), int(Green(p)), int(Blue(p))));
    };
    for (int y = first; y < end; ++y) {
      const auto* row = reinterpret_cast<const Px*>(src.constScanLine(y));
      IMG::EachByteOfRow(row, greys.data(), width, grey);
      // Example: for width 6 the loop runs at x = 0 and x = 4. The second step also counts
      // greys[6] and greys[7], which are padding, into tables 2 and 3.
      for (int x = 0; x < width; x += 4) {
        ++counts[0][greys[x]];
        ++counts[1][greys[x + 1]];
        ++counts[2][greys[x + 2]];
        ++counts[3][greys[x + 3]];
      }
    }
    // The padding after the row counted as grey 0 in the tables it fell in.
    const int padding = (4 - width % 4) % 4;
    // With padding 2 (width 6), tables 3 and 2 each lose one grey-0 count per row of the band.
    // Table 1 loses counts only when the padding is 3.
    counts[3][0] -= static_cast<std::uint32_t>(padding > 0 ? end - first : 0);
    counts[2][0] -= static_cast<std::uint32_t>(padding > 1 ? end - first : 0);
    counts[1][0] -= static_cast<std::uint32_t>(padding > 2 ? end - first : 0);
    const std::lock_guard lock(merge);
    for (const auto& c : counts)
      for (int v = 0; v < 256; ++v) histogram[v] += c[v];
  });
  // Example: a threshold of 40 on an 8 × 8 image gives n = 40 × 64 >> 8 = 10.
  const long long n = static_cast<long long>(threshold) * src.width() * src.height() >> 8;
  int lo = 0, hi = 255;
  // lo moves up while the running count from level 0 is at most n, so it stops at the first level
  // where the count exceeds n. With threshold 0 that is the darkest grey present. hi mirrors this
  // from 255 down.
  for (long long sum = histogram[0]; sum <= n && lo < 255;) sum += histogram[++lo];
  for (long long sum = histogram[255]; sum <= n && hi > 0;) sum += histogram[--hi];
  // When lo >= hi there is no range to stretch, as in a single-grey image, so an unchanged copy is
  // returned.
  if (lo >= hi) return src.copy();
  const int range = hi - lo;
  const float over = 1.0f / static_cast<float>(range);
  return EachChannel(src, [lo, range, over](int v) {
    // Example with lo = 20 and hi = 220: v = 120 becomes 100 × 255 divided by 200. Values below lo
    // give 0, and values above hi give 255.
    return static_cast<Px>(IMG::DivideByReciprocal(std::clamp(v - lo, 0, range) * 255, over));
  });
}

QImage Colorize(const QImage& image, QColor color, int alpha) {
  alpha = IMG::Clamp255(alpha);
  // Adding alpha >> 7 turns 255 into 256, so full strength replaces a channel exactly, while 100
  // stays 100.
  const int a = alpha + (alpha >> 7);
  const int red = color.red(), green = color.green(), blue = color.blue();
  return IMG::EachPixelWord(image, [a, red, green, blue](Px p) {
    const int r = static_cast<int>(Red(p)), g = static_cast<int>(Green(p)), b = static_cast<int>(Blue(p));
    int grey = Grayscale(r, g, b);
    // The grey gets the same lift, so 255 becomes 256 and white times tint channel t, shifted by
    // 8, gives t itself.
    grey += grey >> 7;
    const int tr = r + (a * (((grey * red) >> 8) - r) >> 8), tg = g + (a * (((grey * green) >> 8) - g) >> 8),
              tb = b + (a * (((grey * blue) >> 8) - b) >> 8);
    return Word(static_cast<Px>(tr) & 0xFF, static_cast<Px>(tg) & 0xFF, static_cast<Px>(tb) & 0xFF, Alpha(p));
  });
}

}  // namespace ORV
