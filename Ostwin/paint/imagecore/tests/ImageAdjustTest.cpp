#include <gtest/gtest.h>

#include "ImageAdjust.h"
#include "Sharpen.h"
#include "SourceOver.h"
#include "TestImages.h"

namespace {

using namespace ORV;
using ORV::testing::At;
using ORV::testing::Gradient;
using ORV::testing::Img;
using ORV::testing::Rgba;
using ORV::testing::Uniform;

TEST(Contrast, ChannelFormula) {
  struct Case {
    int amount;
    Rgba in, out;
  } cases[] = {
      {256, {0, 128, 255, 7}, {0, 128, 255, 7}},  // identity
      {0, {0, 77, 255, 7}, {128, 128, 128, 7}},   // all grey
      {512, {100, 200, 128, 7}, {72, 255, 128, 7}}, {128, {0, 255, 129, 7}, {64, 191, 128, 7}},
      {1024, {120, 140, 0, 7}, {96, 176, 0, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(At(Contrast(Img(1, 1, {c.in}), c.amount), 0, 0), c.out) << c.amount;
}

// A white dot on black, 3 x 3, opaque.
QImage Dot() {
  QImage img = Uniform(3, 3, {0, 0, 0, 255});
  img.setPixelColor(1, 1, QColor(255, 255, 255));
  return img;
}

TEST(Sharpen, ZeroIsIdentityAndUniformStaysUniform) {
  const QImage g = Gradient(5, 4);
  EXPECT_EQ(Sharpen(g, 0), g);
  for (int a : {-250, -100, 100, 256})
    EXPECT_EQ(Sharpen(Uniform(4, 3, {90, 30, 200, 255}), a), Uniform(4, 3, {90, 30, 200, 255})) << a;
}

TEST(Sharpen, MinusTwoFiftyBlurs) {
  const QImage out = Sharpen(Dot(), -250);
  // Centre (8 * 255 * 6) >> 11; each neighbour sees the dot once, with the
  // border replicated: (250 * 255) >> 11.
  EXPECT_EQ(At(out, 1, 1), (Rgba{5, 5, 5, 255}));
  for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(2, 1), QPoint(2, 2)})
    EXPECT_EQ(At(out, p.x(), p.y()), (Rgba{31, 31, 31, 255}));
}

TEST(Sharpen, PositiveSharpensAndClamps) {
  const QImage out = Sharpen(Dot(), 100);
  EXPECT_EQ(At(out, 1, 1), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At(out, 0, 1), (Rgba{0, 0, 0, 255}));
}

TEST(Sharpen, WorksOnPremultipliedColour) {
  // The transparent blue lends no colour to the blur.
  const QImage out = Sharpen(Img(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 0}}), -250);
  EXPECT_EQ(At(out, 0, 0), (Rgba{255, 0, 0, 161}));
  EXPECT_EQ(At(out, 1, 0), (Rgba{255, 0, 0, 93}));
}

TEST(Sharpen, BlurPassesChainOnThePreviousResult) {
  const QImage once = Sharpen(Dot(), -100);
  EXPECT_EQ(BlurPasses(Dot(), 100, 1), once);
  EXPECT_EQ(BlurPasses(Dot(), 100, 4), Sharpen(Sharpen(Sharpen(once, -100), -100), -100));
  EXPECT_EQ(BlurPasses(Dot(), 100, 0), Dot());
}

