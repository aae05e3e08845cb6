/*
 * Checks the code page mapping against a table of bytes. With the face that "Arial" at 12 pixels
 * resolves to, it checks the metrics, that drawn coverage stays inside the black box, that high
 * bytes draw something, and that drawing clips. It also checks which arguments Open refuses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/font/SystemFont.h"

namespace {

int CoverageSum(const std::vector<uint8_t>& c) {
  int sum = 0;
  for (uint8_t v : c) sum += v;
  return sum;
}

}  // namespace

TEST(CodePage1252, MapsBytesToCodePoints) {
  const struct {
    uint8_t byte;
    uint32_t code;
  } cases[] = {{'A', 'A'},     {0x20, 0x20},   {0x80, 0x20AC}, {0x81, 0x81}, {0x8A, 0x0160}, {0x92, 0x2019},
               {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0xA0},   {0xE9, 0xE9}, {0xFF, 0xFF}};
  // The byte is printed so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(CodePage1252ToUnicode(c.byte), c.code) << int(c.byte);
}

class SystemFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = SystemFont::Open("Arial", 12);
    // A failing assertion in SetUp stops the test before any use of font_.
    ASSERT_NE(font_, nullptr);
  }
  std::unique_ptr<SystemFont> font_;
};

TEST_F(SystemFontTest, MetricsOfTwelvePixelArial) {
  // Liberation Sans at an em of 12 pixels: ascent 11, descent 3.
  EXPECT_GE(font_->Height(), 13);
  EXPECT_LE(font_->Height(), 16);
  EXPECT_GT(font_->Ascent(), font_->Height() / 2);
  const AbcWidths m = font_->Abc('M'), i = font_->Abc('i'), space = font_->Abc(' ');
  EXPECT_GT(m.b, i.b);
  EXPECT_EQ(space.b, 0);
  // A space has an advance but no black box.
  EXPECT_GT(space.a + space.b + space.c, 0);
  // Liberation Sans is metric-compatible: 'M' advances 10 pixels at 12.
  EXPECT_EQ(m.a + m.b + m.c, 10);
}

TEST_F(SystemFontTest, DrawsCoverageWithinTheBlackBox) {
  constexpr int kW = 20, kH = 20;
  std::vector<uint8_t> coverage(kW * kH, 0);
  const AbcWidths abc = font_->Abc('H');
  // With x = 2, ink may only fall in the columns from 2 + A up to, but not including, 2 + A + B.
  font_->Draw('H', 2, 1, coverage.data(), kW, kH);
  EXPECT_GT(CoverageSum(coverage), 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (coverage[y * kW + x]) {
        EXPECT_GE(x, 2 + abc.a);
        EXPECT_LT(x, 2 + abc.a + abc.b);
        EXPECT_LT(y, 1 + font_->Ascent());  // 'H' sits on the baseline
      }
}

TEST_F(SystemFontTest, HighBytesDrawThroughTheCodePage) {
  for (uint8_t c : {uint8_t(0x80), uint8_t(0xE9), uint8_t(0x99)}) {
    std::vector<uint8_t> coverage(20 * 20, 0);
    font_->Draw(c, 2, 1, coverage.data(), 20, 20);
    EXPECT_GT(CoverageSum(coverage), 0) << int(c);
  }
}

TEST_F(SystemFontTest, DrawingIsClippedToTheBuffer) {
  std::vector<uint8_t> coverage(4 * 4, 0);
  // The positions put the glyph partly or wholly outside the 4 x 4 buffer, and the null buffer
  // must be ignored. The test only requires that no call crashes.
  for (int at : {-8, -2, 2, 3}) font_->Draw('W', at, at, coverage.data(), 4, 4);
  font_->Draw('W', 0, 0, nullptr, 4, 4);
  SUCCEED();
}

TEST(SystemFontOpen, RefusesNoFamilyOrNoSize) {
  EXPECT_EQ(SystemFont::Open(nullptr, 12), nullptr);
  EXPECT_EQ(SystemFont::Open("Arial", 0), nullptr);
  // An unknown family still finds some sans face.
  EXPECT_NE(SystemFont::Open("NoSuchFaceAnywhere", 12), nullptr);
}
