#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PixelFilters.h"
#include "PixelPass.h"
#include "TestImages.h"

namespace {

using namespace ORV;
using ORV::testing::At;
using ORV::testing::Rgba;

struct FilterCase {
  std::string name;
  std::function<QImage(const QImage&)> filter;
  Rgba in, out;
};

// A case shows as its name in failure messages.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// One row per behaviour, each a single pixel in and out, byte for byte.
const std::vector<FilterCase>& Cases() {
  static const std::vector<FilterCase> cases = {
      {"InvertKeepsAlpha",
       [](const QImage& i) { return InvertColors(i); },
       {10, 20, 30, 128},
       {245, 235, 225, 128}},
      {"FillRgb",
       [](const QImage& i) { return FillRgbKeepAlpha(i, QColor(200, 100, 50)); },
       {1, 2, 3, 4},
       {200, 100, 50, 4}},
      {"FillInvalidIsBlack",
       [](const QImage& i) { return FillRgbKeepAlpha(i, QColor()); },
       {1, 2, 3, 4},
       {0, 0, 0, 4}},
      {"Rotate0Rbg", [](const QImage& i) { return RotateColor(i, 0); }, {10, 20, 30, 100}, {10, 30, 20, 100}},
      {"Rotate1Bgr", [](const QImage& i) { return RotateColor(i, 1); }, {10, 20, 30, 100}, {30, 20, 10, 100}},
      {"Rotate2Brg", [](const QImage& i) { return RotateColor(i, 2); }, {10, 20, 30, 100}, {30, 10, 20, 100}},
      {"Rotate3Grb", [](const QImage& i) { return RotateColor(i, 3); }, {10, 20, 30, 100}, {20, 10, 30, 100}},
      {"Rotate4Gbr", [](const QImage& i) { return RotateColor(i, 4); }, {10, 20, 30, 100}, {20, 30, 10, 100}},
      {"Rotate5RedKeepsAlpha",
       [](const QImage& i) { return RotateColor(i, 5); },
       {10, 20, 30, 100},
       {10, 10, 10, 100}},
      {"Rotate6GreenOpaque",
       [](const QImage& i) { return RotateColor(i, 6); },
       {10, 20, 30, 100},
       {20, 20, 20, 255}},
      {"Rotate7BlueOpaque",
       [](const QImage& i) { return RotateColor(i, 7); },
       {10, 20, 30, 100},
       {30, 30, 30, 255}},
      {"Rotate8Alpha",
       [](const QImage& i) { return RotateColor(i, 8); },
       {10, 20, 30, 100},
       {100, 100, 100, 255}},
      {"Rotate9Gray",
       [](const QImage& i) { return RotateColor(i, 9); },
       {10, 20, 31, 100},
       {20, 20, 20, 100}},
      {"Rotate12Unchanged",
       [](const QImage& i) { return RotateColor(i, 12); },
       {10, 20, 30, 100},
       {10, 20, 30, 100}},
      {"RotateMinus1Unchanged",
       [](const QImage& i) { return RotateColor(i, -1); },
       {10, 20, 30, 100},
       {10, 20, 30, 100}},
      {"MinMaxBoundsClamped",
       [](const QImage& i) { return MinMaxRgb(i, -5, 300); },
       {0, 128, 255, 9},
       {0, 128, 255, 9}},
      {"MinMaxClamps",
       [](const QImage& i) { return MinMaxRgb(i, 40, 200); },
       {10, 220, 75, 9},
       {40, 200, 75, 9}},
      {"MinAboveMaxGivesMax",
       [](const QImage& i) { return MinMaxRgb(i, 100, 50); },
       {10, 200, 75, 9},
       {50, 50, 50, 9}},
      {"MaxRgbKeepsLargest", [](const QImage& i) { return MaxRgb(i, 1); }, {10, 20, 20, 77}, {0, 20, 20, 77}},
      {"MaxRgbBlack", [](const QImage& i) { return MaxRgb(i, 1); }, {0, 0, 0, 5}, {0, 0, 0, 5}},
      {"MaxRgbGrey", [](const QImage& i) { return MaxRgb(i, 1); }, {50, 50, 50, 5}, {50, 50, 50, 5}},
      {"MaxRgbRedAlone", [](const QImage& i) { return MaxRgb(i, 1); }, {90, 20, 90, 5}, {90, 0, 90, 5}},
      {"MinRgbKeepsSmallest", [](const QImage& i) { return MaxRgb(i, 0); }, {10, 20, 20, 77}, {10, 0, 0, 77}},
      {"MinRgbTies", [](const QImage& i) { return MaxRgb(i, -3); }, {30, 10, 10, 77}, {0, 10, 10, 77}},
      {"ColorToAlphaKeyPixel",
       [](const QImage& i) { return ColorToAlpha(i, Qt::white); },
       {255, 255, 255, 255},
       {255, 255, 255, 0}},
      {"ColorToAlphaBlackOnWhite",
       [](const QImage& i) { return ColorToAlpha(i, Qt::white); },
       {0, 0, 0, 255},
       {0, 0, 0, 255}},
      {"ColorToAlphaGreyOnWhite",
       [](const QImage& i) { return ColorToAlpha(i, Qt::white); },
       {128, 128, 128, 255},
       {0, 0, 0, 127}},
      // 41/246 x 255 is 42.5 in exact arithmetic and just below it in double.
      {"ColorToAlphaRoundsAsDoubleSums",
       [](const QImage& i) { return ColorToAlpha(i, Qt::white); },
       {9, 50, 14, 255},
       {0, 42, 5, 246}},
      {"ColorToAlphaBlackKey",
       [](const QImage& i) { return ColorToAlpha(i, QColor()); },
       {0, 51, 0, 200},
       {0, 255, 0, 40}},
      // Posterize and Sepia: each expected byte worked out by hand from the
      // filter's formula, wrap-arounds included.
      {"Posterize256Identity",
       [](const QImage& i) { return Posterize(i, 256); },
       {0, 77, 255, 3},
       {0, 77, 255, 3}},
      {"Posterize4WrapsTop",  // 399 div 3 = 133, 1019 div 3 = 339 -> 83
       [](const QImage& i) { return Posterize(i, 4); },
       {0, 100, 255, 3},
       {0, 133, 83, 3}},
      {"Posterize3",  // -1 div 2 = 0, 383 div 2 = 191, 764 div 2 = 382 -> 126
       [](const QImage& i) { return Posterize(i, 3); },
       {0, 128, 255, 3},
       {0, 191, 126, 3}},
      {"Posterize2Wraps",  // 253, 255, 257 -> 1
       [](const QImage& i) { return Posterize(i, 2); },
       {127, 128, 129, 3},
       {253, 255, 1, 3}},
      {"Posterize2ZeroIsMinusOne",  // -1 -> 255, 1, 509 -> 253
       [](const QImage& i) { return Posterize(i, 2); },
       {0, 1, 255, 3},
       {255, 1, 253, 3}},
      {"PosterizeBelow2Is2",  // 253, 255, 399 -> 143
       [](const QImage& i) { return Posterize(i, 0); },
       {127, 128, 200, 3},
       {253, 255, 143, 3}},
      {"SepiaLevel20",  // 30 x 60 x 91 div 3 = 54600 -> 72
       [](const QImage& i) { return Sepia(i, 20); },
       {30, 60, 91, 44},
       {40, 20, 72, 44}},
      {"SepiaWhite",  // 255^3 div 3 = 5527125 -> 85
       [](const QImage& i) { return Sepia(i, 40); },
       {255, 255, 255, 255},
       {80, 40, 85, 255}},
      {"SepiaRedWraps",  // 2 x 200 = 400 -> 144; 230^3 div 3 = 4055666 -> 114
       [](const QImage& i) { return Sepia(i, 200); },
       {230, 230, 230, 1},
       {144, 200, 114, 1}},
      {"ValueInvertBlack", [](const QImage& i) { return ValueInvert(i); }, {0, 0, 0, 9}, {255, 255, 255, 9}},
      {"ValueInvertWhite", [](const QImage& i) { return ValueInvert(i); }, {255, 255, 255, 9}, {0, 0, 0, 9}},
      {"ValueInvertGrey",
       [](const QImage& i) { return ValueInvert(i); },
       {100, 100, 100, 9},
       {155, 155, 155, 9}},
      {"ValueInvertHue", [](const QImage& i) { return ValueInvert(i); }, {200, 100, 0, 9}, {55, 28, 0, 9}},
      {"ValueInvertFirstLargest",
       [](const QImage& i) { return ValueInvert(i); },
       {0, 200, 200, 9},
       {0, 55, 55, 9}},
  };
  return cases;
}

class PixelFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PixelFilter, OnePixelByteForByte) {
  const FilterCase& c = GetParam();
  const QImage src = ORV::testing::Img(1, 1, {c.in});
  const QImage out = c.filter(src);
  ASSERT_EQ(out.size(), QSize(1, 1));
  EXPECT_EQ(At(out, 0, 0), c.out);
  EXPECT_EQ(At(src, 0, 0), c.in);  // the source is untouched
}

