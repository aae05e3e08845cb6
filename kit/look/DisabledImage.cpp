#include "DisabledImage.h"

namespace GUI_EX {

QImage MakeDisabledImage(const QImage& img, bool disabled) {
  if (!disabled || img.isNull()) return img;
  // Greying premultiplied values would darken half-transparent pixels, so
  // the filter runs on straight colour.
  QImage out = img.convertToFormat(QImage::Format_RGBA8888);
  for (int y = 0; y < out.height(); ++y) {
    uchar* p = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x, p += 4) {
      int grey = (77 * p[0] + 151 * p[1] + 28 * p[2]) / 256;
      for (int c = 0; c < 3; ++c) p[c] = uchar((grey * 200 + p[c] * 56) / 256);
      p[3] = uchar(p[3] / 3);
    }
  }
  if (img.pixelFormat().premultiplied() == QPixelFormat::Premultiplied)
    return out.convertToFormat(img.format());
  return out;
}

}  // namespace GUI_EX
