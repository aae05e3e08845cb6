/*
 * Fills an artwork table with the painter's own pictures: each entry, keyed by an image-list name,
 * is a lambda that draws into a painter at the listed width and height. AddPaintIcons fills three
 * groups in turn: selection tools and cursors, drawing tools, and transform commands. Small
 * helpers draw parts that several pictures share: a scoped pen, a dashed selection outline, the
 * pointer arrow, crop marks and a quarter-turn arrow. Most coordinates are fractions of w and h,
 * so a picture fits whatever size it is listed at; half-pixel offsets put thin antialiased strokes
 * on pixel centres.
 */
#include "PaintIcons.h"

#include <QFont>

#include <cmath>

namespace icons {

namespace {

using ORV::Tango;

// Antialiased strokes of one colour for the small line tools.
struct Pen {
  QPainter& p;
  // Saves the painter's state here and restores it in the destructor, so the pen, brush and
  // antialiasing last only for the enclosing scope. That is why the pictures below wrap each Pen
  // in its own braces before drawing with other settings.
  Pen(QPainter& painter, QColor c, qreal width) : p(painter) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
  }
  ~Pen() { p.restore(); }
};

// A dashed outline, the sign of a selection.
void Marching(QPainter& p, const QPainterPath& path) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(T(Tango::Aluminium6), 1.0));
  p.setBrush(Alpha(T(Tango::SkyBlue1), 60));
  p.drawPath(path);
  QPen dash(Qt::white, 1.0);
  // Drawn over the solid dark outline, the two-on, two-off white dash turns the outline into
  // alternating dark and white segments over a translucent blue fill (alpha 60).
  dash.setDashPattern({2, 2});
  p.setPen(dash);
  p.drawPath(path);
  p.restore();
}

// The mouse pointer: a white arrow with a dark outline, its tip at (x, y).
void Pointer(QPainter& p, qreal x, qreal y, qreal s) {
  // Every point is scaled by s from the tip. With s 1 the arrow is 10 wide and 15 tall, so a tip
  // at (3.5, 0.5) keeps it inside a 16 x 16 image.
  QPainterPath a;
  a.moveTo(x, y);
  a.lineTo(x, y + 13 * s);
  a.lineTo(x + 3.5 * s, y + 10 * s);
  a.lineTo(x + 6 * s, y + 15 * s);
  a.lineTo(x + 8 * s, y + 14 * s);
  a.lineTo(x + 5.5 * s, y + 9 * s);
  a.lineTo(x + 10 * s, y + 9 * s);
  a.closeSubpath();
  Fill(p, a, Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium6));
}

// Corner marks of a crop frame around r.
void CropMarks(QPainter& p, const QRectF& r) {
  Pen pen(p, T(Tango::Aluminium6), 2.0);
  // Arms are 30 percent of the frame's width, and that length is used for the vertical arms too.
  // For example, the 16-wide frame of a 32-pixel ImageCrop gets 4.8-pixel arms. Only the top-left
  // and bottom-right corners are marked.
  const qreal l = r.width() * 0.3;
  p.drawLine(r.topLeft(), r.topLeft() + QPointF(l, 0));
  p.drawLine(r.topLeft(), r.topLeft() + QPointF(0, l));
  p.drawLine(r.bottomRight(), r.bottomRight() - QPointF(l, 0));
  p.drawLine(r.bottomRight(), r.bottomRight() - QPointF(0, l));
}

// A quarter-turn arrow around the centre, clockwise or not.
void QuarterTurn(QPainter& p, int w, int h, bool clockwise) {
  // The 2.5 inset keeps the 2-pixel pen inside the image.
  const QRectF r(2.5, 2.5, w - 5, h - 5);
  {
    Pen pen(p, T(Tango::SkyBlue3), 2.0);
    // Angles are in sixteenths of a degree from three o'clock, positive counterclockwise.
    // Clockwise runs from nine through twelve and three to six, leaving the bottom-left quarter
    // open; the other runs from three through twelve and nine to six, leaving the bottom-right
    // quarter open.
    p.drawArc(r, clockwise ? 180 * 16 : 0, clockwise ? -270 * 16 : 270 * 16);
  }
  // The head at the arc's end, pointing along it.
  QPolygonF head;
  // The head sits on the arc's top, centred across the middle column, and points the way the arc
  // runs there: right when clockwise, left otherwise.
  const qreal cx = w / 2.0;
  if (clockwise)
    head << QPointF(cx - 4, 0) << QPointF(cx + 1.5, 2.5) << QPointF(cx - 4, 6);
  else
    head << QPointF(cx + 4, 0) << QPointF(cx - 1.5, 2.5) << QPointF(cx + 4, 6);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(T(Tango::SkyBlue3));
  p.drawPolygon(head);
  p.restore();
}

