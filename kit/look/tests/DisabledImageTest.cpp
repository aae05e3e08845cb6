// The greyed image of a disabled control, pixel by pixel on straight colour.
#include <gtest/gtest.h>

#include "DisabledImage.h"

namespace {

// One pixel before and after greying, both as straight colours; what names the case in a failure
// through SCOPED_TRACE.
struct GreyCase {
  const char* what;
  QColor in, want;  // straight colours
};

// Each case is one pixel of a single-row image, so one call greys every case at once. Alpha comes
// out as a third of the input, rounded down: 255 gives 85, 128 gives 42 and 2 gives 0.
TEST(DisabledImageTest, GreysAndFadesStraightColour) {
  const GreyCase cases[] = {
      {"opaque white stays white at a third", QColor(255, 255, 255, 255), QColor(255, 255, 255, 85)},
      {"opaque red", QColor(255, 0, 0, 255), QColor(115, 59, 59, 85)},
      {"opaque black", QColor(0, 0, 0, 255), QColor(0, 0, 0, 85)},
      {"half transparent keeps its colour", QColor(200, 100, 50, 128), QColor(140, 118, 107, 42)},
      {"alpha 2 rounds down to 0", QColor(0, 0, 0, 2), QColor(0, 0, 0, 0)},
      {"clear", QColor(0, 0, 0, 0), QColor(0, 0, 0, 0)},
  };
  // Format_RGBA8888 is not premultiplied, so setPixelColor stores these channels as given and
  // pixelColor reads them back unchanged, which lets whole colours be compared exactly.
  QImage in(int(std::size(cases)), 1, QImage::Format_RGBA8888);
  for (int i = 0; i < int(std::size(cases)); ++i) in.setPixelColor(i, 0, cases[i].in);
  QImage out = GUI_EX::MakeDisabledImage(in, true);
  ASSERT_EQ(out.format(), QImage::Format_RGBA8888);
  ASSERT_EQ(out.size(), in.size());
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(out.pixelColor(i, 0), cases[i].want);
  }
}

// A premultiplied image comes back premultiplied, its colour the same as the
// straight case up to the precision the low alpha leaves.
TEST(DisabledImageTest, PremultipliedInputIsGreyedOnStraightColourAndPremultipliedAgain) {
  QImage in(2, 1, QImage::Format_RGBA8888_Premultiplied);
  in.setPixelColor(0, 0, QColor(200, 100, 50, 128));
  in.setPixelColor(1, 0, QColor(255, 0, 0, 255));
  QImage out = GUI_EX::MakeDisabledImage(in, true);
  ASSERT_EQ(out.format(), QImage::Format_RGBA8888_Premultiplied);
  const QColor want[2] = {QColor(140, 118, 107, 42), QColor(115, 59, 59, 85)};
  for (int i = 0; i < 2; ++i) {
    QColor got = out.pixelColor(i, 0);
    EXPECT_EQ(got.alpha(), want[i].alpha());
    // Premultiplied storage at alpha 42 keeps little colour precision, so alpha is compared
    // exactly and each channel only within 3.
    EXPECT_NEAR(got.red(), want[i].red(), 3);
    EXPECT_NEAR(got.green(), want[i].green(), 3);
    EXPECT_NEAR(got.blue(), want[i].blue(), 3);
  }
}

TEST(DisabledImageTest, EnabledGivesTheImageItself) {
  QImage in(3, 2, QImage::Format_RGBA8888);
  in.fill(QColor(10, 200, 30, 255));
  QImage out = GUI_EX::MakeDisabledImage(in, false);
  // An equal cacheKey means the result shares the input's data, not merely equal pixels.
  EXPECT_EQ(out.cacheKey(), in.cacheKey());
  // A null input stays null even when greying is asked for.
  EXPECT_TRUE(GUI_EX::MakeDisabledImage(QImage(), true).isNull());
}

}  // namespace
