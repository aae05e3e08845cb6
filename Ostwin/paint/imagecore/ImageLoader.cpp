/*
 * Turns file bytes into RGBA8888 images and images into PNG bytes. DecodeRasterImage sends PCX to
 * its own decoder and everything else through QImageReader. That path is limited to a format list
 * and checked against the side and allocation limits before and after reading, and uncompressed
 * BMPs get an extra check for short pixel data. LoadImageFile tries raster decoding first, then
 * draws the same bytes as SVG onto a transparent canvas of the given size.
 */
#include "ImageLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstdint>

#include "PcxDecoder.h"
#include "RegularFile.h"
#include "SvgDraw.h"
#include "projectfile/FileBytes.h"

namespace ORV {

namespace {

// The limit is given in MiB; shifting by 20 converts it to bytes.
constexpr qint64 kAllocationLimitBytes = static_cast<qint64>(kImageAllocationLimitMiB) << 20;

// The formats QImageReader decodes for the loader, by the name the reader
// gives the content (PCX and SVG are ours).
constexpr const char* kAllowedReaderFormats[] = {"png", "bmp", "gif", "jpeg", "ppm", "tiff"};

// The match is on the reader's format name exactly, so content the reader does not recognise (an
// empty name) is refused.
bool Allowed(const QByteArray& format) {
  for (const char* allowed : kAllowedReaderFormats)
    if (format == allowed) return true;
  return false;
}

bool WithinLimits(QSize size) {
  // Both sides must lie in 1..kMaxImageSide, and 4 bytes per pixel must fit the allocation limit.
  // The product is taken in qint64 so it cannot overflow int.
  return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxImageSide &&
         size.height() <= kMaxImageSide &&
         static_cast<qint64>(size.width()) * size.height() * 4 <= kAllocationLimitBytes;
}

LoadedImage Failed(const QString& why) { return {QImage(), why}; }

// Reads `bytes` bytes at `at` as an unsigned little-endian number. The size checks in
// BmpPixelsCutShort cover every offset it reads there.
quint32 BmpLe(const QByteArray& b, int at, int bytes) {
  quint32 v = 0;
  for (int i = 0; i < bytes; ++i) v |= quint32(static_cast<std::uint8_t>(b[at + i])) << (8 * i);
  return v;
}

// Whether a BMP of uncompressed pixels stops before its last row. Qt's
// reader takes such a file and leaves the rows it did not read as they were
// in memory (what the process held there before), so it is refused as
// damaged. Compressed ones, and headers this does not know, are left to
// the reader.
bool BmpPixelsCutShort(const QByteArray& b) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  const quint32 header = BmpLe(b, 14, 4);
  qint64 width = 0, height = 0;
  quint32 bits = 0, compression = 0;
  if (header == 12) {  // the OS/2 header: 16-bit sizes, never compressed
    width = BmpLe(b, 18, 2);
    height = BmpLe(b, 20, 2);
    bits = BmpLe(b, 24, 2);
  } else if (header >= 40 && b.size() >= 34) {
    // These header fields are signed 32-bit values, and a negative height means the rows are
    // stored top-down.
    width = static_cast<qint32>(BmpLe(b, 18, 4));
    height = static_cast<qint32>(BmpLe(b, 22, 4));
    bits = BmpLe(b, 28, 2);
    compression = BmpLe(b, 30, 4);
  } else {
    return false;
  }
  constexpr quint32 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) return false;
  if (height < 0) height = -height;
  if (width <= 0 || width > kMaxImageSide || height > kMaxImageSide || bits == 0 || bits > 32) return false;
  // Rows are padded to whole 4-byte words. Example: width 3 at 24 bits gives (72 + 31) / 32 × 4 =
  // 12 bytes.
  const qint64 rowBytes = (width * bits + 31) / 32 * 4;
  // The pixel-data offset from the file header, plus every row, must fit within the file.
  return BmpLe(b, 10, 4) + rowBytes * height > b.size();
}

}  // namespace

