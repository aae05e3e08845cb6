/*
 * Tests the image loaders: files and byte buffers are sniffed by content, and only PNG, BMP, PPM,
 * TIFF, JPEG, GIF and PCX are decoded. Headers that promise too much or bytes that stop short give
 * a null image and an error text. PNG output is always 8-bit RGBA, only regular files are read,
 * and text that is not a raster image is drawn as SVG onto a canvas of the asked size. Each test
 * builds its input with the shared helpers (Gradient, Encode, EncodePcx, WriteFile) and compares
 * what comes back byte for byte through At or QImage equality.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ImageLoader.h"
#include "PcxDecoder.h"
#include "TestFiles.h"
#include "TestImages.h"
#include "WriterlessFifo.h"

namespace {

using namespace ORV;
using namespace ORV::testing;

// A 1 x 1 GIF whose one pixel is transparent.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b");

// Gradient with every alpha byte set to 255, writing byte 3 of each 4-byte pixel, so formats that
// drop or change alpha can still be compared pixel for pixel.
QImage Opaque(int w, int h) {
  QImage img = Gradient(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.scanLine(y)[4 * x + 3] = 255;
  return img;
}

// Lossless formats decide by content, whatever the file is called.
TEST(ImageLoader, AllowedFormatsByContent) {
  QTemporaryDir dir;
  const QImage opaque = Opaque(7, 5);
  struct Case {
    const char* format;
    QImage image;
  } cases[] = {{"png", Gradient(7, 5)}, {"bmp", opaque}, {"ppm", opaque}, {"tiff", opaque}};
  for (const Case& c : cases) {
    // The name ends in .txt for every format, so only the bytes can pick the decoder.
    const QString path = WriteFile(dir, QStringLiteral("picture.txt"), Encode(c.image, c.format));
    LoadedImage loaded = LoadRasterFile(path);
    ASSERT_TRUE(loaded.error.isEmpty()) << c.format << " " << loaded.error.toStdString();
    EXPECT_EQ(loaded.image, c.image) << c.format;
    // Whatever format was encoded, the loaded image comes back as RGBA8888.
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGBA8888);
  }
  // JPEG is lossy, so only the size is checked.
  EXPECT_EQ(DecodeRasterImage(Encode(opaque, "jpeg")).image.size(), QSize(7, 5));
  const QImage gif = DecodeRasterImage(kGif).image;
  ASSERT_EQ(gif.size(), QSize(1, 1));
  // Alpha 0 shows that the GIF's transparent pixel stays transparent.
  EXPECT_EQ(At(gif, 0, 0)[3], 0);
}

TEST(ImageLoader, OtherFormatsAreRefused) {
  // Qt can write each of these formats (the bytes are asserted non-empty), yet the decoder must
  // refuse them with both a null image and an error.
  for (const char* format : {"xpm", "ico", "xbm"}) {
    const QByteArray bytes = Encode(Opaque(4, 4), format);
    ASSERT_FALSE(bytes.isEmpty()) << format;
    LoadedImage loaded = DecodeRasterImage(bytes);
    EXPECT_TRUE(loaded.image.isNull()) << format;
    EXPECT_FALSE(loaded.error.isEmpty()) << format;
  }
  EXPECT_TRUE(DecodeRasterImage(QByteArray("hello")).image.isNull());
  EXPECT_TRUE(DecodeRasterImage(QByteArray()).image.isNull());
}

// A BMP header promising w x h pixels, with no pixels behind it.
QByteArray BmpHeader(int w, int h) {
  // 54 bytes hold the 14-byte BMP file header and the 40-byte info header; the file size and the
  // pixel offset are both 54, so no pixel data follows.
  QByteArray b(54, '\0');
  // Writes v little-endian, as BMP stores its fields.
  auto put32 = [&](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<quint32>(w));
  put32(22, static_cast<quint32>(h));
  b[26] = 1;
  b[28] = 24;
  return b;
}

TEST(ImageLoader, HeadersBeyondTheLimitsFailBeforeDecoding) {
  // The width alone is refused at the header, with this exact message.
  EXPECT_EQ(DecodeRasterImage(BmpHeader(70000, 1)).error, QStringLiteral("The image is too large."));
  EXPECT_TRUE(DecodeRasterImage(BmpHeader(20000, 20000)).image.isNull());  // 1.6 GB
  // A size within every limit still fails when the header is all there is.
  EXPECT_TRUE(DecodeRasterImage(BmpHeader(30, 30)).image.isNull());        // no pixels
}

// A BMP of uncompressed pixels that stop short is damaged: the reader would
// fill the rows it could not read with whatever the memory held.
TEST(ImageLoader, BmpPixelsThatStopShortAreRefused) {
  const QByteArray whole = Encode(Opaque(64, 64), "bmp");
  // At 32 bits a 64 x 64 image needs 16384 bytes of pixels; only 16 follow the header.
  QByteArray bottomUp32 = BmpHeader(64, 64) + QByteArray(16, '\x7f');
  bottomUp32[28] = 32;
  // A negative height means rows run top-down; each 24-bit row is 64 x 3 = 192 bytes, already a
  // multiple of 4, so 63 rows come without padding.
  QByteArray topDown = BmpHeader(64, -64) + QByteArray(64 * 3 * 63, '\x7f');
  const struct {
    const char* name;
    QByteArray bytes;
    bool loads;
  } cases[] = {
      {"whole", whole, true},
      {"last byte missing", whole.chopped(1), false},
      {"32 bits, 16 bytes of pixels", bottomUp32, false},
      {"top-down, last row missing", topDown, false},
      {"top-down, whole", topDown + QByteArray(64 * 3, '\x7f'), true},
  };
  for (const auto& c : cases) {
    const LoadedImage loaded = DecodeRasterImage(c.bytes);
    // A case loads only if the image is non-null and the error is empty, and fails only if both
    // are the other way.
    EXPECT_EQ(!loaded.image.isNull(), c.loads) << c.name;
    EXPECT_EQ(loaded.error.isEmpty(), c.loads) << c.name;
  }
}

TEST(ImageLoader, PngIsAlways8BitRgba) {
  for (QImage::Format f :
       {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_RGBA64, QImage::Format_Grayscale8}) {
    const QImage src = Opaque(6, 3).convertToFormat(f);
    const QByteArray png = EncodePng(src);
    ASSERT_GT(png.size(), 26);
    // The PNG signature (8 bytes) and the IHDR length and type (8 bytes) come first, then width
    // and height; bytes 24 and 25 are the bit depth and the colour type.
    EXPECT_EQ(png[24], 8) << f;  // bit depth
    EXPECT_EQ(png[25], 6) << f;  // colour type RGBA
    EXPECT_EQ(DecodeRasterImage(png).image, src.convertToFormat(QImage::Format_RGBA8888)) << f;
  }
  const QImage g = Gradient(5, 4);  // straight alpha survives, colour of alpha 0 included
  EXPECT_EQ(DecodeRasterImage(EncodePng(g)).image, g);
  QTemporaryDir dir;
  EXPECT_TRUE(WritePngFile(g, dir.filePath("out.png")));
  EXPECT_EQ(LoadRasterFile(dir.filePath("out.png")).image, g);
  // Writing fails when the folder does not exist, and for a null image.
  EXPECT_FALSE(WritePngFile(g, dir.filePath("missing/out.png")));
  EXPECT_FALSE(WritePngFile(QImage(), dir.filePath("null.png")));
}

TEST(ImageLoader, OnlyRegularFilesAreRead) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.png");
  // Stop is checked only after both loads, so a load that blocked opening the FIFO shows up in its
  // result.
  WriterlessFifo writerless(fifo);
  ASSERT_TRUE(writerless.Made());
  EXPECT_TRUE(LoadRasterFile(fifo).image.isNull());
  EXPECT_TRUE(LoadImageFile(fifo, QSize(8, 8)).image.isNull());
  EXPECT_FALSE(writerless.Stop()) << "a load waited for the FIFO's writer";
  EXPECT_TRUE(LoadRasterFile(dir.path()).image.isNull());
  // /dev/zero is an endless character device; it must be refused rather than read.
  EXPECT_TRUE(LoadRasterFile(QStringLiteral("/dev/zero")).image.isNull());
  EXPECT_TRUE(LoadRasterFile(dir.filePath("absent.png")).image.isNull());
  EXPECT_TRUE(LoadRasterFile(QString()).image.isNull());
}

TEST(PcxDecoder, DecodesEachKindByteForByte) {
  const QImage g = Gradient(5, 3), opaque = Opaque(5, 3);
  EXPECT_EQ(DecodeRasterImage(EncodePcx(g, PcxKind::Rgba)).image, g);
  EXPECT_EQ(DecodeRasterImage(EncodePcx(opaque, PcxKind::Rgb)).image, opaque);
  const QImage pal = DecodeRasterImage(EncodePcx(g, PcxKind::Palette)).image;
  ASSERT_EQ(pal.size(), g.size());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // The palette form is expected to use the source's red byte i as the index, with entry i of
      // the palette being (i, 255 - i, i / 2, 255).
      const int i = At(g, x, y)[0];
      EXPECT_EQ(At(pal, x, y), (Rgba{i, 255 - i, i / 2, 255}));
    }
  // Runs longer than one count byte holds, of a value that needs a count.
  const QImage wide = Uniform(130, 2, {200, 250, 0, 255});
  // A run of 130 equal bytes is longer than one count byte holds, so it must be split over several
  // runs.
  EXPECT_EQ(DecodeRasterImage(EncodePcx(wide, PcxKind::Rgb)).image, wide);
}

TEST(PcxDecoder, RefusesWhatTheHeaderCannotHold) {
  const QByteArray good = EncodePcx(Gradient(4, 4), PcxKind::Rgba);
  // Overwrites the little-endian 16-bit field at offset at; in a PCX header, 8 and 10 hold the
  // last column and last row, and 66 holds the bytes per line.
  auto with16 = [&](int at, int v) {
    QByteArray b = good;
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
    return b;
  };
  EXPECT_TRUE(DecodePcx(with16(8, 65535), kMaxImageSide, 1LL << 40).isNull());  // 65,536 wide
  EXPECT_TRUE(
      DecodePcx(with16(10, 30000), kMaxImageSide, 1LL << 40).isNull());      // more rows than the data holds
  EXPECT_TRUE(DecodePcx(with16(66, 1), kMaxImageSide, 1LL << 40).isNull());  // rows shorter than the width
  // A 4 x 4 RGBA image needs 64 bytes; a limit of 63 refuses it, and 64 (below) accepts it, so the
  // limit is inclusive.
  EXPECT_TRUE(DecodePcx(good, kMaxImageSide, 63).isNull());                  // beyond the allocation limit
  EXPECT_TRUE(DecodePcx(good.left(good.size() - 1), kMaxImageSide, 1LL << 40).isNull());  // cut short
  EXPECT_FALSE(DecodePcx(good, kMaxImageSide, 64).isNull());
}

TEST(ImageLoader, NonRasterFilesAreDrawnAsSvg) {
  QTemporaryDir dir;
  const QString svg = WriteFile(
      dir, "d.svg", "<svg><rect x='0' y='0' width='4' height='4' style='fill:#00f;stroke:none'/></svg>");
  LoadedImage loaded = LoadImageFile(svg, QSize(10, 8));
  // The file holds no raster image, so it goes to the SVG path and reports so.
  EXPECT_TRUE(loaded.svg);
  EXPECT_TRUE(loaded.error.isEmpty());
  ASSERT_EQ(loaded.image.size(), QSize(10, 8));
  EXPECT_EQ(At(loaded.image, 1, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(loaded.image, 6, 6), (Rgba{0, 0, 0, 0}));
  // Text that is no SVG: a transparent canvas and the parser's complaint.
  LoadedImage text = LoadImageFile(WriteFile(dir, "t.txt", "just words"), QSize(3, 2));
  EXPECT_EQ(text.image, Uniform(3, 2, {0, 0, 0, 0}));
  EXPECT_FALSE(text.error.isEmpty());
  // A canvas of zero width gives a null image.
  EXPECT_TRUE(LoadImageFile(svg, QSize(0, 5)).image.isNull());
}

}  // namespace
