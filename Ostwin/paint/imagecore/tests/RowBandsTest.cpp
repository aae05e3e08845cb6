#include <gtest/gtest.h>

#include <QThreadPool>

#include <atomic>
#include <vector>

#include "PixelFilters.h"
#include "PixelPass.h"
#include "RowBands.h"

namespace {

using namespace ORV;

// Every row of a large pass is done once, on one thread or on several, and
// the pass has ended when the call returns.
TEST(RowBands, EveryRowOnceOnAnyNumberOfThreads) {
  const int saved = QThreadPool::globalInstance()->maxThreadCount();
  for (int threads : {1, 2, 4}) {
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    for (int height : {1, 7, 1000}) {
      std::vector<std::atomic<int>> done(static_cast<std::size_t>(height));
      IMG::ForRowBands(height, 64LL << 20, [&](int first, int end) {
        for (int y = first; y < end; ++y) ++done[static_cast<std::size_t>(y)];
      });
      for (int y = 0; y < height; ++y) ASSERT_EQ(done[static_cast<std::size_t>(y)], 1) << threads << " " << y;
    }
  }
  QThreadPool::globalInstance()->setMaxThreadCount(saved);
}

// A picture large enough to be split over threads, of a width that leaves
// pixels after the last full vector, comes out pixel for pixel.
TEST(RowBands, LargeImageEveryPixel) {
  QImage src(701, 503, QImage::Format_RGBA8888);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      reinterpret_cast<std::uint32_t*>(src.scanLine(y))[x] = std::uint32_t(x * 2654435761u ^ y * 40503u);
  const QImage out = InvertColors(src);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      ASSERT_EQ(reinterpret_cast<const std::uint32_t*>(out.constScanLine(y))[x],
                reinterpret_cast<const std::uint32_t*>(src.constScanLine(y))[x] ^ 0x00FFFFFFu)
          << x << "," << y;
}

// The float quotient the filters use is the integer one for every
// numerator and divisor they give it.
TEST(PixelPass, DivideByReciprocalIsExact) {
  for (int d = 1; d <= 255; ++d) {
    const float rcp = 1.0f / static_cast<float>(d);
    for (int n = 0; n < 1 << 16; ++n)
      if (IMG::DivideByReciprocal(n, rcp) != n / d) FAIL() << n << " / " << d;
  }
}

}  // namespace
