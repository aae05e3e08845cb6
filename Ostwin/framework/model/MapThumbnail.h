#pragma once
// The thumbnail of a layer's row: the rendered map scaled to the largest
// size with its proportions that fits 256 x 256 (a smaller map is
// enlarged), at least 1 pixel a side. A map without pixels gives a null
// thumbnail. Straight RGBA8888.
#include <QImage>

namespace ORV {

inline constexpr int kMapThumbnailSide = 256;

QImage MapThumbnail(const QImage& map);

}  // namespace ORV
