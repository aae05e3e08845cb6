#pragma once
// The sprite editor's transform icons, drawn by our own code: three 32 x 32
// images for the big "Resize canvas", "Resize image" and "Crop" buttons and
// three 16 x 16 ones for "Rotate", "Clockwise" and "Anti clockwise". They
// stand where the painter's icons of the same meaning would. Values only.
#include <QImage>

namespace ORV::SPRITE {

QImage ResizeCanvasIcon();
QImage ResizeImageIcon();
QImage CropIcon();
QImage RotateIcon();
QImage RotateClockwiseIcon();
QImage RotateAntiClockwiseIcon();

}  // namespace ORV::SPRITE
