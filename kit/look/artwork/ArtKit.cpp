/*
 * Painting helpers for the build-time artwork: gradients spanning a rectangle top to bottom or
 * left to right, outlined panels, pixel arrows built from one-pixel fills, antialiased chevrons
 * and a check mark. Every helper that sets pen, brush or render hints saves and restores the
 * painter, so callers keep their own state. The pixel helpers just fill rectangles.
 */
#include "ArtKit.h"

#include <QPainterPath>

namespace art {

QLinearGradient VGradient(const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

QLinearGradient HGradient(const QRectF& r, const QColor& left, const QColor& right) {
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, left);
  g.setColorAt(1, right);
  return g;
}

void Panel(QPainter& p, const QRect& r, qreal radius, const QBrush& fill, const QColor& line) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The half-pixel inset puts the antialiased 1-pixel outline on whole pixels just inside r rather
  // than across its edge.
  QRectF box = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  // A fully transparent line colour draws the fill with no outline at all.
  p.setPen(line.alpha() ? QPen(line, 1) : QPen(Qt::NoPen));
  p.setBrush(fill);
  if (radius > 0)
    p.drawRoundedRect(box, radius, radius);
  else
    p.drawRect(box);
  p.restore();
}

void Arrow(QPainter& p, int cx, int cy, int k, Dir dir, const QColor& c) {
  // Rows from the base (2k+1 wide) to the tip (1 wide); the shape spans k+1
  // rows, placed so that its middle row sits at the centre.
  int first = -(k + 1) / 2;
  for (int i = 0; i <= k; ++i) {
    int half = k - i, along = first + i;
    switch (dir) {
      case Dir::Down:
        HLine(p, cx - half, cy + along, 2 * half + 1, c);
        break;
      case Dir::Up:
        // Up negates `along`, mirroring the Down rows so that the base lies below and the tip
        // above.
        HLine(p, cx - half, cy - along, 2 * half + 1, c);
        break;
      case Dir::Right:
        VLine(p, cx + along, cy - half, 2 * half + 1, c);
        break;
      case Dir::Left:
        VLine(p, cx - along, cy - half, 2 * half + 1, c);
        break;
    }
  }
}

void Chevron(QPainter& p, qreal cx, qreal cy, qreal k, Dir dir, const QColor& c, qreal pen) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(c, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // The chevron spans 2k across and k along its direction, its vertex h past the centre and its
  // ends h short of it.
  qreal h = k / 2;
  QPointF pts[3];
  switch (dir) {
    case Dir::Down:
      pts[0] = {cx - k, cy - h}, pts[1] = {cx, cy + h}, pts[2] = {cx + k, cy - h};
      break;
    case Dir::Up:
      pts[0] = {cx - k, cy + h}, pts[1] = {cx, cy - h}, pts[2] = {cx + k, cy + h};
      break;
    case Dir::Right:
      pts[0] = {cx - h, cy - k}, pts[1] = {cx + h, cy}, pts[2] = {cx - h, cy + k};
      break;
    case Dir::Left:
      pts[0] = {cx + h, cy - k}, pts[1] = {cx - h, cy}, pts[2] = {cx + h, cy + k};
      break;
  }
  p.drawPolyline(pts, 3);
  p.restore();
}

void Pixel(QPainter& p, int x, int y, const QColor& c) { p.fillRect(x, y, 1, 1, c); }
void HLine(QPainter& p, int x, int y, int len, const QColor& c) { p.fillRect(x, y, len, 1, c); }
void VLine(QPainter& p, int x, int y, int len, const QColor& c) { p.fillRect(x, y, 1, len, c); }

void CheckMark(QPainter& p, const QRectF& box, const QColor& c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath path;
  // The three points are fractions of the box, so the mark scales with whatever box it is given.
  path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
  path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
  path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.24);
  p.drawPath(path);
  p.restore();
}

}  // namespace art
