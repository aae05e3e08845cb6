// readPNG over fixture PNGs of every colour type the player meets, and the
// files it must refuse.
#include "renderer/PngReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/TempFolder.h"
#include "base/Log.h"
#include "PngFixture.h"

namespace {

// Collects every message readPNG routes to its sink; SetUp empties it so each test sees only its
// own boxes.
std::vector<std::string> g_boxes;
void RecordBox(const std::string& text) { g_boxes.push_back(text); }

class PngReaderTest : public ::testing::Test {
 protected:
  // The sink and the log must be in place before any decode: refusals are checked through g_boxes,
  // warnings through the log file in folder_, and TearDown detaches both again.
  void SetUp() override {
    g_boxes.clear();
    SetPngMessageSink(RecordBox);
    CreateLogFile(folder_.Path());
  }
  void TearDown() override {
    SetPngMessageSink(nullptr);
    FreeLog();
  }
  // Runs readPNG over the whole buffer and checks that the cursor ends with no data pointer and no
  // bytes left, whether the decode succeeded or not.
  std::optional<PngImage> Decode(const std::vector<uint8_t>& bytes) {
    PngCursor cursor{bytes.data(), bytes.size()};
    auto image = readPNG(&cursor);
    EXPECT_EQ(cursor.next, nullptr);  // the holder is cleared either way
    EXPECT_EQ(cursor.left, 0u);
    return image;
  }
  TempFolder folder_;
};

// Samples of a w x h image whose pixel (x, y) takes the sample values f(x, y, channel).
template <class F>
std::vector<uint8_t> Samples(int w, int h, int channels, F f) {
  // Packed 8-bit samples row after row, pixel after pixel, channel after channel; values wrap
  // through the uint8_t cast.
  std::vector<uint8_t> rows;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) rows.push_back(uint8_t(f(x, y, c)));
  return rows;
}

// One fixture PNG with the pixel size and values readPNG must produce from it; cases whose source
// has alpha or tRNS expect 4 bytes per pixel, the others 3.
struct DecodeCase {
  const char* name;
  PngSpec spec;
  int bytesPerPixel;
  // The expected decoded RGB(A) of pixel (x, y).
  std::vector<uint8_t> (*expect)(int x, int y);
};