void AddSelections(ArtTable& t) {
  t["SelectRect"] = [](QPainter& p, int w, int h) {
    QPainterPath r;
    // The box is 3 narrower and 5 shorter than the image, so the rectangle and the ellipse come
    // out a little wider than tall.
    r.addRect(QRectF(1.5, 2.5, w - 3, h - 5));
    Marching(p, r);
  };
  t["SelectCircle"] = [](QPainter& p, int w, int h) {
    QPainterPath e;
    e.addEllipse(QRectF(1.5, 2.5, w - 3, h - 5));
    Marching(p, e);
  };
  t["SelectLasso"] = [](QPainter& p, int w, int h) {
    QPainterPath l;
    // Two cubic curves leave from (0.2w, 0.55h) and return to it, closing the loop. The rope is
    // drawn from that same point after Marching, so it lies on top.
    l.moveTo(w * 0.2, h * 0.55);
    l.cubicTo(w * 0.0, h * 0.1, w * 0.9, h * 0.0, w * 0.9, h * 0.4);
    l.cubicTo(w * 0.95, h * 0.7, w * 0.4, h * 0.75, w * 0.2, h * 0.55);
    Marching(p, l);
    Pen pen(p, T(Tango::Chocolate2), 1.2);
    p.drawLine(QPointF(w * 0.2, h * 0.55), QPointF(w * 0.3, h - 1.0));
  };
  t["MagicWand"] = [](QPainter& p, int w, int h) {
    {
      Pen pen(p, T(Tango::Aluminium6), 2.4);
      p.drawLine(QPointF(1.5, h - 1.5), QPointF(w * 0.62, h * 0.38));
    }
    // The star is centred a little beyond the shaft's upper end at (0.62w, 0.38h). It is drawn
    // after the shaft's Pen is gone.
    Sparkle(p, QPointF(w * 0.72, h * 0.28), w * 0.28, T(Tango::Butter1), T(Tango::Butter3));
  };
  t["Cursor"] = [](QPainter& p, int, int) { Pointer(p, 3.5, 0.5, 1.0); };
  t["cursor_hand3"] = [](QPainter& p, int w, int h) {
    // An open hand: four fingers over a palm, the thumb to the left.
    QPainterPath hand;
    // Palm, fingers and thumb are separate rounded rectangles in one path; simplified() merges
    // their overlaps, so Fill draws one outline without inner edges.
    hand.addRoundedRect(QRectF(3.5, h * 0.45, w - 6, h * 0.5), 3, 3);
    for (int i = 0; i < 4; ++i)
      hand.addRoundedRect(QRectF(4 + i * 2.6, 1.5 + (i == 0 || i == 3) * 1.5, 2.4, 9), 1.2, 1.2);
    hand.addRoundedRect(QRectF(0.5, h * 0.42, 4, 6), 1.5, 1.5);
    Fill(p, hand.simplified(), T(Tango::Butter1).lighter(110), T(Tango::Chocolate1), T(Tango::Chocolate3));
  };
  t["Colorpicker"] = [](QPainter& p, int w, int h) {
    // A pipette from the top right down to its tip at the bottom left, where
    // the cursor's hot spot lies.
    {
      Pen pen(p, T(Tango::Aluminium5), 3.0);
      p.drawLine(QPointF(1.5, h - 1.5), QPointF(w * 0.62, h * 0.38));
    }
    {
      // A thinner blue line along the lower half of the dark shaft is the liquid; the bulb is
      // drawn last, over the shaft's upper end.
      Pen pen(p, T(Tango::SkyBlue2), 1.4);
      p.drawLine(QPointF(2, h - 2), QPointF(w * 0.45, h * 0.55));
    }
    QPainterPath bulb;
    bulb.addEllipse(QPointF(w * 0.74, h * 0.26), w * 0.22, h * 0.22);
    Fill(p, bulb, T(Tango::Aluminium3), T(Tango::Aluminium5), T(Tango::Aluminium6));
  };
}

