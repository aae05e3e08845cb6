#pragma once
// Straight-alpha "source over" compositing of one image onto another.
#include <QImage>

namespace ORV {

// `dst` with `src` drawn over it at (x, y) (clipped): alpha
// A = sa + da (255 - sa) / 255 and colour (sc sa 255 + dc da (255 - sa)) /
// (A 255), both rounded; a result of alpha 0 is transparent black.
QImage SourceOver(const QImage& dst, const QImage& src, int x, int y);

}  // namespace ORV
