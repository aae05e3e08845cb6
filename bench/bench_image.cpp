// bench_image: the painter's image operations on a 4096 x 4096 image, in
// megapixels per second, beside a plain copy of the same image (the memory
// speed every per-pixel pass is bounded by). One core; best of three runs.
// Target: each per-pixel filter within 4 times the copy's time.
#include <QColor>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "ImageAdjust.h"
#include "PixelFilters.h"
#include "Rescale.h"
#include "Rotate.h"
#include "Sharpen.h"

namespace {

using namespace ORV;

constexpr int kSide = 4096;

QImage Source() {
  QImage img(kSide, kSide, QImage::Format_RGBA8888);
  for (int y = 0; y < kSide; ++y) {
    uchar* p = img.scanLine(y);
    for (int x = 0; x < kSide; ++x, p += 4) {
      p[0] = static_cast<uchar>(x * 7 + y);
      p[1] = static_cast<uchar>(y * 3 + x / 5);
      p[2] = static_cast<uchar>((x ^ y) * 5);
      p[3] = static_cast<uchar>(255 - (x + y) % 97);
    }
  }
  return img;
}

// Seconds of the fastest of three runs.
double Time(const std::function<QImage()>& run) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    QImage out = run();
    const auto t1 = std::chrono::steady_clock::now();
    if (out.isNull()) std::printf("  (null result)\n");
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

}  // namespace

int main() {
  const QImage src = Source();
  const double mp = static_cast<double>(kSide) * kSide / 1e6;
  const double copy = Time([&] { return src.copy(); });
  std::printf("bench_image: %d x %d (%.1f MP), one core, best of 3\n", kSide, kSide, mp);
  std::printf("  %-22s %9.1f MP/s  (1.00 x copy time)\n", "copy", mp / copy);

  struct Op {
    const char* name;
    bool perPixel;  // held to the 4 x copy target
    std::function<QImage()> run;
  };
  const std::vector<Op> ops = {
      {"InvertColors", true, [&] { return InvertColors(src); }},
      {"FillRgbKeepAlpha", true, [&] { return FillRgbKeepAlpha(src, QColor(0, 0, 0)); }},
      {"RotateColor (RBG)", true, [&] { return RotateColor(src, 0); }},
      {"RotateColor (GRAY)", true, [&] { return RotateColor(src, 9); }},
      {"MinMaxRgb", true, [&] { return MinMaxRgb(src, 30, 200); }},
      {"MaxRgb", true, [&] { return MaxRgb(src, 1); }},
      {"ColorToAlpha", true, [&] { return ColorToAlpha(src, QColor(255, 255, 255)); }},
      {"Posterize", true, [&] { return Posterize(src, 4); }},
      {"Sepia", true, [&] { return Sepia(src, 30); }},
      {"ValueInvert", true, [&] { return ValueInvert(src); }},
      {"Contrast", true, [&] { return Contrast(src, 400); }},
      {"Equalight", true, [&] { return Equalight(src, 10); }},
      {"Colorize", true, [&] { return Colorize(src, QColor(0, 128, 255), 100); }},
      {"Sharpen", false, [&] { return Sharpen(src, 100); }},
      {"Rescale to 2048", false, [&] { return Rescale(src, kSide / 2, kSide / 2); }},
      {"Rescale to 5000", false, [&] { return Rescale(src, 5000, 5000); }},
      {"Rotate 30 degrees", false, [&] { return Rotate(src, 300); }},
  };
  int misses = 0;
  for (const Op& op : ops) {
    const double t = Time(op.run);
    const double ratio = t / copy;
    const bool miss = op.perPixel && ratio > 4.0;
    misses += miss;
    std::printf("  %-22s %9.1f MP/s  (%.2f x copy time)%s\n", op.name, mp / t, ratio,
                miss ? "  above 4 x" : "");
  }
  std::printf("  per-pixel filters above 4 x copy time: %d\n", misses);
  return 0;
}