void AddDrawing(ArtTable& t) {
  t["Pencil"] = [](QPainter& p, int w, int h) { Pencil(p, QPointF(1, h - 1), QPointF(w - 1.5, 1.5), 4.2); };
  t["PaintBrush"] = [](QPainter& p, int w, int h) {
    {
      Pen pen(p, T(Tango::Chocolate2), 2.6);
      p.drawLine(QPointF(w * 0.5, h * 0.5), QPointF(w - 1.5, 1.5));
    }
    QPainterPath tip;
    // The tip is closed by returning to its start. Its far point reaches the image's bottom-left
    // corner at (0.5, h - 0.5).
    tip.moveTo(w * 0.58, h * 0.32);
    tip.lineTo(w * 0.68, h * 0.42);
    tip.cubicTo(w * 0.5, h * 0.7, w * 0.3, h * 0.9, 0.5, h - 0.5);
    tip.cubicTo(w * 0.15, h * 0.7, w * 0.3, h * 0.5, w * 0.58, h * 0.32);
    Fill(p, tip, T(Tango::ScarletRed1), T(Tango::ScarletRed3), T(Tango::ScarletRed3).darker(130));
  };
  t["Eraser"] = [](QPainter& p, int w, int h) {
    QPainterPath body;
    body.moveTo(1.5, h * 0.62);
    body.lineTo(w * 0.55, 2.5);
    body.lineTo(w - 1.5, h * 0.4);
    body.lineTo(w * 0.45, h - 2.5);
    body.closeSubpath();
    Fill(p, body, T(Tango::Plum1).lighter(130), T(Tango::Plum2), T(Tango::Plum3));
    // The white end shares the body's two lower-left corners and is drawn second, covering that
    // part of the body.
    QPainterPath end;
    end.moveTo(1.5, h * 0.62);
    end.lineTo(w * 0.27, h * 0.33);
    end.lineTo(w * 0.72, h * 0.78);
    end.lineTo(w * 0.45, h - 2.5);
    end.closeSubpath();
    Fill(p, end, Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium4));
  };
  t["Fill"] = [](QPainter& p, int w, int h) {
    // A tipped bucket pouring a drop.
    QPainterPath bucket;
    bucket.addRoundedRect(QRectF(3.5, 2.5, w * 0.55, h * 0.6), 1.5, 1.5);
    // The translate, rotate, translate sequence turns the bucket by -35 degrees (counterclockwise
    // on screen) about (0.5w, 0.45h) rather than about the origin.
    QTransform turn;
    turn.translate(w * 0.5, h * 0.45);
    turn.rotate(-35);
    turn.translate(-w * 0.5, -h * 0.45);
    Fill(p, turn.map(bucket), Qt::white, T(Tango::Aluminium3), T(Tango::Aluminium5));
    QPainterPath drop;
    drop.addEllipse(QPointF(w - 3.5, h - 4.5), 2.5, 3.5);
    Fill(p, drop, T(Tango::SkyBlue1), T(Tango::SkyBlue3), T(Tango::SkyBlue3).darker(120));
  };
  t["DrawText"] = [](QPainter& p, int w, int h) {
    Letter(p, QRectF(1, 1, w - 2, h - 2), QStringLiteral("A"), T(Tango::Aluminium5), T(Tango::Aluminium6));
  };
  t["DrawLine"] = [](QPainter& p, int w, int h) {
    Pen pen(p, T(Tango::SkyBlue3), 2.0);
    p.drawLine(QPointF(2, h - 2), QPointF(w - 2, 2));
  };
  t["DrawCurve"] = [](QPainter& p, int w, int h) {
    Pen pen(p, T(Tango::SkyBlue3), 2.0);
    QPainterPath c;
    c.moveTo(2, h - 2);
    // Control points pulled towards opposite corners bend the path into an S between the same two
    // ends DrawLine uses.
    c.cubicTo(w * 0.1, h * 0.1, w * 0.9, h * 0.9, w - 2, 2);
    p.drawPath(c);
  };
  t["DrawRect"] = [](QPainter& p, int w, int h) {
    Pen pen(p, T(Tango::SkyBlue3), 1.6);
    p.drawRect(QRectF(2, 3, w - 4, h - 6));
  };
  t["DrawRoundRect"] = [](QPainter& p, int w, int h) {
    Pen pen(p, T(Tango::SkyBlue3), 1.6);
    p.drawRoundedRect(QRectF(2, 3, w - 4, h - 6), 4, 4);
  };
  t["DrawEllipse"] = [](QPainter& p, int w, int h) {
    Pen pen(p, T(Tango::SkyBlue3), 1.6);
    p.drawEllipse(QRectF(1.5, 3, w - 3, h - 6));
  };
  t["DrawFreeForm"] = [](QPainter& p, int w, int h) {
    QPainterPath f;
    f.moveTo(2, h * 0.7);
    f.lineTo(w * 0.35, 2.5);
    f.lineTo(w - 2, h * 0.3);
    f.lineTo(w * 0.7, h - 2);
    f.lineTo(w * 0.4, h * 0.6);
    f.closeSubpath();
    Fill(p, f, T(Tango::Chameleon1), T(Tango::Chameleon3), T(Tango::Chameleon3).darker(130));
  };
}

