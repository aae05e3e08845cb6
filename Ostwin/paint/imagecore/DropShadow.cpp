/*
 * Builds the shadowed copy of an image. The image's pixels are made black with their alpha kept,
 * then blurred by a negative sharpen. The result is laid at offset 5 on a transparent canvas built
 * by CanvasSize from a null image, and the image is composited over it at the origin.
 */
#include "DropShadow.h"

#include "ImageGeometry.h"
#include "PixelFilters.h"
#include "Sharpen.h"
#include "SourceOver.h"

namespace ORV {

QImage DropShadow(const QImage& image) {
  if (image.isNull()) return {};
  constexpr int kOffset = 5;
  const QImage shadow = Sharpen(FillRgbKeepAlpha(image, QColor(0, 0, 0)), -250);
  QImage canvas = CanvasSize(QImage(), image.width() + kOffset, image.height() + kOffset);
  canvas = SourceOver(canvas, shadow, kOffset, kOffset);
  return SourceOver(canvas, image, 0, 0);
}

}  // namespace ORV
