#include "rawimagestring.h"

#include <bytestream.h>

#include <algorithm>
#include <cstdint>

#include "imagehelpers.h"
#include "zcodec.h"

namespace ORV {

namespace {
constexpr std::size_t kHeaderSize = 4;
}

std::string ImageToRawString(const QImage& image) {
  QImage img = ToEditorImage(image);
  if (img.width() > 0xFFFF || img.height() > 0xFFFF) return {};
  GUI_EX::ByteWriter w;
  w.Put16(static_cast<std::uint16_t>(img.width()));
  w.Put16(static_cast<std::uint16_t>(img.height()));
  for (int y = 0; y < img.height(); ++y) {
    // RGBA8888 rows are already the bytes red, green, blue, alpha.
    w.PutRaw(
        {reinterpret_cast<const char*>(img.constScanLine(y)), static_cast<std::size_t>(img.width()) * 4});
  }
  return ZCompress(w.Bytes());
}

QImage RawStringToImage(std::string_view raw, DecodeBudget* budget) {
  // A first pass only reads the header and counts, so nothing is allocated
  // before the stream has proved whole and exactly as large as its header
  // says; the second pass inflates straight into the picture.
  const std::size_t cap = budget ? std::min(budget->Left(), kInflateCap) : kInflateCap;
  unsigned char header[kHeaderSize];
  std::size_t total = 0;
  const InflateStatus status = ZInflateEach(raw, cap, [&](std::string_view piece) {
    for (std::size_t i = 0; i < piece.size() && total + i < kHeaderSize; ++i)
      header[total + i] = static_cast<unsigned char>(piece[i]);
    total += piece.size();
  });
  if (status == InflateStatus::OverCap && budget) budget->Take(SIZE_MAX);
  if (status != InflateStatus::Ok || total < kHeaderSize) return {};
  const int w = header[0] | header[1] << 8;
  const int h = header[2] | header[3] << 8;
  if (w == 0 || h == 0 ||
      total != kHeaderSize + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    return {};
  if (budget && !budget->Take(total)) return {};
  QImage img(w, h, QImage::Format_RGBA8888);
  if (img.isNull() || img.bytesPerLine() != static_cast<qsizetype>(w) * 4) return {};
  auto* pixels = reinterpret_cast<char*>(img.bits());  // rows of w * 4 bytes lie back to back
  std::size_t at = 0;
  ZInflateEach(raw, total, [&](std::string_view piece) {
    const std::size_t skip = at < kHeaderSize ? std::min(kHeaderSize - at, piece.size()) : 0;
    std::copy(piece.begin() + static_cast<std::ptrdiff_t>(skip), piece.end(),
              pixels + (at + skip - kHeaderSize));
    at += piece.size();
  });
  return img;
}

}  // namespace ORV