void AddTransforms(ArtTable& t) {
  t["ResizeCanvas"] = [](QPainter& p, int w, int h) {
    // The picture at the top left of a larger dashed canvas.
    QPainterPath canvas;
    // The dashed canvas is drawn first, then the picture and the arrow over it. The arrow points
    // to the bottom-right corner, the way the canvas grows.
    canvas.addRect(QRectF(1.5, 1.5, w - 3, h - 3));
    Marching(p, canvas);
    Picture(p, QRectF(1, 1, w * 0.62, h * 0.55));
    Arrow(p, QPointF(w * 0.55, h * 0.72), QPointF(w - 3, h - 3), 2.5, T(Tango::Chameleon1),
          T(Tango::Chameleon3));
  };
  t["ResizeImage"] = [](QPainter& p, int w, int h) {
    // A small picture growing into a big one.
    Picture(p, QRectF(1, h * 0.2, w * 0.8, h * 0.8 - 1));
    Arrow(p, QPointF(w * 0.45, h * 0.45), QPointF(w - 2, 2), 2.5, T(Tango::Chameleon1), T(Tango::Chameleon3));
  };
  t["ImageCrop"] = [](QPainter& p, int w, int h) {
    Picture(p, QRectF(2, 2, w - 4, h - 4));
    CropMarks(p, QRectF(w * 0.25, h * 0.25, w * 0.5, h * 0.5));
  };
  t["Rotate"] = [](QPainter& p, int w, int h) {
    // A square standing on its corner with a turn arrow over it.
    QPainterPath sq;
    // The 7-pixel square is built around the origin, so rotate(30) spins it about its own centre;
    // the translate then moves that centre 1.5 below the image's middle. QTransform applies the
    // later call to points first.
    sq.addRect(QRectF(-3.5, -3.5, 7, 7));
    QTransform tr;
    tr.translate(w / 2.0, h / 2.0 + 1.5);
    tr.rotate(30);
    Fill(p, tr.map(sq), T(Tango::Orange1), T(Tango::Orange3), T(Tango::Orange3).darker(130));
    // The turn arrow uses the top 60 percent of the image, above the square.
    TurnArrow(p, QRectF(0, 0, w, h * 0.6), true);
  };
  t["Rotatec"] = [](QPainter& p, int w, int h) { QuarterTurn(p, w, h, true); };
  t["Rotateac"] = [](QPainter& p, int w, int h) { QuarterTurn(p, w, h, false); };
  t["Scale"] = [](QPainter& p, int w, int h) {
    // Two pictures, one behind the other, the front one larger.
    Picture(p, QRectF(1, 1, w * 0.45, h * 0.45));
    Picture(p, QRectF(w * 0.3, h * 0.3, w * 0.7 - 1, h * 0.7 - 1));
  };
  t["Skew"] = [](QPainter& p, int w, int h) {
    // A picture sheared to the right, a sample of what the filters do.
    QTransform shear;
    // The translate reaches points before the shear, so x becomes x + 0.3h - 0.35y. With h 32, the
    // top edge (y 3) moves about 8.6 right and the bottom edge (y 29) about 0.6 left, so the
    // picture leans right.
    shear.shear(-0.35, 0);
    shear.translate(h * 0.3, 0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Passing true combines this transform with the painter's current one; restore undoes both.
    p.setTransform(shear, true);
    Picture(p, QRectF(2, 3, w * 0.75, h - 6));
    p.restore();
  };
}

}  // namespace

// The three groups write 26 distinct names, so their call order does not change the table. Entries
// already there under other names, such as the shared ones, are kept.
void AddPaintIcons(ArtTable& t) {
  AddSelections(t);
  AddDrawing(t);
  AddTransforms(t);
}

}  // namespace icons
