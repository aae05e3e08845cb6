#pragma once
// Small fixtures and probes shared by the image library's tests.
#include <QImage>

#include <array>
#include <initializer_list>
#include <ostream>

namespace ORV::testing {

using Rgba = std::array<int, 4>;

// A w x h straight RGBA8888 image from pixels in row order.
QImage Img(int w, int h, std::initializer_list<Rgba> pixels);
// Every pixel different, alpha included.
QImage Gradient(int w, int h);
// A w x h image of one colour.
QImage Uniform(int w, int h, Rgba colour);
// The bytes of pixel (x, y) of a RGBA8888 image.
Rgba At(const QImage& image, int x, int y);

}  // namespace ORV::testing

namespace std {
inline ostream& operator<<(ostream& os, const array<int, 4>& p) {
  return os << "(" << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ")";
}
}  // namespace std
