// A sprite's strip encoded row by row from its frames: the pixels of the
// strip made whole, and strips wider than Qt's writer takes.
#include <gtest/gtest.h>
#include <png.h>

#include <QImage>

#include <csetjmp>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "AllocationWatch.h"
#include "PeakResident.h"
#include "model/ImageHelpers.h"
#include "projectfile/PngString.h"

namespace ORV {
namespace {

QImage Pattern(int w, int h, int seed) {
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgba(x * 7 + seed, y * 13, x + y + seed, (x * 31 + y) % 256));
  return img;
}

QImage Noise(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = random();
  }
  return img;
}

std::string Strip(const std::vector<QImage>& frames, std::string* why = nullptr) {
  std::string png;
  const std::string error = FramesToPngStrip(frames, [&](std::string_view bytes) { png += bytes; });
  if (why) *why = error;
  return error.empty() ? png : std::string();
}

TEST(PngStrip, NoStripWithoutAFirstFrame) {
  for (const std::vector<QImage>& frames :
       {std::vector<QImage>{}, std::vector<QImage>{QImage(), Pattern(2, 2, 0)}}) {
    std::string why;
    EXPECT_EQ(Strip(frames, &why), "");
    EXPECT_FALSE(why.empty());
  }
}

// The picture libpng reads back with no limit on its sides.
struct Decoded {
  png_uint_32 width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct Reading {
  const std::string* png;
  std::size_t at;
};

void ReadPiece(png_structp png, png_bytep out, png_size_t length) {
  auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
  if (reading->at + length > reading->png->size()) png_error(png, "ends early");
  std::memcpy(out, reading->png->data() + reading->at, length);
  reading->at += length;
}

bool DecodeInto(png_structp png, png_infop info, Reading& reading, Decoded& out,
                std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_read_fn(png, &reading, ReadPiece);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA || png_get_bit_depth(png, info) != 8)
    return false;
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  rows.resize(out.height);
  for (png_uint_32 y = 0; y < out.height; ++y) rows[y] = out.rgba.data() + std::size_t(y) * out.width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

Decoded Decode(const std::string& bytes) {
  Decoded out;
  std::vector<png_bytep> rows;
  Reading reading{&bytes, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (!DecodeInto(png, info, reading, out, rows)) out = Decoded{};
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// The pixels of the strip made whole, from frames of every kind: frames of
// other sizes cut or padded, empty frames transparent, other formats as
// straight RGBA.
TEST(PngStrip, DecodesToTheWholeStripsPixels) {
  QImage opaque(6, 5, QImage::Format_RGB32);
  opaque.fill(QColor(10, 200, 30));
  QImage premultiplied = Pattern(6, 5, 3).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage indexed = Pattern(6, 5, 7).convertToFormat(QImage::Format_Indexed8);
  QImage mono = Pattern(6, 5, 8).convertToFormat(QImage::Format_Mono);
  QImage grey = Pattern(6, 5, 9).convertToFormat(QImage::Format_Grayscale8);
  const struct {
    const char* what;
    std::vector<QImage> frames;
  } cases[] = {
      {"one pixel", {TransparentImage(1, 1)}},
      {"three frames", {Pattern(16, 8, 0), TransparentImage(16, 8), Pattern(16, 8, 9).mirrored()}},
      {"frames of other sizes cut or padded", {Pattern(8, 8, 1), Pattern(20, 12, 2), Pattern(4, 4, 3)}},
      {"an empty frame between", {Pattern(5, 3, 4), QImage(), Pattern(5, 3, 5)}},
      {"frames of other formats", {opaque, premultiplied, Pattern(6, 5, 6), indexed, mono, grey}},
      {"noise over many chunks", {Noise(300, 200, 1), Noise(300, 200, 2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage whole = PackFramesToStrip(c.frames);
    const Decoded d = Decode(Strip(c.frames));
    ASSERT_EQ(d.width, png_uint_32(whole.width()));
    ASSERT_EQ(d.height, png_uint_32(whole.height()));
    for (int y = 0; y < whole.height(); ++y)
      EXPECT_EQ(
          std::memcmp(d.rgba.data() + std::size_t(y) * d.width * 4, whole.constScanLine(y), d.width * 4), 0)
          << y;
  }
}

// Wider than the million pixels Qt's writer stops at: every frame whole in
// its place.
TEST(PngStrip, StripsWiderThanAMillionPixels) {
  const int frames = 65535, side = 16;
  std::vector<QImage> strip;
  const auto colour = [](int i) { return qRgba(i & 0xFF, i >> 8, 0x5A, 0xFF - (i & 0x3F)); };
  for (int i = 0; i < frames; ++i) {
    QImage frame(side, side, QImage::Format_RGBA8888);
    frame.fill(QColor::fromRgba(colour(i)));
    strip.push_back(frame);
  }
  EXPECT_TRUE(ImageToPng(PackFramesToStrip(strip)).empty()) << "Qt's writer stops at a million pixels";
  const Decoded d = Decode(Strip(strip));
  ASSERT_EQ(d.width, png_uint_32(frames * side));
  ASSERT_EQ(d.height, png_uint_32(side));
  for (int i : {0, 1, 4095, 32768, frames - 1})
    for (const auto& [x, y] : {std::pair{0, 0}, {side - 1, side - 1}}) {
      const std::uint8_t* p = d.rgba.data() + (std::size_t(y) * d.width + std::size_t(i * side + x)) * 4;
      EXPECT_EQ(qRgba(p[0], p[1], p[2], p[3]), colour(i)) << "frame " << i;
    }
}

// The encoder holds one row of the strip, besides the compressor's state and
// a chunk of its output, whatever the frames: frames one pixel high make
// that row the whole strip, and frames of another format are converted a
// row at a time, never copied whole. Held bytes are counted where the
// sanitizer's hooks count them, else the resident memory the encoding adds
// (with the code it pages in): less than a row and a half, and 4 MiB.
TEST(PngStrip, HoldsOneRowOfTheStripAtATime) {
  const auto frames = [](int count, int w, int h, QImage::Format format) {
    std::vector<QImage> made;
    for (int i = 0; i < count; ++i) made.push_back(Pattern(w, h, i).convertToFormat(format));
    return made;
  };
  const struct {
    const char* what;
    std::vector<QImage> frames;
    std::size_t row;  // bytes
  } cases[] = {
      {"2,048 frames of 2,048 x 1", frames(2048, 2048, 1, QImage::Format_RGBA8888), std::size_t{16} << 20},
      {"16 frames of 512 x 512 in another format", frames(16, 512, 512, QImage::Format_ARGB32), 16 * 512 * 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint64_t written = 0;
    ResetLargestAllocation();
    ORV::testing::ResetPeakResident();
    EXPECT_EQ(FramesToPngStrip(c.frames, [&](std::string_view bytes) { written += bytes.size(); }), "");
    EXPECT_GT(written, 0u);
    const std::size_t peak = kWatchesAllocations ? PeakHeldBytes() : ORV::testing::PeakResidentGrowth();
    EXPECT_LT(peak, c.row * 3 / 2 + (std::size_t{4} << 20));
  }
}

}  // namespace
}  // namespace ORV
