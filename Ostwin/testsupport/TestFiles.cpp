/*
 * Builds fixture files for the loader tests. EncodePcx writes a PCX header by hand and then each
 * scan line run-length encoded, with Put16 filling the little-endian fields and Rle packing the
 * planes of one line. Encode puts any other format through QImageWriter into memory. WriteFile
 * stores bytes in a temporary folder.
 */
#include "TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <vector>

namespace ORV::testing {

namespace {
// Little-endian: 300 becomes 0x2C at `at` and 0x01 at `at + 1`.
void Put16(QByteArray& b, int at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Runs of up to 63 equal bytes; a single byte below 0xC0 stands alone.
void Rle(QByteArray& out, const std::vector<unsigned char>& line) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t n = 1;
    while (i + n < line.size() && n < 63 && line[i + n] == line[i]) ++n;
    // A count byte has its top two bits set, so a lone byte of 0xC0 or more needs a count of 1, or
    // it would be read as a count.
    if (n > 1 || line[i] >= 0xC0) out.append(static_cast<char>(0xC0 | n));
    out.append(static_cast<char>(line[i]));
    i += n;
  }
}
}  // namespace

QByteArray EncodePcx(const QImage& src, PcxKind kind) {
  const QImage image = src.convertToFormat(QImage::Format_RGBA8888);
  const int w = image.width(), h = image.height();
  const int planes = kind == PcxKind::Rgb ? 3 : kind == PcxKind::Rgba ? 4 : 1;
  // A width of 5 gives 6 bytes per plane, and the padding byte stays zero.
  const int bytesPerLine = w + (w % 2);  // even, as the format wants
  QByteArray out(128, '\0');
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  Put16(out, 8, w - 1);
  Put16(out, 10, h - 1);
  out[65] = static_cast<char>(planes);
  Put16(out, 66, bytesPerLine);
  Put16(out, 68, 1);
  for (int y = 0; y < h; ++y) {
    std::vector<unsigned char> line(static_cast<std::size_t>(bytesPerLine * planes), 0);
    for (int p = 0; p < planes; ++p)
      for (int x = 0; x < w; ++x)
        line[static_cast<std::size_t>(p * bytesPerLine + x)] = image.constScanLine(y)[4 * x + p];
    Rle(out, line);
  }
  if (kind == PcxKind::Palette) {
    // Byte 12 marks the palette after the pixel data.
    out.append(static_cast<char>(12));
    for (int i = 0; i < 256; ++i) {
      out.append(static_cast<char>(i));
      out.append(static_cast<char>(255 - i));
      out.append(static_cast<char>(i / 2));
    }
  }
  return out;
}

QByteArray Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.write(image);
  return bytes;
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // When the file cannot be opened, the path is still returned and nothing is written.
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

}  // namespace ORV::testing
