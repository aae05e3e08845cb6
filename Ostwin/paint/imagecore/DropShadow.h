#pragma once
// The painter's "Shadow" effect on a whole image.
#include <QImage>

namespace ORV {

// A transparent canvas 5 pixels wider and taller than the image, holding a
// black shadow (the image's alpha, blurred by one sharpen pass of -250) at
// (5, 5) and the image itself over it at (0, 0).
QImage DropShadow(const QImage& image);

}  // namespace ORV
