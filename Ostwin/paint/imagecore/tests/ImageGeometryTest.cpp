#include <gtest/gtest.h>

#include "DropShadow.h"
#include "ImageGeometry.h"
#include "ProportionRule.h"
#include "Rescale.h"
#include "Rotate.h"
#include "TestImages.h"

namespace {

using namespace ORV;
using ORV::testing::At;
using ORV::testing::Gradient;
using ORV::testing::Rgba;
using ORV::testing::Uniform;

constexpr Rgba kClear{0, 0, 0, 0};

TEST(Crop, KeepsTheIntersection) {
  const QImage src = Gradient(6, 5);
  struct Case {
    QRect rect;
    QRect kept;  // in source coordinates; empty: null result
  } cases[] = {
      {QRect(0, 0, 3, 4), QRect(0, 0, 3, 4)},    // the painter's (0, 0, right, bottom)
      {QRect(4, 3, 10, 10), QRect(4, 3, 2, 2)},  // reaches past the edge
      {QRect(-2, -1, 4, 3), QRect(0, 0, 2, 2)},  // starts before it
      {QRect(0, 0, 0, 5), QRect()},              // right value 0: nothing
      {QRect(7, 0, 3, 3), QRect()},              // wholly outside
  };
  for (const Case& c : cases) {
    const QImage out = Crop(src, c.rect);
    if (c.kept.isEmpty()) {
      EXPECT_TRUE(out.isNull()) << c.rect.x();
      continue;
    }
    ASSERT_EQ(out.size(), c.kept.size());
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) EXPECT_EQ(At(out, x, y), At(src, c.kept.x() + x, c.kept.y() + y));
  }
}

// Offset = (new - old) x 0, 1/2 or 1 per axis, halves truncated toward zero.
TEST(CanvasSize, EachAnchorPlacesTheImage) {
  const QImage src = Gradient(3, 2);
  struct Case {
    int w, h, anchor, ox, oy;
  } cases[] =
      {
          {7, 6, 0, 0, 0}, {7, 6, 1, 2, 0},  {7, 6, 2, 4, 0},   {7, 6, 3, 0, 2},
          {7, 6, 4, 2, 2}, {7, 6, 5, 4, 2},  {7, 6, 6, 0, 4},   {7, 6, 7, 2, 4},
          {7, 6, 8, 4, 4}, {7, 6, 99, 0, 0}, {2, 1, 8, -1, -1},  // smaller: cut on the anchored side
          {2, 1, 4, 0, 0},                                       // (-1) / 2 and (-1) / 2 truncate to 0
      };
  for (const Case& c : cases) {
    const QImage out = CanvasSize(src, c.w, c.h, c.anchor);
    ASSERT_EQ(out.size(), QSize(c.w, c.h));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const int sx = x - c.ox, sy = y - c.oy;
        const bool inside = sx >= 0 && sy >= 0 && sx < 3 && sy < 2;
        EXPECT_EQ(At(out, x, y), inside ? At(src, sx, sy) : kClear)
            << "anchor " << c.anchor << " at " << x << "," << y;
      }
  }
  EXPECT_TRUE(CanvasSize(src, 0, 5).isNull());
}

TEST(QuarterTurns, MoveEveryPixelExactly) {
  const QImage src = Gradient(5, 3);
  const QImage cw = RotateClockwise(src), acw = RotateAntiClockwise(src), half = Rotate180(src);
  ASSERT_EQ(cw.size(), QSize(3, 5));
  ASSERT_EQ(acw.size(), QSize(3, 5));
  ASSERT_EQ(half.size(), QSize(5, 3));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(At(cw, 2 - y, x), At(src, x, y));  // top-left goes to the top right
      EXPECT_EQ(At(acw, y, 4 - x), At(src, x, y));
      EXPECT_EQ(At(half, 4 - x, 2 - y), At(src, x, y));
    }
  EXPECT_EQ(RotateAntiClockwise(cw), src);
}

TEST(Rotate, MultiplesOf90AreExactTurns) {
  const QImage src = Gradient(5, 3);
  EXPECT_EQ(Rotate(src, 0), src);
  EXPECT_EQ(Rotate(src, 3600), src);
  EXPECT_EQ(Rotate(src, 900), RotateClockwise(src));
  EXPECT_EQ(Rotate(src, -2700), RotateClockwise(src));
  EXPECT_EQ(Rotate(src, 1800), Rotate180(src));
  EXPECT_EQ(Rotate(src, 2700), RotateAntiClockwise(src));
}

TEST(Rotate, OtherAnglesKeepSizeAndColour) {
  const QImage src = Uniform(9, 7, {10, 200, 30, 255});
  for (int tenths : {15, 300, 450, 1234, -450, 3599}) {
    const QImage out = Rotate(src, tenths);
    ASSERT_EQ(out.size(), src.size()) << tenths;
    // The centre stays covered; every pixel with any coverage keeps the colour.
    EXPECT_EQ(At(out, 4, 3), (Rgba{10, 200, 30, 255})) << tenths;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        Rgba p = At(out, x, y);
        if (p[3] != 0) {
          EXPECT_EQ((Rgba{p[0], p[1], p[2], 0}), (Rgba{10, 200, 30, 0})) << tenths;
        }
      }
  }
  // 45 degrees leaves the corners uncovered.
  EXPECT_EQ(At(Rotate(Uniform(21, 21, {1, 2, 3, 255}), 450), 0, 0), kClear);
}

