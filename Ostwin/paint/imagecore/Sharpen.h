#pragma once
// The 3 x 3 neighbourhood operations: sharpen (and, with a negative amount,
// blur) and the etched look. Edge pixels see their neighbourhood with the
// border rows and columns replicated.
#include <QImage>

namespace ORV {

// Sharpening in premultiplied space: each channel p of the centre becomes
// (8 p (256 + a) - a S) >> 11, S being the sum of the eight neighbours,
// clamped to 0..255 and the colour to at most the alpha; then back to
// straight alpha. a = 0 is the identity; a = -250 nearly replaces each pixel
// by the mean of its neighbours, which is how blurring is done.
QImage Sharpen(const QImage& image, int amount);
// `passes` sharpenings in a row by -blur, each working on the previous
// result (the "Blur/Sharpen" effect: passes = lever x lever).
QImage BlurPasses(const QImage& image, int blur, int passes);

// The etched (engraved) look: a dark opaque pixel (alpha 255 and
// r + g + b < 400) becomes opaque grey 128; otherwise a pixel whose
// upper-left neighbour is dark and opaque becomes opaque white; every other
// pixel becomes transparent black.
QImage Etched(const QImage& image);

}  // namespace ORV
