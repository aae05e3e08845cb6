#include "rawimagestring.h"

#include <bytestream.h>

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
  // The buffer grows with what really inflates, so a header announcing a
  // huge image over few bytes costs nothing before the sizes are compared.
  auto head = budget ? ZInflate(raw, *budget) : ZInflate(raw);
  if (!head || head->size() < kHeaderSize) return {};
  GUI_EX::ByteReader r(*head);
  int w = r.Get16();
  int h = r.Get16();
  std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  if (r.Remaining() != pixels || w == 0 || h == 0) return {};
  QImage img(w, h, QImage::Format_RGBA8888);
  if (img.isNull()) return {};
  for (int y = 0; y < h; ++y) {
    std::string_view row = r.GetRaw(static_cast<std::size_t>(w) * 4);
    std::copy(row.begin(), row.end(), reinterpret_cast<char*>(img.scanLine(y)));
  }
  return img;
}

}  // namespace ORV
