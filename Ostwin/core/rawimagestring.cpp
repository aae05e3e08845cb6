#include "rawimagestring.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "imagehelpers.h"
#include "zcodec.h"

namespace ORV {

namespace {

constexpr std::size_t kHeaderSize = 4;

struct Header {
  int w = 0, h = 0;
  std::size_t bytes = 0;  // header and pixels; 0 when nothing is announced
};

// Width and height, 16 bits each, low byte first; the image is at most
// 65535 x 65535.
std::array<char, kHeaderSize> RawHeader(const QImage& img) {
  return {static_cast<char>(img.width() & 0xFF), static_cast<char>(img.width() >> 8),
          static_cast<char>(img.height() & 0xFF), static_cast<char>(img.height() >> 8)};
}

Header ReadHeader(ZInflater& z) {
  unsigned char b[kHeaderSize];
  if (z.Read(reinterpret_cast<char*>(b), kHeaderSize) != kHeaderSize) return {};
  Header h{b[0] | b[1] << 8, b[2] | b[3] << 8};
  if (h.w > 0 && h.h > 0)
    h.bytes = kHeaderSize + static_cast<std::size_t>(h.w) * static_cast<std::size_t>(h.h) * 4;
  return h;
}

}  // namespace

std::string ImageToRawString(const QImage& image) {
  QImage img = ToEditorImage(image);
  if (img.width() > 0xFFFF || img.height() > 0xFFFF) return {};
  // The bytes are gathered in a buffer the thread keeps (see
  // kZKeptBufferBytes), not in fresh memory for every picture.
  thread_local std::string kept;
  std::string once;
  const std::size_t rowBytes = static_cast<std::size_t>(img.width()) * 4;
  const std::size_t size = kHeaderSize + rowBytes * static_cast<std::size_t>(img.height());
  std::string& raw = size <= kZKeptBufferBytes ? kept : once;
  raw.assign(RawHeader(img).data(), kHeaderSize);
  // RGBA8888 rows are already the bytes red, green, blue, alpha.
  for (int y = 0; y < img.height(); ++y)
    raw.append(reinterpret_cast<const char*>(img.constScanLine(y)), rowBytes);
  return ZCompress(raw);
}

bool RawStringMatches(std::string_view raw, const QImage& image) {
  const std::optional<std::uint32_t> stored = ZStreamChecksum(raw);
  const QImage img = ToEditorImage(image);
  if (!stored || img.width() > 0xFFFF || img.height() > 0xFFFF) return false;
  std::uint32_t sum = ZChecksum(kZChecksumStart, {RawHeader(img).data(), kHeaderSize});
  for (int y = 0; y < img.height(); ++y)
    sum = ZChecksum(sum, {reinterpret_cast<const char*>(img.constScanLine(y)),
                          static_cast<std::size_t>(img.width()) * 4});
  return sum == *stored;
}

std::size_t RawImageBytes(std::string_view raw) {
  ZInflater z(raw);
  const std::size_t bytes = ReadHeader(z).bytes;
  return bytes <= MostInflatedFrom(raw.size()) ? bytes : 0;
}

QImage RawStringToImage(std::string_view raw, DecodeBudget* budget) {
  const std::size_t cap = budget ? std::min(budget->Left(), kInflateCap) : kInflateCap;
  ZInflater z(raw);
  const Header header = ReadHeader(z);
  if (header.bytes == 0 || header.bytes > cap || header.bytes > MostInflatedFrom(raw.size())) {
    // Never whole; but a stream that inflates past what the budget holds
    // spends it, whatever its header says.
    if (budget && z.Ok() && ZInflateEach(raw, cap, [](std::string_view) {}) == InflateStatus::OverCap)
      budget->Take(SIZE_MAX);
    return {};
  }
  // The picture is allocated before the stream has proved whole, but never
  // larger than the stream could possibly inflate to, nor than the budget.
  QImage img(header.w, header.h, QImage::Format_RGBA8888);
  if (img.isNull() || img.bytesPerLine() != static_cast<qsizetype>(header.w) * 4) return {};
  const std::size_t pixels = header.bytes - kHeaderSize;  // rows of w * 4 bytes lie back to back
  char extra;
  if (z.Read(reinterpret_cast<char*>(img.bits()), pixels) != pixels || z.Read(&extra, 1) != 0 || !z.Ended()) {
    // Short, damaged or too long; too long past the budget spends it.
    if (budget && z.Ok() && !z.Ended() &&
        ZInflateEach(raw, cap, [](std::string_view) {}) == InflateStatus::OverCap)
      budget->Take(SIZE_MAX);
    return {};
  }
  if (budget && !budget->Take(header.bytes)) return {};
  return img;
}

}  // namespace ORV