TEST(Rotate, PositiveAnglesTurnClockwiseOnScreen) {
  // A bright pixel right of the centre moves down (y grows downwards).
  QImage src = Uniform(21, 21, {0, 0, 0, 255});
  src.setPixelColor(18, 10, QColor(255, 255, 255));
  const QImage out = Rotate(src, 600);  // 60 degrees: to about (13.5, 17.8)
  EXPECT_GT(At(out, 13, 18)[0] + At(out, 14, 18)[0] + At(out, 13, 17)[0] + At(out, 14, 17)[0], 200);
  EXPECT_EQ(At(out, 13, 2)[0], 0);
}

TEST(FitSize, LargestSizeWithTheProportions) {
  struct Case {
    QSize size;
    int cx, cy;
    QSize fit;
  } cases[] = {
      {{200, 50}, 93, 93, {93, 23}}, {{50, 200}, 93, 93, {23, 93}}, {{64, 64}, 32, 16, {16, 16}},
      {{10, 10}, 64, 64, {64, 64}},  {{1000, 1}, 64, 64, {64, 1}},  // never below 1
      {{0, 5}, 64, 64, {0, 0}},      {{5, 5}, 0, 64, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFitSize(c.size, c.cx, c.cy), c.fit) << c.size.width();
  EXPECT_EQ(FitInto(Gradient(30, 20), 64, 64), Gradient(30, 20));  // fits: unchanged
  EXPECT_EQ(FitInto(Gradient(128, 32), 64, 64).size(), QSize(64, 16));
}

TEST(Rescale, AveragesExactlyAndDeterministically) {
  // 2:1 in both directions averages each 2 x 2 block.
  const QImage src = ORV::testing::Img(4, 2,
                                       {{0, 0, 0, 255},
                                        {100, 50, 2, 255},
                                        {9, 9, 9, 255},
                                        {9, 9, 9, 255},
                                        {200, 0, 0, 255},
                                        {100, 50, 2, 255},
                                        {9, 9, 9, 255},
                                        {9, 9, 9, 255}});
  const QImage half = Rescale(src, 2, 1);
  ASSERT_EQ(half.size(), QSize(2, 1));
  EXPECT_EQ(At(half, 0, 0), (Rgba{100, 25, 1, 255}));
  EXPECT_EQ(At(half, 1, 0), (Rgba{9, 9, 9, 255}));
  // Transparent pixels lend no colour.
  const QImage mix = Rescale(ORV::testing::Img(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 0}}), 1, 1);
  EXPECT_EQ(At(mix, 0, 0), (Rgba{255, 0, 0, 128}));
  // Integer scale-up repeats pixels; the same size is a copy; bad sizes null.
  const QImage g = Gradient(3, 2);
  const QImage up = Rescale(g, 6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(At(up, x, y), At(g, x / 2, y / 3));
  EXPECT_EQ(Rescale(g, 3, 2), g);
  EXPECT_TRUE(Rescale(g, 0, 2).isNull());
  EXPECT_EQ(Rescale(Uniform(7, 5, {1, 2, 3, 4}), 3, 11), Uniform(3, 11, {1, 2, 3, 4}));
}

TEST(ProportionRule, RoundedClampedNeverDividingByZero) {
  struct Case {
    int startChanged, startOther, value, lo, hi;
    std::optional<int> other;
  } cases[] = {
      {200, 100, 50, 0, 10000, 25},    // typing 50 as the width of 200 x 100
      {200, 100, 55, 0, 10000, 28},    // 27.5 rounds up
      {100, 200, 50, 0, 10000, 100},   // the height changed
      {200, 100, 1, 0, 10000, 1},      // 0.5 rounds to 1, and never below 1
      {3, 1, 1, 0, 10000, 1},          // 0.33 is still at least 1
      {1, 100, 500, 0, 10000, 10000},  // clamped to the field's range
      {0, 100, 50, 0, 10000, std::nullopt},
      {100, 0, 50, 0, 10000, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProportionalSide(c.startChanged, c.startOther, c.value, c.lo, c.hi), c.other)
        << c.startChanged << " " << c.value;
}

TEST(DropShadow, GrowsByFiveWithTheShadowBehind) {
  const QImage src = Uniform(10, 10, {255, 0, 0, 255});
  const QImage out = DropShadow(src);
  ASSERT_EQ(out.size(), QSize(15, 15));
  EXPECT_EQ(At(out, 5, 5), (Rgba{255, 0, 0, 255}));  // the image over its shadow
  EXPECT_EQ(At(out, 12, 12), (Rgba{0, 0, 0, 255}));  // the shadow's opaque inside
  EXPECT_EQ(At(out, 12, 2), kClear);                 // beside both
  EXPECT_EQ(At(out, 14, 14)[3], 255);                // replicated edges keep the shadow's corner
  EXPECT_TRUE(DropShadow(QImage()).isNull());
}

}  // namespace