TEST_F(PngReaderTest, DecodesEveryColourTypeToRgbOrRgba) {
  // Channel c of pixel (x, y), before wrapping: for example (1, 2) channel 2 gives 40 + 14 + 100 =
  // 154.
  auto rgb = [](int x, int y, int c) { return x * 40 + y * 7 + c * 50; };
  PngSpec rgbSpec{5, 4, PNG_COLOR_TYPE_RGB, 8, false, Samples(5, 4, 3, rgb), {}, {}};
  PngSpec rgbaSpec{5, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, Samples(5, 4, 4, rgb), {}, {}};
  // Pixel x takes palette entry x % 3; the tRNS list has two alphas, so red gets 0, green 128 and
  // blue is opaque.
  PngSpec paletteSpec{4,
                      2,
                      PNG_COLOR_TYPE_PALETTE,
                      8,
                      false,
                      Samples(4, 2, 1, [](int x, int, int) { return x % 3; }),
                      {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                      {0, 128}};  // the third entry has no alpha: opaque
  PngSpec greySpec{3, 3, PNG_COLOR_TYPE_GRAY, 8, false, Samples(3, 3, 1, rgb), {}, {}};
  PngSpec greyAlphaSpec{3, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, Samples(3, 3, 2, rgb), {}, {}};
  // 2-bit grey: four pixels a byte, samples 0..3 from the left.
  PngSpec grey2Spec{4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0b00011011}, {}, {}};
  // Eight bytes a pixel, big-endian: even c are high bytes, odd c the low byte 0x11. Pixel (1, 1)
  // has high bytes 0x70, 0x72, 0x74, 0x76, which must survive while each 0x11 is dropped.
  PngSpec rgba16Spec{2,
                     2,
                     PNG_COLOR_TYPE_RGB_ALPHA,
                     16,
                     false,
                     Samples(2, 2, 8, [](int x, int y, int c) { return c % 2 ? 0x11 : 0x20 + x * 16 + y * 64 + c; }),
                     {},
                     {}};
  PngSpec interlacedSpec{9, 9, PNG_COLOR_TYPE_RGB, 8, true, Samples(9, 9, 3, rgb), {}, {}};
  const DecodeCase cases[] = {
      {"RGB", rgbSpec, 3,
       [](int x, int y) {
         return std::vector<uint8_t>{uint8_t(x * 40 + y * 7), uint8_t(x * 40 + y * 7 + 50),
                                     uint8_t(x * 40 + y * 7 + 100)};
       }},
      {"RGBA", rgbaSpec, 4,
       [](int x, int y) {
         int b = x * 40 + y * 7;
         return std::vector<uint8_t>{uint8_t(b), uint8_t(b + 50), uint8_t(b + 100), uint8_t(b + 150)};
       }},
      {"palette with tRNS", paletteSpec, 4,
       [](int x, int) {
         const std::vector<uint8_t> entries[] = {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}};
         return entries[x % 3];
       }},
      {"grey", greySpec, 3,
       [](int x, int y) {
         uint8_t g = uint8_t(x * 40 + y * 7);
         return std::vector<uint8_t>{g, g, g};
       }},
      {"grey with alpha", greyAlphaSpec, 4,
       [](int x, int y) {
         uint8_t g = uint8_t(x * 40 + y * 7);
         return std::vector<uint8_t>{g, g, g, uint8_t(g + 50)};
       }},
      {"2-bit grey", grey2Spec, 3,
       [](int x, int) {
         // Samples 0..3 scale by 85 to 0, 85, 170, 255.
         uint8_t g = uint8_t(x * 85);
         return std::vector<uint8_t>{g, g, g};
       }},
      {"16-bit RGBA keeps the high bytes", rgba16Spec, 4,
       [](int x, int y) {
         uint8_t b = uint8_t(0x20 + x * 16 + y * 64);
         return std::vector<uint8_t>{b, uint8_t(b + 2), uint8_t(b + 4), uint8_t(b + 6)};
       }},
      {"interlaced", interlacedSpec, 3,
       [](int x, int y) {
         return std::vector<uint8_t>{uint8_t(x * 40 + y * 7), uint8_t(x * 40 + y * 7 + 50),
                                     uint8_t(x * 40 + y * 7 + 100)};
       }},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Decode(EncodePng(c.spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(image->width, c.spec.width);
    EXPECT_EQ(image->height, c.spec.height);
    for (int y = 0; y < c.spec.height; ++y)
      for (int x = 0; x < c.spec.width; ++x) {
        const uint8_t* p =
            image->pixels.get() + (size_t(y) * size_t(image->width) + size_t(x)) * size_t(c.bytesPerPixel);
        EXPECT_EQ(std::vector<uint8_t>(p, p + c.bytesPerPixel), c.expect(x, y)) << "pixel " << x << "," << y;
      }
  }
  // Not one of the valid files, interlaced or 16-bit included, may raise a box.
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(PngReaderTest, SizesAreKeptWithoutRoundingAndTallImagesFit) {
  // Odd and very tall sizes must come back exact; the last row's first sample is (h - 1) & 0xFF,
  // so 3000 rows give 183.
  for (auto [w, h] : {std::pair{100, 30}, std::pair{2, 3000}}) {
    PngSpec spec{w,  h,     PNG_COLOR_TYPE_RGB,
                 8,  false, Samples(w, h, 3, [](int, int y, int c) { return (y + c) & 0xFF; }),
                 {}, {}};
    auto image = Decode(EncodePng(spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    const uint8_t* last = image->pixels.get() + (size_t(h - 1) * size_t(w)) * 3;
    EXPECT_EQ(last[0], uint8_t(h - 1));
  }
}

TEST_F(PngReaderTest, RefusesDataThatIsNotACompletePng) {
  PngSpec spec{20, 20,    PNG_COLOR_TYPE_RGB,
               8,  false, Samples(20, 20, 3, [](int x, int y, int c) { return x * y + c; }),
               {}, {}};
  std::vector<uint8_t> whole = EncodePng(spec);
  // Half a valid file: a libpng error, reported as one box whose text starts with the read-error
  // prefix (rfind at 0 tests that prefix).
  std::vector<uint8_t> truncated(whole.begin(), whole.begin() + whole.size() / 2);
  EXPECT_FALSE(Decode(truncated));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("Error reading PNG file:\n ", 0), 0u) << g_boxes[0];

  g_boxes.clear();
  const std::string text = "This is a text file, not an image.\n";
  // Bytes without the PNG signature are refused before libpng decodes, with a fixed message.
  EXPECT_FALSE(Decode(std::vector<uint8_t>(text.begin(), text.end())));
  EXPECT_EQ(g_boxes, std::vector<std::string>{"readPNG: stream doesn't contain a PNG"});

  g_boxes.clear();  // wider than any texture the device can make
  // A valid 9000-pixel-wide image, readable by the fixture's raised limits, is still refused
  // through the read-error box.
  PngSpec wide{9000, 1, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint8_t>(9000, 1), {}, {}};
  EXPECT_FALSE(Decode(EncodePng(wide)));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].rfind("Error reading PNG file:\n ", 0), 0u) << g_boxes[0];

  g_boxes.clear();
  EXPECT_FALSE(Decode({}));  // nothing at all, and a lone signature
  EXPECT_FALSE(Decode(std::vector<uint8_t>(whole.begin(), whole.begin() + 8)));
  // Both empty input and a bare signature raise one box each; only the first one's text is pinned.
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], "readPNG: stream doesn't contain a PNG");
}

// A damaged CRC on an ancillary chunk is only a warning: the image still decodes, no box appears,
// and the warning text is written to the log file.
TEST_F(PngReaderTest, BenignWarningsGoToTheLogNotToABox) {
  PngSpec spec{2,  2, PNG_COLOR_TYPE_RGB, 8, false, Samples(2, 2, 3, [](int, int, int c) { return c; }),
               {}, {}};
  // An ancillary chunk with a damaged CRC: libpng warns and skips it.
  auto bytes = InsertChunk(EncodePng(spec), "tEXt", {'a', 0, 'b'}, false);
  EXPECT_TRUE(Decode(bytes));
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_NE(folder_.Read("log.log").find("Warning reading PNG file:\n "), std::string::npos)
      << folder_.Read("log.log");
}

}  // namespace
