/*
 * Each icon is painted at run time with QPainter onto a fresh transparent premultiplied ARGB
 * canvas and handed back as RGBA8888. Canvas and Done bracket every icon; Sheet and Arrow compose
 * the three 32-pixel icons, and Turn draws all three 16-pixel rotate icons from two flags. The
 * only shared state is three constant colours, so each call builds a new, independent image.
 */
#include "SpriteIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ORV::SPRITE {

namespace {

const QColor kInk(40, 60, 110);
const QColor kPaper(250, 250, 250);
const QColor kAccent(214, 96, 20);

// A new QImage's pixels are not initialised, so the fill to transparent is what makes the
// unpainted corners see-through.
QImage Canvas(int side) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// Every caller ends its painter before this conversion, so the copy holds the finished drawing.
QImage Done(const QImage& img) { return img.convertToFormat(QImage::Format_RGBA8888); }

// A sheet of paper with a folded corner-free outline.
void Sheet(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(r);
}

// An arrow from a to b with a small head at b.
void Arrow(QPainter& p, QPointF a, QPointF b) {
  p.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);
  // d is the unit direction from a to b; the max(1.0, …) keeps a zero-length arrow from dividing
  // by zero. n is d turned a quarter. Each head stroke runs 4 back along d and 3 to one side: for
  // a=(18,18), b=(28,28), d≈(0.71,0.71), n≈(-0.71,0.71), and the first stroke ends near
  // (23.1,27.3).
  const QPointF d = (b - a) / std::max(1.0, std::hypot((b - a).x(), (b - a).y()));
  const QPointF n(-d.y(), d.x());
  p.drawLine(b, b - d * 4 + n * 3);
  p.drawLine(b, b - d * 4 - n * 3);
}

// A circular arrow; `clockwise` gives the head's direction.
QImage Turn(bool clockwise, bool both) {
  QImage img = Canvas(16);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree, and a negative sweep runs clockwise; each arc
  // spans 270 degrees, leaving a quarter of the circle open.
  p.drawArc(QRectF(2.5, 2.5, 11, 11), (clockwise ? 120 : 60) * 16, (clockwise ? -270 : 270) * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  const QPolygonF right{QPointF(9, 0.5), QPointF(14, 3.5), QPointF(9, 6.5)};
  const QPolygonF left{QPointF(7, 0.5), QPointF(2, 3.5), QPointF(7, 6.5)};
  p.drawPolygon(clockwise ? right : left);
  // With both set, the opposite head is drawn too; only RotateIcon asks for this.
  if (both) p.drawPolygon(clockwise ? left : right);
  p.end();
  return Done(img);
}

}  // namespace

QImage ResizeCanvasIcon() {
  QImage img = Canvas(32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, 29, 29));
  Sheet(p, QRectF(4.5, 4.5, 14, 14));
  Arrow(p, QPointF(18, 18), QPointF(28, 28));
  p.end();
  return Done(img);
}

QImage ResizeImageIcon() {
  QImage img = Canvas(32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Sheet(p, QRectF(2.5, 2.5, 27, 27));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 170, 220));
  p.drawEllipse(QRectF(7, 7, 9, 9));
  p.setBrush(QColor(90, 150, 70));
  p.drawPolygon(QPolygonF{QPointF(4, 27), QPointF(14, 15), QPointF(22, 27)});
  Arrow(p, QPointF(16, 16), QPointF(27, 5));
  p.end();
  return Done(img);
}

QImage CropIcon() {
  QImage img = Canvas(32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::SquareCap));
  p.drawPolyline(QPolygonF{QPointF(8, 2), QPointF(8, 24), QPointF(30, 24)});
  p.drawPolyline(QPolygonF{QPointF(2, 8), QPointF(24, 8), QPointF(24, 30)});
  p.setPen(QPen(kAccent, 1.5, Qt::DashLine));
  p.drawRect(QRectF(11.5, 11.5, 10, 10));
  p.end();
  return Done(img);
}

QImage RotateIcon() { return Turn(true, true); }
QImage RotateClockwiseIcon() { return Turn(true, false); }
QImage RotateAntiClockwiseIcon() { return Turn(false, false); }

}  // namespace ORV::SPRITE