INSTANTIATE_TEST_SUITE_P(Table, PixelFilter, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The passes run each row through an AVX2 loop where the processor has one
// and through the baseline loop elsewhere; the tests below run on each on
// purpose, whatever the machine (the AVX2 one is skipped where it is
// missing).
enum class RowLoop { Avx2, Baseline };

class OnRowLoop : public ::testing::TestWithParam<RowLoop> {
 protected:
  void SetUp() override {
    if (GetParam() == RowLoop::Avx2 && !IMG::HasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
    IMG::AllowAvx2(GetParam() == RowLoop::Avx2);
  }
  void TearDown() override { IMG::AllowAvx2(true); }
};

INSTANTIATE_TEST_SUITE_P(Loops, OnRowLoop, ::testing::Values(RowLoop::Avx2, RowLoop::Baseline),
                         [](const auto& info) { return info.param == RowLoop::Avx2 ? "Avx2" : "Baseline"; });

// Every filter maps each pixel on its own: a 37 x 3 image (full groups of
// vector lanes and a rest) gives the same as its pixels one by one, in any
// format handed in.
TEST_P(OnRowLoop, WholeImageEqualsPixelByPixel) {
  const QImage src = ORV::testing::Gradient(37, 3);
  const QImage argb = src.convertToFormat(QImage::Format_ARGB32);
  for (const FilterCase& c : Cases()) {
    const QImage whole = c.filter(argb);
    ASSERT_EQ(whole.format(), QImage::Format_RGBA8888) << c.name;
    ASSERT_EQ(whole.size(), src.size()) << c.name;
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x)
        EXPECT_EQ(At(whole, x, y), At(c.filter(src.copy(x, y, 1, 1)), 0, 0))
            << c.name << " at " << x << "," << y;
  }
}

// At the key colour A is 0: the colour stays and alpha becomes 0, for every
// alpha and in every lane of a row (the AVX2 row gets there by another road
// than the sums).
TEST_P(OnRowLoop, ColorToAlphaAtTheKeyKeepsTheColourAndClearsAlpha) {
  for (const QColor key : {QColor(255, 255, 255), QColor(0, 0, 0), QColor(200, 100, 50)}) {
    QImage src(37, 256, QImage::Format_RGBA8888);
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x)
        src.setPixelColor(x, y, QColor(key.red(), key.green(), key.blue(), y));
    const QImage out = ColorToAlpha(src, key);
    const Rgba want{key.red(), key.green(), key.blue(), 0};
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x)
        ASSERT_EQ(At(out, x, y), want) << key.name().toStdString() << " at " << x << "," << y;
  }
}

