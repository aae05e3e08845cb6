#pragma once
// Rotation by any angle about the image's centre.
#include <QImage>

namespace ORV {

// The image turned by `tenths` tenths of a degree, positive angles clockwise
// on screen (y grows downwards). Size rule: the result keeps the source's
// size and uncovered pixels are transparent, except that multiples of 90
// degrees are the exact turns of ImageGeometry.h (0 a copy, 90 and 270 with
// width and height swapped, no row or column lost). Other angles sample the
// source bilinearly with alpha weighting, so a uniform colour stays exactly
// that colour wherever it is covered.
QImage Rotate(const QImage& image, int tenths);

}  // namespace ORV
