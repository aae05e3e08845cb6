#include "projectfile/PngString.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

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

namespace {

// The PNG's compressed rows go out in IDAT chunks of this many bytes.
constexpr std::size_t kIdatBytes = 64 * 1024;

void PutBigEndian32(unsigned char* at, std::uint32_t v) {
  at[0] = static_cast<unsigned char>(v >> 24);
  at[1] = static_cast<unsigned char>(v >> 16);
  at[2] = static_cast<unsigned char>(v >> 8);
  at[3] = static_cast<unsigned char>(v);
}

// Hands out the chunk laid out at `chunk`: 4 bytes of room for its length,
// its type, `n` bytes of data and 4 bytes of room for its CRC.
void PutChunk(const PngBytesOut& out, unsigned char* chunk, std::size_t n) {
  PutBigEndian32(chunk, std::uint32_t(n));
  PutBigEndian32(chunk + 8 + n, std::uint32_t(crc32(crc32(0, nullptr, 0), chunk + 4, uInt(n + 4))));
  out(std::string_view(reinterpret_cast<const char*>(chunk), n + 12));
}

// The deflate stream of the rows, ended however the encoding ends.
struct Deflater {
  z_stream z{};
  bool open = false;
  ~Deflater() {
    if (open) deflateEnd(&z);
  }
};

// Row y of a frame of another format than RGBA8888, converted alone: the
// frame itself is never copied whole.
QImage RgbaRow(const QImage& frame, int y) {
  QImage row(frame.constScanLine(y), frame.width(), 1, frame.bytesPerLine(), frame.format());
  if (frame.format() == QImage::Format_Indexed8 || frame.format() == QImage::Format_Mono ||
      frame.format() == QImage::Format_MonoLSB)
    row.setColorTable(frame.colorTable());
  return row.convertToFormat(QImage::Format_RGBA8888);
}

// Row y of the strip into `row`: each frame's row y clipped to its cell,
// transparent where the frame does not reach.
void FillRow(const std::vector<QImage>& frames, bool cellsFilled, int cellWidth, int y, unsigned char* row) {
  const std::size_t cell = std::size_t(cellWidth) * 4;
  if (!cellsFilled) std::memset(row, 0, cell * frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const QImage& f = frames[i];
    if (f.isNull() || y >= f.height()) continue;
    const std::size_t n = std::size_t(std::min(cellWidth, f.width())) * 4;
    if (f.format() == QImage::Format_RGBA8888) {
      std::memcpy(row + i * cell, f.constScanLine(y), n);
      continue;
    }
    const QImage converted = RgbaRow(f, y);
    if (converted.isNull()) throw std::bad_alloc();
    std::memcpy(row + i * cell, converted.constScanLine(0), n);
  }
}

// PNG's Sub filter in place: each byte less the same byte of the pixel to
// its left, from the right so that each is taken from the unfiltered row.
void SubFilter(unsigned char* pixels, std::size_t n) {
  for (std::size_t i = n; i-- > 4;) pixels[i] = static_cast<unsigned char>(pixels[i] - pixels[i - 4]);
}

// The strip goes only to the player through the run folder, so it is
// written fast rather than small: one filter (each pixel less the one to its
// left) and zlib's fastest level. On 64 MiB of pixels that takes 0.4 s
// blank, 1.4 s like a photograph and 2.6 s of noise, where a choice of
// filter for every row and the default level take 2, 20 and 6 s, for a file
// at most a third larger but blank (0.3 MiB against 0.06).
std::string Encode(const std::vector<QImage>& frames, int cellWidth, int height, std::uint32_t width,
                   const PngBytesOut& out) {
  bool cellsFilled = true;
  for (const QImage& f : frames) cellsFilled = cellsFilled && f.width() >= cellWidth && f.height() >= height;
  // The row as the PNG holds it, its filter type first; the chunk being
  // filled with what deflate makes of the rows.
  std::vector<unsigned char> row(1 + std::size_t(width) * 4);
  std::vector<unsigned char> chunk(8 + kIdatBytes + 4);
  Deflater d;
  if (deflateInit2(&d.z, 1, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) return "Out of memory";
  d.open = true;

  out(std::string_view("\x89PNG\r\n\x1a\n", 8));
  unsigned char header[8 + 13 + 4] = {0, 0, 0, 0, 'I', 'H', 'D', 'R'};
  PutBigEndian32(header + 8, width);
  PutBigEndian32(header + 12, std::uint32_t(height));
  header[16] = 8;  // bits a channel
  header[17] = 6;  // RGBA; compression, filter method and interlace 0
  PutChunk(out, header, 13);

  std::memcpy(chunk.data() + 4, "IDAT", 4);
  d.z.next_out = chunk.data() + 8;
  d.z.avail_out = uInt(kIdatBytes);
  // Deflates what is at next_in, a chunk going out each time one is full;
  // with Z_FINISH up to the stream's end, which goes out too.
  const auto compress = [&](int flush) {
    for (;;) {
      const int status = ::deflate(&d.z, flush);
      if (status == Z_STREAM_ERROR) return false;
      const bool full = d.z.avail_out == 0, ended = status == Z_STREAM_END;
      if (full || ended) {
        PutChunk(out, chunk.data(), kIdatBytes - d.z.avail_out);
        d.z.next_out = chunk.data() + 8;
        d.z.avail_out = uInt(kIdatBytes);
      }
      if (!full && (flush != Z_FINISH || ended)) return true;
    }
  };
  row[0] = 1;  // Sub
  for (int y = 0; y < height; ++y) {
    FillRow(frames, cellsFilled, cellWidth, y, row.data() + 1);
    SubFilter(row.data() + 1, row.size() - 1);
    // zlib counts its input in 32 bits; a row may be longer.
    for (std::size_t at = 0; at < row.size();) {
      const std::size_t n = std::min<std::size_t>(row.size() - at, std::size_t{1} << 30);
      d.z.next_in = row.data() + at;
      d.z.avail_in = uInt(n);
      if (!compress(Z_NO_FLUSH)) return "the rows cannot be compressed";
      at += n;
    }
  }
  if (!compress(Z_FINISH)) return "the rows cannot be compressed";
  unsigned char end[8 + 4] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
  PutChunk(out, end, 0);
  return {};
}

}  // namespace

std::string FramesToPngStrip(const std::vector<QImage>& frames, const PngBytesOut& out) {
  if (frames.empty() || frames[0].isNull()) return "no frames to write";
  const int w = frames[0].width(), h = frames[0].height();
  const std::uint64_t width = std::uint64_t(w) * frames.size();
  if (width > 0x7FFFFFFFu) return "the strip is wider than a PNG";
  try {
    return Encode(frames, w, h, std::uint32_t(width), out);
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  }
}

}  // namespace ORV
