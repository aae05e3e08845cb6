#include "ImageLoader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "PcxDecoder.h"
#include "RegularFile.h"
#include "SvgDraw.h"
#include "filebytes.h"

namespace ORV {

namespace {

constexpr qint64 kAllocationLimitBytes = static_cast<qint64>(kImageAllocationLimitMiB) << 20;

// What the loader reads: QImageReader's formats it allows (`reader` is the
// name the reader gives the content), and those it decodes itself (no
// reader name), each with the file names it is known by.
struct ImageFileKind {
  const char* reader;
  const char* patterns;
};
constexpr ImageFileKind kImageFileKinds[] = {
    {"png", "*.png"}, {"bmp", "*.bmp"},         {"gif", "*.gif"},   {"jpeg", "*.jpg *.jpeg"},
    {"ppm", "*.ppm"}, {"tiff", "*.tif *.tiff"}, {nullptr, "*.pcx"}, {nullptr, "*.svg"},
};

bool Allowed(const QByteArray& format) {
  for (const ImageFileKind& k : kImageFileKinds)
    if (k.reader && format == k.reader) return true;
  return false;
}

bool WithinLimits(QSize size) {
  return size.width() >= 1 && size.height() >= 1 && size.width() <= kMaxImageSide &&
         size.height() <= kMaxImageSide &&
         static_cast<qint64>(size.width()) * size.height() * 4 <= kAllocationLimitBytes;
}

LoadedImage Failed(const QString& why) { return {QImage(), why}; }

}  // namespace

QStringList ImageFilePatterns() {
  QStringList patterns;
  for (const ImageFileKind& k : kImageFileKinds)
    patterns += QString::fromLatin1(k.patterns).split(QLatin1Char(' '));
  return patterns;
}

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
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kImageAllocationLimitMiB);
  if (!Allowed(reader.format())) return Failed(QStringLiteral("No image format that can be imported."));
  // A header that promises too much is refused before any pixel is read.
  const QSize size = reader.size();
  if (size.isValid() && !WithinLimits(size)) return Failed(QStringLiteral("The image is too large."));
  QImage img;
  if (!reader.read(&img) || img.isNull()) return Failed(reader.errorString());
  if (!WithinLimits(img.size())) return Failed(QStringLiteral("The image is too large."));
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
  if (!raster.image.isNull()) return raster;
  if (!WithinLimits(svgCanvas)) return Failed(QStringLiteral("Invalid input"));
  QImage canvas(svgCanvas, QImage::Format_RGBA8888_Premultiplied);
  if (canvas.isNull()) return Failed(QStringLiteral("There is not enough memory for the drawing."));
  canvas.fill(Qt::transparent);
  SvgResult result;
  {
    QPainter painter(&canvas);
    result = DrawSvg(painter, *bytes, QFileInfo(path).absolutePath(), limits);
  }
  LoadedImage out{canvas.convertToFormat(QImage::Format_RGBA8888), result.error, true};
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
  if (!writer.write(image.convertToFormat(QImage::Format_RGBA8888))) return {};
  return bytes;
}

bool WritePngFile(const QImage& image, const QString& path, std::string* why) {
  const QByteArray png = EncodePng(image);
  std::string failed = png.isEmpty()
                           ? "the image cannot be encoded as PNG"
                           : WriteFileReplacing(QFile::encodeName(path).toStdString(),
                                                std::string_view(png.constData(), size_t(png.size())));
  if (why) *why = failed;
  return failed.empty();
}

}  // namespace ORV
