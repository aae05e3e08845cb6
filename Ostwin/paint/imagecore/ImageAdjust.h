#pragma once
// Per-pixel tone adjustments of the painter's effects: contrast, equalight
// and colorize. Straight RGBA8888 in and out; alpha always stays.
#include <QColor>
#include <QImage>

namespace ORV {

// The grey of a pixel as these adjustments weigh it: (77 r + 151 g + 28 b) >> 8.
inline int Grayscale(int r, int g, int b) { return (77 * r + 151 * g + 28 * b) >> 8; }

// Each colour channel v becomes ((v - 128) * amount >> 8) + 128, clamped to
// 0..255; 256 is the identity, 0 makes every pixel grey 128.
QImage Contrast(const QImage& image, int amount);

// Stretches the lightness: with n = threshold x (pixel count) >> 8, the low
// bound lo is the first grey level at which the darkest pixels counted from
// level 0 reach n, the high bound hi likewise from 255 down; when lo < hi
// each colour channel v becomes (v - lo) x 255 / (hi - lo), clamped. A
// threshold of 0 stretches the image's own grey range to 0..255.
QImage Equalight(const QImage& image, int threshold);

// Tints towards the colour: with g the pixel's grey (g + g >> 7, so 255
// counts as 256) and a = alpha + alpha >> 7 (alpha clamped to 0..255), each
// colour channel v with tint channel t becomes v + (a x ((g x t >> 8) - v) >> 8).
QImage Colorize(const QImage& image, QColor color, int alpha);

}  // namespace ORV
