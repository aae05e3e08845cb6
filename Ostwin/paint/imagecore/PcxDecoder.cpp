/*
 * Decodes ZSoft PCX bytes into straight RGBA8888. LooksLikePcx checks the header signature and
 * depth. DecodePcx then checks the size against the caps and the data length before allocating
 * anything, and builds a 256-entry palette. It then pulls each scanline from RleStream and expands
 * it pixel by pixel, with the planes of a scanline stored one after another, bytesPerLine bytes
 * each. Any failure returns a null image.
 */
#include "PcxDecoder.h"

#include <cstdint>
#include <vector>

namespace ORV {

namespace {

constexpr int kHeaderSize = 128;
// That is one marker byte plus 256 RGB triples, 1 + 768.
constexpr int kPaletteTail = 769;  // marker 12 and 256 RGB triples
// A run of two bytes gives at most 63 bytes, so no file yields more than 32
// decoded bytes per byte of data.
constexpr qint64 kMaxExpansion = 32;

int U8(const QByteArray& b, int at) { return static_cast<std::uint8_t>(b[at]); }
int U16(const QByteArray& b, int at) { return U8(b, at) | (U8(b, at + 1) << 8); }

bool Supported(int bpp, int planes) {
  return (bpp == 1 && (planes == 1 || planes == 4)) || (bpp == 4 && planes == 1) ||
         (bpp == 8 && (planes == 1 || planes == 3 || planes == 4));
}

// The run-length stream after the header, read one byte at a time.
class RleStream {
 public:
  // Decoding starts right after the 128-byte header and stops at `end`, which leaves out a
  // trailing palette. `bytes_` is held by reference, so the array must outlive the stream.
  RleStream(const QByteArray& bytes, qsizetype end) : bytes_(bytes), pos_(kHeaderSize), end_(end) {}
  // Fills `out` with `n` decoded bytes; false when the data runs out.
  bool Read(std::uint8_t* out, int n) {
    for (int i = 0; i < n; ++i) {
      if (run_ == 0) {
        if (pos_ >= end_) return false;
        int c = static_cast<std::uint8_t>(bytes_[pos_++]);
        // A byte with both top bits set is a count in its low six bits, followed by the value:
        // 0xC5 0x20 yields five 0x20 bytes.
        if ((c & 0xC0) == 0xC0) {
          if (pos_ >= end_) return false;
          run_ = c & 0x3F;
          value_ = static_cast<std::uint8_t>(bytes_[pos_++]);
          if (run_ == 0) {
            --i;  // an empty run gives nothing
            continue;
          }
        } else {
          run_ = 1;
          value_ = static_cast<std::uint8_t>(c);
        }
      }
      out[i] = value_;
      --run_;
    }
    return true;
  }