TEST(Etched, DarkBecomesGreyAndCastsWhite) {
  QImage src = Uniform(3, 3, {255, 255, 255, 255});
  src.setPixelColor(1, 1, QColor(100, 100, 100));  // 300 < 400
  const QImage out = Etched(src);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      Rgba want = x == 1 && y == 1   ? Rgba{128, 128, 128, 255}
                  : x == 2 && y == 2 ? Rgba{255, 255, 255, 255}
                                     : Rgba{0, 0, 0, 0};
      EXPECT_EQ(At(out, x, y), want) << x << "," << y;
    }
  // Not opaque, or light: not dark.
  EXPECT_EQ(At(Etched(Img(1, 1, {{0, 0, 0, 254}})), 0, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(At(Etched(Img(1, 1, {{200, 100, 100, 255}})), 0, 0), (Rgba{0, 0, 0, 0}));
}

TEST(Equalight, StretchesTheGreyRange) {
  const QImage src =
      Img(4, 1, {{50, 50, 50, 255}, {100, 100, 100, 9}, {150, 150, 150, 255}, {200, 200, 200, 255}});
  const QImage t0 = Equalight(src, 0);
  EXPECT_EQ(At(t0, 0, 0), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(t0, 1, 0), (Rgba{85, 85, 85, 9}));
  EXPECT_EQ(At(t0, 2, 0), (Rgba{170, 170, 170, 255}));
  EXPECT_EQ(At(t0, 3, 0), (Rgba{255, 255, 255, 255}));
  // Threshold 64 of 4 pixels ignores one at each end.
  const QImage t64 = Equalight(src, 64);
  EXPECT_EQ(At(t64, 0, 0), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(At(t64, 1, 0), (Rgba{0, 0, 0, 9}));
  EXPECT_EQ(At(t64, 2, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(Equalight(Uniform(3, 3, {40, 40, 40, 255}), 0), Uniform(3, 3, {40, 40, 40, 255}));
}

// One black, one white and the rest grey 100, on rows of every remainder of
// four pixels: with one pixel allowed at each end, the bounds meet at 100
// and the image stays as it is. A pixel counted too many (or too few) at
// grey 0 moves the low bound and stretches the image.
TEST(Equalight, CountsEachPixelOnceWhateverTheRowWidth) {
  for (int width = 4; width <= 7; ++width)
    for (int height : {1, 3}) {
      QImage src = Uniform(width, height, {100, 100, 100, 255});
      src.setPixelColor(0, 0, QColor(0, 0, 0));
      src.setPixelColor(width - 1, height - 1, QColor(255, 255, 255));
      const int threshold = 256 / (width * height) + 1;  // n = 1
      EXPECT_EQ(Equalight(src, threshold), src) << width << " x " << height;
    }
}

TEST(Colorize, BlendsTowardsTheTintedGrey) {
  struct Case {
    int alpha;
    Rgba out;
  } cases[] = {
      {255, {140, 0, 0, 77}}, {100, {115, 91, 121, 77}}, {0, {100, 150, 200, 77}}, {-5, {100, 150, 200, 77}}};
  for (const Case& c : cases)
    EXPECT_EQ(At(Colorize(Img(1, 1, {{100, 150, 200, 77}}), QColor(255, 0, 0), c.alpha), 0, 0), c.out)
        << c.alpha;
}

TEST(SourceOver, StraightAlphaCompositing) {
  const QImage dst = Uniform(3, 2, {0, 0, 255, 255});
  const QImage out = SourceOver(dst, Img(1, 1, {{255, 0, 0, 128}}), 2, 1);
  EXPECT_EQ(At(out, 2, 1), (Rgba{128, 0, 127, 255}));
  EXPECT_EQ(At(out, 1, 1), (Rgba{0, 0, 255, 255}));
  // Over transparency the source is kept; a transparent source changes nothing;
  // a source past the edge is clipped.
  EXPECT_EQ(At(SourceOver(Uniform(1, 1, {0, 0, 0, 0}), Img(1, 1, {{10, 20, 30, 40}}), 0, 0), 0, 0),
            (Rgba{10, 20, 30, 40}));
  EXPECT_EQ(SourceOver(dst, Uniform(5, 5, {9, 9, 9, 0}), -1, -1), dst);
  EXPECT_EQ(At(SourceOver(dst, Uniform(2, 2, {1, 2, 3, 255}), 2, 1), 2, 1), (Rgba{1, 2, 3, 255}));
}

}  // namespace
