/*
 * Paints a preview in layers: a white ground, a checkerboard, a black one-pixel frame, and the
 * image centred on top.
 */
#include "StaticImage.h"

namespace ORV::PAINTVIEW {

namespace {
const QColor kLight(200, 200, 200);
const QColor kDark(100, 100, 100);
}  // namespace

StaticImage::StaticImage() { NoWantFocus(); }

void StaticImage::SetImage(const QImage& image) {
  image_ = image;
  Refresh();
}

QPoint StaticImage::ImagePos() const {
  const QSize sz = GetSize();
  // Example: a 64-pixel image in a 66-pixel control is placed at 33 - 32 = 1.
  return {sz.width() / 2 - image_.width() / 2, sz.height() / 2 - image_.height() / 2};
}

void StaticImage::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), Qt::white);
  for (int y = 0; y < sz.height(); y += kSquare)
    for (int x = 0; x < sz.width(); x += kSquare)
      w.DrawRect(x, y, kSquare, kSquare, ((x ^ y) & kSquare) ? kLight : kDark);
  w.DrawRect(0, 0, sz.width(), 1, Qt::black);
  w.DrawRect(0, sz.height() - 1, sz.width(), 1, Qt::black);
  w.DrawRect(0, 0, 1, sz.height(), Qt::black);
  w.DrawRect(sz.width() - 1, 0, 1, sz.height(), Qt::black);
  // The image is drawn after the frame, so an image larger than the control covers the frame.
  if (!image_.isNull()) w.DrawImage(ImagePos().x(), ImagePos().y(), image_);
}

}  // namespace ORV::PAINTVIEW