 private:
  const QByteArray& bytes_;
  qsizetype pos_;
  qsizetype end_;
  int run_ = 0;
  std::uint8_t value_ = 0;
};

}  // namespace

bool LooksLikePcx(const QByteArray& bytes) {
  if (bytes.size() < kHeaderSize) return false;
  const int version = U8(bytes, 1);
  // Byte 2 must be 1 (run-length encoding); byte 65 is the plane count.
  return U8(bytes, 0) == 10 &&
         (version == 0 || version == 2 || version == 3 || version == 4 || version == 5) &&
         U8(bytes, 2) == 1 && Supported(U8(bytes, 3), U8(bytes, 65));
}

QImage DecodePcx(const QByteArray& bytes, int maxSide, qint64 maxImageBytes) {
  if (!LooksLikePcx(bytes)) return {};
  const int bpp = U8(bytes, 3), planes = U8(bytes, 65);
  const int xmin = U16(bytes, 4), ymin = U16(bytes, 6), xmax = U16(bytes, 8), ymax = U16(bytes, 10);
  const int bytesPerLine = U16(bytes, 66);
  if (xmax < xmin || ymax < ymin) return {};
  const int w = xmax - xmin + 1, h = ymax - ymin + 1;
  if (w > maxSide || h > maxSide) return {};
  // Four bytes per pixel, so 1000 x 1000 needs 4,000,000 bytes.
  if (static_cast<qint64>(w) * h * 4 > maxImageBytes) return {};
  // Each plane's line must hold w pixels of bpp bits: w = 10 at 1 bit needs bytesPerLine of at
  // least 2.
  if (static_cast<qint64>(bytesPerLine) * 8 < static_cast<qint64>(w) * bpp) return {};

  // The 256-colour palette sits at the end, behind the marker 12.
  const bool tailPalette = bpp == 8 && planes == 1 && bytes.size() >= kHeaderSize + kPaletteTail &&
                           U8(bytes, static_cast<int>(bytes.size() - kPaletteTail)) == 12;
  const qsizetype dataEnd = tailPalette ? bytes.size() - kPaletteTail : bytes.size();
  const qint64 lineBytes = static_cast<qint64>(bytesPerLine) * planes;
  // This rejects headers that ask for more decoded bytes than the data could give even at full
  // expansion: 1000 data bytes cap the output at 32,000.
  if (lineBytes * h > (dataEnd - kHeaderSize) * kMaxExpansion) return {};

  QRgb palette[256];
  // Without a trailing palette, 8-bit single-plane images decode as grey.
  for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, i, i);
  if (tailPalette) {
    // The +1 skips the marker byte 12.
    const int at = static_cast<int>(bytes.size() - kPaletteTail + 1);
    for (int i = 0; i < 256; ++i)
      palette[i] = qRgb(U8(bytes, at + 3 * i), U8(bytes, at + 3 * i + 1), U8(bytes, at + 3 * i + 2));
  } else if (bpp * planes == 4) {
    // The 16-colour palette is the 48 header bytes from offset 16.
    for (int i = 0; i < 16; ++i)
      palette[i] = qRgb(U8(bytes, 16 + 3 * i), U8(bytes, 17 + 3 * i), U8(bytes, 18 + 3 * i));
  } else if (bpp == 1) {
    palette[0] = qRgb(0, 0, 0);
    palette[1] = qRgb(255, 255, 255);
  }

  QImage out(w, h, QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  std::vector<std::uint8_t> line(static_cast<std::size_t>(lineBytes));
  RleStream rle(bytes, dataEnd);
  for (int y = 0; y < h; ++y) {
    if (!rle.Read(line.data(), static_cast<int>(lineBytes))) return {};
    std::uint8_t* d = out.scanLine(y);
    const std::uint8_t* plane[4] = {line.data(), line.data() + bytesPerLine, line.data() + 2 * bytesPerLine,
                                    line.data() + 3 * bytesPerLine};
    for (int x = 0; x < w; ++x, d += 4) {
      QRgb c;
      if (bpp == 8 && planes >= 3) {
        c = qRgba(plane[0][x], plane[1][x], plane[2][x], planes == 4 ? plane[3][x] : 255);
      } else if (bpp == 8) {
        c = palette[plane[0][x]];
      } else if (bpp == 4) {
        // The high nibble holds the left pixel, so even x shifts by 4.
        c = palette[(plane[0][x / 2] >> (x % 2 ? 0 : 4)) & 15];
      } else {
        int index = 0;
        // Plane p supplies bit p of the index, most significant bit leftmost.
        for (int p = 0; p < planes; ++p) index |= ((plane[p][x / 8] >> (7 - x % 8)) & 1) << p;
        c = palette[index];
      }
      d[0] = static_cast<std::uint8_t>(qRed(c));
      d[1] = static_cast<std::uint8_t>(qGreen(c));
      d[2] = static_cast<std::uint8_t>(qBlue(c));
      d[3] = static_cast<std::uint8_t>(qAlpha(c));
    }
  }
  return out;
}

}  // namespace ORV
