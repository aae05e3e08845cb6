#pragma once
// Geometric image operations that move whole pixels: crop, canvas size with
// an anchor, exact quarter turns and the fit-size rule. All take any image
// and return a new straight RGBA8888 image; the source stays untouched.
#include <QImage>
#include <QRect>
#include <QSize>

namespace ORV {

// The part of `rect` (exclusive right and bottom) that lies inside the
// image; an empty intersection gives a null image.
QImage Crop(const QImage& image, const QRect& rect);

// Anchor of the old picture on a resized canvas: index = row * 3 + column,
// rows up/centre/down, columns left/centre/right (0 "Up-Left" .. 8
// "Down-Right"). Any other value counts as 0.
enum class CanvasAnchor {
  UpLeft = 0,
  UpCenter,
  UpRight,
  CenterLeft,
  Center,
  CenterRight,
  DownLeft,
  DownCenter,
  DownRight
};

// A transparent w x h canvas holding the image at the anchor's offset
// (new - old) x 0, 1/2 or 1 per axis, halves truncated toward zero; what
// falls outside is cut. A size below 1 gives a null image.
QImage CanvasSize(const QImage& image, int w, int h, int anchor = 0);

// Exact quarter and half turns: every pixel lands once, sizes swap for the
// quarter turns. Clockwise as seen on screen (y grows downwards).
QImage RotateClockwise(const QImage& image);
QImage RotateAntiClockwise(const QImage& image);
QImage Rotate180(const QImage& image);

// The largest size with the proportions of `size` that fits into cx x cy
// (each side at least 1); (0, 0) when any side is below 1.
QSize GetFitSize(QSize size, int cx, int cy);
// The image itself when it fits into cx x cy, otherwise it rescaled to its
// fit size (the previews of the effect dialogs, the sprite thumbnails).
QImage FitInto(const QImage& image, int cx, int cy);

}  // namespace ORV
