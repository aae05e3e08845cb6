/*
 * Shows one image over a grey checkerboard, scaled by zoom and shifted by an offset. A new image
 * or a wheel step recentres it. A left press captures the mouse and records the start point and
 * offset, each captured move sets the offset from the drag distance, and the release ends the
 * capture.
 */
#include "ImageView.h"

#include <algorithm>

#include "BorderFrame.h"

namespace GUI_EX {

ImageView::ImageView() {
  SetFrame(Border2Frame());
  Tip(QStringLiteral(
      "Press the mouse button and move the mouse to move\nor rotate scroll to reduce/enlarge the image."));
}

void ImageView::SetImage(const QImage& img) {
  image = img;
  Centre();
  Refresh();
}

void ImageView::Centre() {
  // Half the zoomed size puts the image's middle at the view's centre: an image 200 pixels wide at
  // zoom 1.5 gives offsetX 150.
  offsetX = int(image.width() * zoom) / 2;
  offsetY = int(image.height() * zoom) / 2;
}

QRect ImageView::ImageRect() const {
  const QSize sz = GetSize();
  return QRect(sz.width() / 2 - offsetX, sz.height() / 2 - offsetY, int(image.width() * zoom),
               int(image.height() * zoom));
}

void ImageView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  // Bit 4 of x ^ y flips between neighbouring 16-pixel squares, so they alternate light and dark.
  for (int y = 0; y < sz.height(); y += 16)
    for (int x = 0; x < sz.width(); x += 16)
      w.DrawRect(x, y, 16, 16, ((x ^ y) & 16) ? QColor(200, 200, 200) : QColor(100, 100, 100));
  const QRect r = ImageRect();
  if (!image.isNull() && !r.isEmpty()) w.DrawImage(r.x(), r.y(), r.width(), r.height(), image);
}

void ImageView::LeftDown(QPoint p, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  SetCapture();
  startOffsetX_ = offsetX;
  startOffsetY_ = offsetY;
  start_ = p;
  Refresh();
}

void ImageView::MouseMove(QPoint p, Upp::dword) {
  if (!HasCapture()) return;
  // Dragging 10 pixels right lowers the offset by 10, so the image follows the mouse.
  offsetX = startOffsetX_ + start_.x() - p.x();
  offsetY = startOffsetY_ + start_.y() - p.y();
  Refresh();
}

void ImageView::LeftUp(QPoint, Upp::dword) { ReleaseCapture(); }

void ImageView::MouseWheel(QPoint, int zdelta, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  // Whole tenths, so that ten steps down from 1.0 land on 0.2 exactly.
  int tenths = int(zoom * 10 + 0.5f) + (zdelta > 0 ? 1 : -1);
  zoom = std::clamp(tenths, 2, 50) / 10.0f;
  Centre();
  Refresh();
}

QCursor ImageView::CursorImage(QPoint, Upp::dword) { return QCursor(Qt::PointingHandCursor); }

}  // namespace GUI_EX
