#pragma once
// Small inline helpers shared by the image operations: straight RGBA8888
// access, premultiplying and clamping. Images given to the library may be in
// any format; every operation works on (and returns) straight RGBA8888.
#include <QImage>

#include <algorithm>
#include <cstdint>

namespace ORV::IMG {

// The image in straight RGBA8888; a null image stays null.
inline QImage Rgba(const QImage& image) {
  if (image.isNull() || image.format() == QImage::Format_RGBA8888) return image;
  return image.convertToFormat(QImage::Format_RGBA8888);
}

inline int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Straight channel to premultiplied, rounded.
inline int Premul(int c, int a) { return (c * a + 127) / 255; }
// Premultiplied channel back to straight, rounded; colour of alpha 0 is 0.
inline int Unpremul(int p, int a) { return a == 0 ? 0 : std::min(255, (std::min(p, a) * 255 + a / 2) / a); }

// Pixel x of a RGBA8888 row.
inline std::uint8_t* Px(std::uint8_t* row, int x) { return row + 4 * x; }
inline const std::uint8_t* Px(const std::uint8_t* row, int x) { return row + 4 * x; }

}  // namespace ORV::IMG