// ColorToAlpha gives exactly the bytes of its sums in double precision,
// written out plainly below, for keys at the ends of the range and between:
// for each key two million colours spread over the whole cube (a different
// set each), in rows of 4099 so that rows end in a partial group, with
// alphas spread over the range.
TEST_P(OnRowLoop, ColorToAlphaIsTheDoublePrecisionSums) {
  constexpr int kWidth = 4099, kHeight = 512;
  QImage src(kWidth, kHeight, QImage::Format_RGBA8888);
  ASSERT_EQ(src.bytesPerLine(), kWidth * 4);
  const auto byte = [](double v) { return v <= 0 ? 0u : v >= 1 ? 255u : std::uint32_t(int(v * 255 + 0.5)); };
  for (const QColor key : {QColor(255, 255, 255), QColor(0, 0, 0), QColor(200, 100, 50), QColor(0, 255, 128),
                           QColor(1, 254, 128)}) {
    const double k[3] = {key.red() / 255.0, key.green() / 255.0, key.blue() / 255.0};
    auto* words = reinterpret_cast<std::uint32_t*>(src.bits());
    for (std::uint32_t i = 0; i < kWidth * kHeight; ++i)
      words[i] = (i + std::uint32_t(key.rgb())) * 2654435761u;
    const QImage out = ColorToAlpha(src, key);
    ASSERT_EQ(out.bytesPerLine(), kWidth * 4);
    const auto* got = reinterpret_cast<const std::uint32_t*>(out.constBits());
    for (std::uint32_t i = 0; i < kWidth * kHeight; ++i) {
      const std::uint32_t p = words[i];
      double v[4], a = 0;
      for (int c = 0; c < 4; ++c) v[c] = (p >> 8 * c & 0xFF) / 255.0;
      for (int c = 0; c < 3; ++c)
        a = std::max(a, k[c] < 0.0001 ? v[c]
                        : v[c] > k[c] ? (v[c] - k[c]) / (1 - k[c])
                        : v[c] < k[c] ? (k[c] - v[c]) / k[c]
                                      : 0.0);
      if (a < 0.0001) {
        v[3] = a;
      } else {
        for (int c = 0; c < 3; ++c) v[c] = (v[c] - k[c]) / a + k[c];
        v[3] *= a;
      }
      const std::uint32_t want = byte(v[0]) | byte(v[1]) << 8 | byte(v[2]) << 16 | byte(v[3]) << 24;
      if (got[i] != want)
        FAIL() << key.name().toStdString() << " pixel " << std::hex << p << " gave " << got[i] << " not "
               << want;
    }
  }
}

}  // namespace
