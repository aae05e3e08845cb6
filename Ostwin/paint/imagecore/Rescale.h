#pragma once
// Deterministic rescaling by area averaging: every destination pixel is the
// exact average of the source area it covers, weighted by alpha so that
// transparent pixels lend no colour. Integer arithmetic only, so the result
// is the same on every machine.
#include <QImage>

namespace ORV {

// The image scaled to cx x cy (straight RGBA8888); a copy when the size is
// unchanged; a null image for a null source or a side below 1.
QImage Rescale(const QImage& image, int cx, int cy);

}  // namespace ORV
