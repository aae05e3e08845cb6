#pragma once
// The painter's per-pixel colour filters. Each reads only the pixel it
// computes, starts from a copy of it (alpha included) and returns a new
// straight RGBA8888 image of the same size; the given image stays untouched.
#include <QColor>
#include <QImage>

namespace ORV {

// r, g, b become 255 - r, 255 - g, 255 - b.
QImage InvertColors(const QImage& image);
// r, g, b become the colour's (an invalid colour counts as black).
QImage FillRgbKeepAlpha(const QImage& image, QColor color);
// Channel permutations and single-channel greys, kinds 0 "RGB->RBG" to
// 9 "RGB->GRAY"; kinds 6 to 8 make the pixel opaque; other kinds keep it.
QImage RotateColor(const QImage& image, int kind);
// Each of r, g, b clamped into [min, max] (both first clamped to 0..255; min
// above max gives max).
QImage MinMaxRgb(const QImage& image, int min, int max);
// Mode above 0 keeps the channels equal to the largest and zeroes the
// others; any other mode keeps those equal to the smallest.
QImage MaxRgb(const QImage& image, int mode);
// Turns the key colour into transparency (an invalid colour counts as black).
QImage ColorToAlpha(const QImage& image, QColor color);
// L levels (clamped to 2..256): each of r, g, b becomes the low byte of
// (L v - 1) div (L - 1), the division truncating toward zero. 256 levels is
// the identity; with fewer, results from 256 up wrap (4 levels turn 255 into
// 83; 2 levels turn 0 into 255, 128 into 255 and 129 into 1).
QImage Posterize(const QImage& image, int levels);
// With v the low byte of `level`: red becomes the low byte of 2 v, green v,
// and blue the low byte of (r g b) div 3; alpha stays.
QImage Sepia(const QImage& image, int level);
// Inverts the value and keeps hue and saturation: black <-> white.
QImage ValueInvert(const QImage& image);

}  // namespace ORV
