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
// L levels (clamped to 2..256): level = v L / 256, v' = level 255 / (L - 1);
// 256 levels is the identity, 0 and 255 are kept.
QImage Posterize(const QImage& image, int levels);
// A sepia tone of strength `level`: grey = (r + g + b) / 3, r' = min(255,
// grey + 2 level), g' = min(255, grey + level), b' = grey.
QImage Sepia(const QImage& image, int level);
// Inverts the value and keeps hue and saturation: black <-> white.
QImage ValueInvert(const QImage& image);

}  // namespace ORV
