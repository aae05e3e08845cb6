#include "projectfile/RawImageString.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/ImageHelpers.h"
#include "projectfile/ProjectLimits.h"
#include "projectfile/ZCodec.h"

namespace ORV {

namespace {

constexpr std::size_t kHeaderSize = kRawHeaderBytes;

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

// The header as the string's first bytes inflate to; no bytes when the
// reader decodes no such picture, or when the string is too short ever to
// inflate to it.
Header ReadHeader(std::string_view raw) {
  unsigned char b[kHeaderSize];
  if (ZInflatePrefix(raw, reinterpret_cast<char*>(b), kHeaderSize) != kHeaderSize) return {};
  Header h{b[0] | b[1] << 8, b[2] | b[3] << 8};
  if (PictureAdmitted(h.w, h.h) && PictureBytes(h.w, h.h) <= MostInflatedFrom(raw.size()))
    h.bytes = PictureBytes(h.w, h.h);
  return h;
}

}  // namespace

std::string ImageToRawString(const QImage& image) {
  const QImage img = ToEditorImage(image);
  if (img.width() > 0xFFFF || img.height() > 0xFFFF) return {};
  // The header, then the rows deflated straight from the pixels (RGBA8888
  // rows are already the bytes red, green, blue, alpha): no copy of them is
  // made on the way.
  const std::array<char, kHeaderSize> header = RawHeader(img);
  const std::size_t rowBytes = static_cast<std::size_t>(img.width()) * 4;
  return ZCompressPieces(static_cast<std::size_t>(img.height()) + 1, [&](std::size_t i) {
    if (i == 0) return std::string_view(header.data(), kHeaderSize);
    return std::string_view(reinterpret_cast<const char*>(img.constScanLine(static_cast<int>(i - 1))),
                            rowBytes);
  });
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

QSize RawImageSize(std::string_view raw) {
  const Header h = ReadHeader(raw);
  return h.bytes > 0 ? QSize(h.w, h.h) : QSize();
}

QImage RawStringToImage(std::string_view raw, BlockMemory& memory, std::size_t* wholeStream) {
  if (wholeStream) *wholeStream = 0;
  const Header header = ReadHeader(raw);
  if (header.bytes == 0) return {};
  // The picture is allocated before the stream has proved whole, but never
  // larger than the stream could possibly inflate to.
  QImage img = memory.Image(header.w, header.h);
  if (img.isNull() || img.bytesPerLine() != static_cast<qsizetype>(header.w) * 4) return {};
  // The header inflates into the room before the pixels, which lie back
  // to back in rows of w * 4 bytes.
  static_assert(BlockMemory::kRoomBeforePixels >= kHeaderSize);
  char* at = reinterpret_cast<char*>(img.bits()) - kHeaderSize;
  const ZInflated inflated = ZInflateInto(raw, at, header.bytes);
  if (inflated.bytes < header.bytes) std::fill(at + inflated.bytes, at + header.bytes, '\0');
  if (wholeStream) *wholeStream = inflated.wholeStream;
  return img;
}

}  // namespace ORV