LoadedImage DecodeRasterImage(const QByteArray& bytes) {
  if (LooksLikePcx(bytes)) {
    QImage img = DecodePcx(bytes, kMaxImageSide, kAllocationLimitBytes);
    if (img.isNull()) return Failed(QStringLiteral("The PCX file is damaged or too large."));
    return {img, {}};
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The format is decided from the content, not from any file name.
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kImageAllocationLimitMiB);
  if (!Allowed(reader.format())) return Failed(QStringLiteral("No image format that can be imported."));
  // A header that promises too much is refused before any pixel is read.
  const QSize size = reader.size();
  // size() comes from the header alone. When it is unknown (invalid) the read goes ahead, and the
  // check after reading still applies.
  if (size.isValid() && !WithinLimits(size)) return Failed(QStringLiteral("The image is too large."));
  if (reader.format() == "bmp" && BmpPixelsCutShort(bytes))
    return Failed(QStringLiteral("The image file is damaged: its pixels stop short."));
  QImage img;
  if (!reader.read(&img) || img.isNull()) return Failed(reader.errorString());
  if (!WithinLimits(img.size())) return Failed(QStringLiteral("The image is too large."));
  // On success the caller always receives RGBA8888.
  return {img.convertToFormat(QImage::Format_RGBA8888), {}};
}

LoadedImage LoadRasterFile(const QString& path) {
  auto bytes = ReadRegularFile(path, kMaxImageFileBytes);
  if (!bytes) return Failed(QStringLiteral("The file cannot be read."));
  return DecodeRasterImage(*bytes);
}

LoadedImage LoadImageFile(const QString& path, QSize svgCanvas, const SvgLimits& limits) {
  auto bytes = ReadRegularFile(path, kMaxImageFileBytes);
  if (!bytes) return Failed(QStringLiteral("The file cannot be read."));
  LoadedImage raster = DecodeRasterImage(*bytes);
  // A raster success returns at once. Otherwise the raster error message is dropped, and the SVG
  // path supplies its own.
  if (!raster.image.isNull()) return raster;
  if (!WithinLimits(svgCanvas)) return Failed(QStringLiteral("Invalid input"));
  // The canvas is premultiplied for painting and converted to straight RGBA8888 once drawing ends.
  QImage canvas(svgCanvas, QImage::Format_RGBA8888_Premultiplied);
  if (canvas.isNull()) return Failed(QStringLiteral("There is not enough memory for the drawing."));
  canvas.fill(Qt::transparent);
  SvgResult result;
  {
    QPainter painter(&canvas);
    result = DrawSvg(painter, *bytes, QFileInfo(path).absolutePath(), limits);
  }
  LoadedImage out{canvas.convertToFormat(QImage::Format_RGBA8888), result.error, true};
  // A budget stop or a cancellation replaces the drawer's message, but the partly drawn canvas is
  // still returned.
  if (result.stopped == SvgResult::Stop::Budget) out.error = QString::fromLatin1(kSvgTooMuchWork);
  if (result.stopped == SvgResult::Stop::Cancelled) {
    out.cancelled = true;
    out.error = QStringLiteral("Cancelled.");
  }
  return out;
}

QByteArray EncodePng(const QImage& image) {
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // A failed write gives an empty array, the same answer as a null image.
  if (!writer.write(image.convertToFormat(QImage::Format_RGBA8888))) return {};
  return bytes;
}

bool WritePngFile(const QImage& image, const QString& path, std::string* why) {
  const QByteArray png = EncodePng(image);
  // An empty string means the file was written; any other text describes the failure.
  std::string failed = png.isEmpty()
                           ? "the image cannot be encoded as PNG"
                           : WriteFileReplacing(QFile::encodeName(path).toStdString(),
                                                std::string_view(png.constData(), size_t(png.size())));
  if (why) *why = failed;
  return failed.empty();
}

}  // namespace ORV
