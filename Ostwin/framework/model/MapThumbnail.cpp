#include "MapThumbnail.h"

#include <algorithm>
#include <cstdint>

#include "model/ImageHelpers.h"

namespace ORV {

QImage MapThumbnail(const QImage& map) {
  const std::int64_t w = map.width(), h = map.height();
  if (w <= 0 || h <= 0) return {};
  const std::int64_t side = kMapThumbnailSide;
  const int cx = static_cast<int>(std::max<std::int64_t>(1, w >= h ? side : w * side / h));
  const int cy = static_cast<int>(std::max<std::int64_t>(1, w >= h ? h * side / w : side));
  // Smooth scaling mixes neighbours, which only premultiplied pixels do
  // without bleeding the colour of transparent ones.
  const QImage premultiplied = map.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  return ToEditorImage(premultiplied.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace ORV
