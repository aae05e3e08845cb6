/*
 * Derives the three resize handles' squares from the canvas size and the scroll position,
 * hit-tests a view point against those squares, and turns a handle drag into a new canvas size.
 */
#include "CanvasGeometry.h"

#include <algorithm>

namespace ORV::PAINTVIEW {

namespace {

// a < v < a + span, exclusive at both ends.
bool Between(int v, int a, int span) { return a < v && v < a + span; }

}  // namespace

CanvasHandle HandleAt(QPoint p, QSize canvas, QPoint scroll) {
  for (CanvasHandle h : {CanvasHandle::Corner, CanvasHandle::Right, CanvasHandle::Bottom}) {
    const QRect r = HandleRect(h, canvas, scroll);
    // Exclusive bounds mean only the inner 3 x 3 pixels of a square hit; a square at x 100 accepts
    // x 101 to 103. Corner is tested first, so it wins where squares overlap on a tiny canvas.
    if (Between(p.x(), r.x(), kHandleSize) && Between(p.y(), r.y(), kHandleSize)) return h;
  }
  return CanvasHandle::None;
}

QRect HandleRect(CanvasHandle h, QSize canvas, QPoint scroll) {
  const int w = canvas.width(), ht = canvas.height(), sx = scroll.x(), sy = scroll.y();
  switch (h) {
    case CanvasHandle::Corner:
      return QRect(w - sx, ht - sy, kHandleSize, kHandleSize);
    case CanvasHandle::Right:
      // The square starts just past the image's right edge, and the -2 centres it on that edge's
      // midpoint.
      return QRect(w - sx, ht / 2 - sy - 2, kHandleSize, kHandleSize);
    case CanvasHandle::Bottom:
      return QRect(w / 2 - sx - 2, ht - sy, kHandleSize, kHandleSize);
    case CanvasHandle::None:
      break;
  }
  return {};
}

QSize DraggedCanvas(CanvasHandle h, QPoint p, QPoint scroll, QSize canvas) {
  QSize s = canvas;
  // View point plus scroll gives the image coordinate, which becomes the side. For example, x 40
  // scrolled by 10 gives width 50; a point left of the image gives 0.
  if (h == CanvasHandle::Corner || h == CanvasHandle::Right) s.setWidth(std::max(0, p.x() + scroll.x()));
  if (h == CanvasHandle::Corner || h == CanvasHandle::Bottom) s.setHeight(std::max(0, p.y() + scroll.y()));
  return s;
}

}  // namespace ORV::PAINTVIEW
