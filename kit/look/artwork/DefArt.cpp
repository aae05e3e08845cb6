// The small list: minus and plus, the application button, the question box
// icon and the code editor's middle-click (auto-scroll) signs.
#include <QPainterPath>
#include <QtMath>

#include "ArtKit.h"

namespace art {

namespace {

// The application button on the dark strip: an accent tab, open below.
Painter AppButton(QColor top, QColor bottom, QColor line) {
  return [=](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h + 4), 3, VGradient(QRectF(0, 0, w, h), top, bottom), line);
    HLine(p, 3, 1, w - 6, QColor(255, 255, 255, 70));
  };
}

// A filled triangle pointing in `d`, centred on c, `len` from base to tip,
// dark with a white rim so that it shows on text and on paper alike.
void SignArrow(QPainter& p, QPointF c, qreal len, qreal half, Dir d) {
  QPointF along, across;
  switch (d) {
    case Dir::Up:
      along = {0, -1}, across = {1, 0};
      break;
    case Dir::Down:
      along = {0, 1}, across = {1, 0};
      break;
    case Dir::Left:
      along = {-1, 0}, across = {0, 1};
      break;
    case Dir::Right:
      along = {1, 0}, across = {0, 1};
      break;
  }
  QPointF base = c - along * (len / 2);
  QPolygonF tri({c + along * (len / 2), base + across * half, base - across * half});
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(255, 255, 255), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(44, 44, 44));
  p.drawPolygon(tri);
  p.restore();
}

// The auto-scroll sign: a disc with a centre dot and four arrows.
Painter ScrollSign(qreal scale) {
  return [=](QPainter& p, int w, int h) {
    QPointF c(w / 2.0, h / 2.0);
    qreal r = w / 2.0 - 1;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 44, 44));
    p.drawEllipse(c, 1.6 * scale, 1.6 * scale);
    p.restore();
    qreal off = r - 3.6 * scale, len = 4 * scale, half = 3 * scale;
    SignArrow(p, c + QPointF(0, -off), len, half, Dir::Up);
    SignArrow(p, c + QPointF(0, off), len, half, Dir::Down);
    SignArrow(p, c + QPointF(-off, 0), len, half, Dir::Left);
    SignArrow(p, c + QPointF(off, 0), len, half, Dir::Right);
  };
}

// The scroll cursors: one arrow in the direction of scrolling, its back
// towards the hot spot.
Painter ScrollCursor(Dir d) {
  return [=](QPainter& p, int w, int h) { SignArrow(p, QPointF(w / 2.0, h / 2.0), 9, 5.5, d); };
}

}  // namespace

void AddDefArt(ArtTable& t) {
  t["minus"] = [](QPainter& p, int w, int) { p.fillRect(1, 1, w - 2, 2, color::ink); };
  t["plus"] = [](QPainter& p, int w, int h) {
    p.fillRect(2, h / 2 - 1, w - 4, 2, color::ink);
    p.fillRect(w / 2 - 1, 2, 2, h - 4, color::ink);
  };

  t["MMB0"] = AppButton(color::accent, color::accentDark, QColor(26, 64, 132));
  t["MMB1"] = AppButton(QColor(86, 146, 234), QColor(52, 108, 198), QColor(26, 64, 132));
  t["MMB2"] = AppButton(QColor(28, 72, 150), QColor(40, 92, 180), QColor(18, 48, 104));

  t["question"] = [](QPainter& p, int w, int h) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QRectF disc(1, 1, w - 2, h - 2);
    QRadialGradient g(disc.center() - QPointF(5, 6), w * 0.7);
    g.setColorAt(0, QColor(98, 156, 240));
    g.setColorAt(1, color::accentDark);
    p.setPen(QPen(QColor(24, 60, 128), 1));
    p.setBrush(g);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    // The question mark: a hook over a stem, and the dot.
    qreal cx = w / 2.0;
    QPainterPath hook;
    QRectF arc(cx - 5.5, 8, 11, 11);
    hook.arcMoveTo(arc, 160);
    hook.arcTo(arc, 160, -250);
    hook.cubicTo(QPointF(cx, 20.5), QPointF(cx, 21), QPointF(cx, 23));
    p.setPen(QPen(QColor(255, 255, 255), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(cx, 28), 2.0, 2.0);
  };

  t["array_up"] = ScrollCursor(Dir::Up);
  t["array_down"] = ScrollCursor(Dir::Down);
  t["array_left"] = ScrollCursor(Dir::Left);
  t["array_right"] = ScrollCursor(Dir::Right);
  t["array_center"] = ScrollSign(1.0);
  t["array_center2"] = ScrollSign(1.1);
}

}  // namespace art
