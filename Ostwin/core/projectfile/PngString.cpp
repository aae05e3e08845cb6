#include "projectfile/PngString.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "model/ImageHelpers.h"

namespace ORV {

namespace {
// Decoding refuses anything whose pixels would need more than this.
constexpr int kPngAllocationLimitMiB = 256;
}  // namespace

std::string ImageToPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(ToEditorImage(image))) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage PngToImage(std::string_view png) {
  QByteArray bytes = QByteArray::fromRawData(png.data(), static_cast<qsizetype>(png.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // Only the PNG reader: left to guess, it first asks every installed image
  // plugin, loading each and its libraries (the editor's start reads the
  // default images this way).
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(kPngAllocationLimitMiB);
  QImage img;
  if (!reader.read(&img)) return {};
  return ToEditorImage(img);
}

}  // namespace ORV
