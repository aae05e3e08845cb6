/*
 * Renders the editor's icons: WriteArtwork looks up each listed item's painter by name, paints it
 * into a transparent image of the item's size and saves it as a PNG named by its index. The
 * remaining functions are the drawing helpers those painters combine. Most of them build a
 * QPainterPath in the icon's pixel coordinates and hand it to Fill, which paints the shared
 * gradient and outline. Sizes scale with the given rectangle but are held to small minimums
 * through std::max, so features stay visible on tiny icons. Each helper brackets its own state
 * changes in save and restore, or changes no state at all.
 */
#include "IconKit.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace icons {

using ORV::Tango;

bool WriteArtwork(const ArtTable& table, const ArtItem* items, int count, const QString& folder,
                  const char* tool) {
  // mkpath also creates missing parent folders and succeeds when the folder already exists. A
  // failure here stops the run before any image is drawn.
  if (!QDir().mkpath(folder)) return false;
  for (int index = 0; index < count; ++index) {
    const ArtItem& item = items[index];
    // The first item without a painter ends the run. Files already written for earlier indices
    // stay on disk.
    const auto painter = table.find(item.name);
    if (painter == table.end()) {
      std::fprintf(stderr, "%s: no painter for %s\n", tool, item.name);
      return false;
    }
    // The image is filled transparent because painters draw only their shapes and leave the rest
    // of the canvas alone.
    QImage img(item.w, item.h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      // The painter is scoped so that it ends before the image is converted and saved.
      QPainter p(&img);
      painter->second(p, item.w, item.h);
    }
    // The index is padded to three decimal digits with '0', so 7 gives "007.png" and 123 gives
    // "123.png".
    const QString path = QString("%1/%2.png").arg(folder).arg(index, 3, 10, QChar('0'));
    // The image is painted in premultiplied ARGB and converted to plain RGBA8888 only for saving.
    if (!img.convertToFormat(QImage::Format_RGBA8888).save(path, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", tool, qPrintable(path));
      return false;
    }
  }
  return true;
}

QColor T(Tango c) { return ORV::TangoColor(c); }

// c is taken by value, so the caller's colour keeps its alpha.
QColor Alpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

void Fill(QPainter& p, const QPainterPath& path, QColor light, QColor dark, QColor line, qreal width) {
  const QRectF b = path.boundingRect();
  // The gradient spans the path's own bounding box, so every shape runs from fully light to fully
  // dark wherever it sits.
  QLinearGradient g(b.topLeft(), b.bottomLeft());
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // A line colour with zero alpha removes the outline entirely instead of drawing an invisible
  // pen.
  p.setPen(line.alpha() ? QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
  p.setBrush(g);
  p.drawPath(path);
  p.restore();
}

QPainterPath RoundRect(const QRectF& r, qreal radius) {
  QPainterPath path;
  // The rectangle is inset by half a pixel so that a 1 px pen centred on the edge lands inside r's
  // pixels. For example, r = (0,0,16,16) gives the path rectangle (0.5,0.5,15,15).
  path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  return path;
}

void Page(QPainter& p, const QRectF& r) {
  const QRectF o = r.adjusted(0.5, 0.5, -0.5, -0.5);
  // The fold is 28% of the shorter side and at least 2 px. A 16x16 page gives o = 15x15 and a fold
  // of 4.2.
  const qreal fold = std::max<qreal>(2.0, std::min(o.width(), o.height()) * 0.28);
  QPainterPath sheet;
  sheet.moveTo(o.topLeft());
  sheet.lineTo(o.right() - fold, o.top());
  sheet.lineTo(o.right(), o.top() + fold);
  sheet.lineTo(o.bottomRight());
  sheet.lineTo(o.bottomLeft());
  sheet.closeSubpath();
  Fill(p, sheet, Qt::white, T(Tango::Aluminium1), T(Tango::Aluminium4));
  QPainterPath corner;
  corner.moveTo(o.right() - fold, o.top());
  corner.lineTo(o.right() - fold, o.top() + fold);
  corner.lineTo(o.right(), o.top() + fold);
  corner.closeSubpath();
  // The folded corner is drawn after the sheet so that it covers the sheet's cut edge.
  Fill(p, corner, T(Tango::Aluminium2), T(Tango::Aluminium3), T(Tango::Aluminium4));
}

void TextLines(QPainter& p, const QRectF& r, int lines, QColor c) {
  p.save();
  // Antialiasing is off so that each 1 px line stays a crisp row of pixels.
  p.setRenderHint(QPainter::Antialiasing, false);
  // Lines are spread from r.top to r.bottom - 1. With a height of 7 and 4 lines, step is 2 and the
  // lines fall at +0, +2, +4 and +6. A single line sits at the top, and zero lines draws nothing.
  const qreal step = lines > 1 ? (r.height() - 1) / (lines - 1) : 0;
  for (int i = 0; i < lines; ++i) {
    // Lines of a ragged right edge, as text has.
    const qreal length = r.width() * (i % 3 == 2 ? 0.6 : i % 3 == 1 ? 0.85 : 1.0);
    p.fillRect(QRectF(r.left(), std::floor(r.top() + i * step), std::round(length), 1), c);
  }
  p.restore();
}

void Floppy(QPainter& p, const QRectF& r) {
  const QRectF o = r.adjusted(0.5, 0.5, -0.5, -0.5);
  // The clipped top-right corner is 15% of the width and at least 1.5 px.
  const qreal cut = std::max<qreal>(1.5, o.width() * 0.15);
  QPainterPath body;
  body.moveTo(o.topLeft());
  body.lineTo(o.right() - cut, o.top());
  body.lineTo(o.right(), o.top() + cut);
  body.lineTo(o.bottomRight());
  body.lineTo(o.bottomLeft());
  body.closeSubpath();
  Fill(p, body, T(Tango::SkyBlue1), T(Tango::SkyBlue2), T(Tango::SkyBlue3));
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The metal shutter at the top and the paper label below.
  const qreal w = o.width(), h = o.height();
  // The shutter starts 22% in from the left and is half the width and 34% of the height. Its dark
  // slot sits at 60% of the shutter's width.
  const QRectF shutter(o.left() + w * 0.22, o.top(), w * 0.5, h * 0.34);
  p.setPen(Qt::NoPen);
  p.setBrush(T(Tango::Aluminium2));
  p.drawRect(shutter);
  p.setBrush(T(Tango::SkyBlue3));
  p.drawRect(QRectF(shutter.left() + shutter.width() * 0.6, shutter.top() + h * 0.06, shutter.width() * 0.22,
                    shutter.height() * 0.7));
  const QRectF label(o.left() + w * 0.15, o.top() + h * 0.5, w * 0.7, h * 0.5);
  p.setBrush(Qt::white);
  p.drawRect(label);
  // Text lines are drawn only from a height of 12. The count is h/6 and at least 2, so h = 15
  // gives 2 lines and h = 31 gives 5.
  if (h >= 12)
    TextLines(p, label.adjusted(w * 0.1, h * 0.1, -w * 0.1, -h * 0.12), std::max(2, int(h / 6)),
              T(Tango::Aluminium3));
  p.restore();
}

void Folder(QPainter& p, const QRectF& r) {
  const QRectF o = r.adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal w = o.width(), h = o.height();
  // The back panel carries the tab. The front panel starts lower, at 38% of the height, is
  // slanted, and is drawn second so that it covers the back.
  QPainterPath back;
  back.moveTo(o.left(), o.bottom());
  back.lineTo(o.left(), o.top() + h * 0.08);
  back.lineTo(o.left() + w * 0.38, o.top() + h * 0.08);
  back.lineTo(o.left() + w * 0.48, o.top() + h * 0.22);
  back.lineTo(o.right(), o.top() + h * 0.22);
  back.lineTo(o.right(), o.bottom());
  back.closeSubpath();
  Fill(p, back, T(Tango::Chocolate1), T(Tango::Chocolate2), T(Tango::Chocolate3));
  QPainterPath front;
  front.moveTo(o.left(), o.bottom());
  front.lineTo(o.left() + w * 0.12, o.top() + h * 0.38);
  front.lineTo(o.right() + 0.0, o.top() + h * 0.38);
  front.lineTo(o.right() - w * 0.08, o.bottom());
  front.closeSubpath();
  Fill(p, front, T(Tango::Butter1), T(Tango::Butter2), T(Tango::Butter3));
}

void Picture(QPainter& p, const QRectF& r) {
  const QRectF o = r.adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal w = o.width(), h = o.height();
  // The frame is 10% of the shorter side and at least 1.5 px.
  const qreal frame = std::max<qreal>(1.5, std::min(w, h) * 0.1);
  // r is passed rather than o because RoundRect applies its own half-pixel inset.
  Fill(p, RoundRect(r, 1), T(Tango::Aluminium1), T(Tango::Aluminium2), T(Tango::Aluminium5));
  const QRectF in = o.adjusted(frame, frame, -frame, -frame);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The clip keeps the sun and hills inside the picture area. The hills reach 1 px past it so that
  // their antialiased edges get cut straight.
  p.setClipRect(in);
  QLinearGradient sky(in.topLeft(), in.bottomLeft());
  sky.setColorAt(0, T(Tango::SkyBlue2));
  sky.setColorAt(1, T(Tango::SkyBlue1));
  p.fillRect(in, sky);
  const qreal sun = std::max<qreal>(1.2, std::min(in.width(), in.height()) * 0.16);
  p.setPen(Qt::NoPen);
  p.setBrush(T(Tango::Butter1));
  p.drawEllipse(QPointF(in.left() + in.width() * 0.72, in.top() + in.height() * 0.3), sun, sun);
  QPainterPath hills;
  hills.moveTo(in.left() - 1, in.bottom() + 1);
  hills.lineTo(in.left() - 1, in.top() + in.height() * 0.7);
  hills.quadTo(in.left() + in.width() * 0.3, in.top() + in.height() * 0.3, in.left() + in.width() * 0.6,
               in.top() + in.height() * 0.72);
  hills.quadTo(in.left() + in.width() * 0.8, in.top() + in.height() * 0.55, in.right() + 1,
               in.top() + in.height() * 0.68);
  hills.lineTo(in.right() + 1, in.bottom() + 1);
  hills.closeSubpath();
  QLinearGradient grass(in.topLeft(), in.bottomLeft());
  grass.setColorAt(0, T(Tango::Chameleon1));
  grass.setColorAt(1, T(Tango::Chameleon3));
  p.setBrush(grass);
  p.drawPath(hills);
  p.restore();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(T(Tango::Aluminium4), 1));
  p.setBrush(Qt::NoBrush);
  // The border is drawn after the clip is removed. It is widened by half a pixel so that the 1 px
  // line falls on the pixels just outside the picture area.
  p.drawRect(in.adjusted(-0.5, -0.5, 0.5, 0.5));
  p.restore();
}

void Note(QPainter& p, const QRectF& r) {
  const qreal w = r.width(), h = r.height();
  const qreal head = std::max<qreal>(1.6, w * 0.2);
  const QPointF left(r.left() + head + 0.5, r.bottom() - head * 0.9 - 0.5);
  const QPointF right(r.right() - head * 0.9 - 0.5, r.bottom() - head * 0.9 - h * 0.14 - 0.5);
  const qreal stem = std::max<qreal>(1.2, w * 0.09);
  QPainterPath notes;
  // The note heads are wider than tall, with radii of 1.15 and 0.85 times head.
  notes.addEllipse(left, head * 1.15, head * 0.85);
  notes.addEllipse(right, head * 1.15, head * 0.85);
  // Each stem stands inside the right edge of its head.
  const qreal lx = left.x() + head * 1.15 - stem, rx = right.x() + head * 1.15 - stem;
  const qreal top = r.top() + h * 0.06;
  // The left stem starts 12% lower, where the sloped beam meets it.
  notes.addRect(QRectF(lx, top + h * 0.12, stem, left.y() - top - h * 0.12));
  notes.addRect(QRectF(rx, top, stem, right.y() - top));
  QPainterPath beam;
  beam.moveTo(lx, top + h * 0.12);
  beam.lineTo(rx + stem, top);
  beam.lineTo(rx + stem, top + h * 0.2);
  beam.lineTo(lx, top + h * 0.32);
  beam.closeSubpath();
  // The heads, stems and beam are united so that Fill outlines the whole figure once instead of
  // each part.
  notes = notes.united(beam);
  Fill(p, notes, T(Tango::Plum1), T(Tango::Plum3), T(Tango::Plum3), std::max<qreal>(1.0, w / 28.0));
}

void Pawn(QPainter& p, const QRectF& r) {
  const qreal w = r.width(), h = r.height();
  const qreal cx = r.center().x();
  // The head radius is limited by both the width and the height, so tall or wide rectangles keep a
  // round head that fits.
  const qreal headR = std::min(w * 0.3, h * 0.16);
  QPainterPath piece;
  piece.addEllipse(QPointF(cx, r.top() + headR + 0.5), headR, headR);
  QPainterPath body;
  body.moveTo(cx - w * 0.16, r.top() + headR * 1.9);
  body.lineTo(cx + w * 0.16, r.top() + headR * 1.9);
  body.cubicTo(cx + w * 0.18, r.top() + h * 0.55, cx + w * 0.3, r.top() + h * 0.7, cx + w * 0.36,
               r.bottom() - h * 0.14);
  body.lineTo(cx - w * 0.36, r.bottom() - h * 0.14);
  body.cubicTo(cx - w * 0.3, r.top() + h * 0.7, cx - w * 0.18, r.top() + h * 0.55, cx - w * 0.16,
               r.top() + headR * 1.9);
  body.closeSubpath();
  QPainterPath foot;
  foot.addRoundedRect(QRectF(r.left() + w * 0.06, r.bottom() - h * 0.16, w * 0.88, h * 0.15), w * 0.08,
                      w * 0.08);
  // As with the notes, the union gives a single outline around head, body and foot.
  piece = piece.united(body).united(foot);
  Fill(p, piece, T(Tango::Orange1), T(Tango::Orange3), T(Tango::Orange3).darker(130),
       std::max<qreal>(1.0, w / 30.0));
  // A highlight on the head.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Alpha(Qt::white, 150));
  // The highlight is offset up and to the left from the head's centre.
  p.drawEllipse(QPointF(cx - headR * 0.35, r.top() + headR * 0.75), headR * 0.35, headR * 0.3);
  p.restore();
}

void Creature(QPainter& p, const QRectF& r, QColor body, QColor dark) {
  // 11 x 9 cells, the classic arcade shape.
  static const char* const kRows[] = {
      "..X.....X..", "...X...X...", "..XXXXXXX..", ".XX.XXX.XX.", "XXXXXXXXXXX",
      "X.XXXXXXX.X", "X.X.....X.X", "...XX.XX...", "...........",
  };
  const int cols = 11, rows = 8;
  const qreal cell = std::min(r.width() / cols, r.height() / rows);
  const qreal x0 = r.left() + (r.width() - cell * cols) / 2, y0 = r.top() + (r.height() - cell * rows) / 2;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x)
      if (kRows[y][x] == 'X') {
        const QRectF c(x0 + x * cell, y0 + y * cell, cell, cell);
        // Both edges of each cell are rounded instead of its size, so neighbouring cells share
        // borders with no gap or overlap.
        p.fillRect(
            QRectF(std::round(c.left()), std::round(c.top()), std::round(c.right()) - std::round(c.left()),
                   std::round(c.bottom()) - std::round(c.top())),
            y < 4 ? body : dark);
      }
  p.restore();
}

void Film(QPainter& p, const QRectF& r) {
  Fill(p, RoundRect(r, 1.5), T(Tango::Aluminium5), T(Tango::Aluminium6), T(Tango::Aluminium6));
  const qreal w = r.width(), h = r.height();
  // Each side band for the holes is 18% of the width and at least 2 px.
  const qreal band = std::max<qreal>(2.0, w * 0.18);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // There is one hole per 4.5 px of height, with at least 3. For example, h = 16 gives 3 holes and
  // h = 32 gives 7.
  const int holes = std::max(3, int(h / 4.5));
  const qreal step = (h - 2) / holes;
  // A hole is half the band, floored to whole pixels and at least 1 px.
  const qreal hole = std::max<qreal>(1.0, std::floor(band * 0.5));
  for (int i = 0; i < holes; ++i) {
    // Each hole is centred in its step and rounded to a pixel row.
    const qreal y = std::round(r.top() + 1 + step * i + (step - hole) / 2);
    p.fillRect(QRectF(std::round(r.left() + (band - hole) / 2), y, hole, hole), T(Tango::Aluminium1));
    p.fillRect(QRectF(std::round(r.right() - band + (band - hole) / 2), y, hole, hole), T(Tango::Aluminium1));
  }
  // Two frames of a bouncing ball.
  const QRectF inner(r.left() + band, r.top() + 1.5, w - 2 * band, h - 3);
  p.restore();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const qreal half = inner.height() / 2;
  for (int f = 0; f < 2; ++f) {
    // Each frame is half the inner height less 1 px, which leaves a dark gap between the two
    // frames.
    const QRectF frame(inner.left(), inner.top() + f * half, inner.width(), half - 1);
    p.fillRect(frame, T(Tango::SkyBlue1));
    const qreal ball = std::max<qreal>(1.2, std::min(frame.width(), frame.height()) * 0.28);
    p.setPen(Qt::NoPen);
    p.setBrush(T(Tango::ScarletRed1));
    // The ball moves right and down from the first frame to the second.
    p.drawEllipse(QPointF(frame.left() + frame.width() * (f ? 0.65 : 0.35),
                          frame.top() + frame.height() * (f ? 0.62 : 0.4)),
                  ball, ball);
  }
  p.restore();
}

void Layers(QPainter& p, const QRectF& r) {
  const qreal w = r.width(), h = r.height();
  // Each diamond tile is 46% of the height tall.
  const qreal th = h * 0.46;
  const QColor fills[3][2] = {{T(Tango::SkyBlue1), T(Tango::SkyBlue2)},
                              {T(Tango::Chameleon1), T(Tango::Chameleon2)},
                              {T(Tango::Butter1), T(Tango::Butter2)}};
  const QColor lines[3] = {T(Tango::SkyBlue3), T(Tango::Chameleon3), T(Tango::Butter3)};
  for (int i = 0; i < 3; ++i) {
    // i = 0 sits lowest and i = 2 highest, so each later tile overlaps the one before it. For h =
    // 32, the tops are 16.78, 8.64 and 0.5 below r.top.
    const qreal top = r.top() + 0.5 + (h - th - 1) * (2 - i) / 2.0;
    QPainterPath tile;
    tile.moveTo(r.left() + w / 2, top);
    tile.lineTo(r.right() - 0.5, top + th / 2);
    tile.lineTo(r.left() + w / 2, top + th);
    tile.lineTo(r.left() + 0.5, top + th / 2);
    tile.closeSubpath();
    Fill(p, tile, fills[i][0], fills[i][1], lines[i]);
  }
}

void Sparkle(QPainter& p, QPointF c, qreal r, QColor fill, QColor line) {
  QPainterPath star;
  const qreal in = r * 0.28;
  // The eight vertices are 45° apart, starting straight up at -π/2. They alternate between the
  // outer radius r and the inner radius 0.28r.
  for (int i = 0; i < 8; ++i) {
    const qreal angle = M_PI / 4 * i - M_PI / 2;
    const qreal radius = i % 2 ? in : r;
    const QPointF pt(c.x() + std::cos(angle) * radius, c.y() + std::sin(angle) * radius);
    // The first vertex starts the path and the others extend it.
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  Fill(p, star, fill.lighter(115), fill, line);
}

void Letter(QPainter& p, const QRectF& r, const QString& text, QColor fill, QColor line, bool italic) {
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setItalic(italic);
  // The glyph is laid out at 100 px and then scaled, so the outline has the same detail at every
  // target size.
  font.setPixelSize(100);
  QPainterPath glyph;
  glyph.addText(0, 0, font, text);
  const QRectF b = glyph.boundingRect();
  // A single scale keeps the glyph's proportions and fits whichever side of r is tighter.
  const qreal scale = std::min(r.width() / b.width(), r.height() / b.height());
  QTransform t;
  t.translate(r.center().x(), r.center().y());
  t.scale(scale, scale);
  // Applied to the glyph, these steps move its centre to the origin, scale it, and then move it to
  // r's centre.
  t.translate(-b.center().x(), -b.center().y());
  glyph = t.map(glyph);
  // The outline width grows with r's height (height/24, at least 0.8) and matters only when the
  // line colour is visible.
  Fill(p, glyph, fill.lighter(120), fill, line, line.alpha() ? std::max<qreal>(0.8, r.height() / 24.0) : 1.0);
}

void Puzzle(QPainter& p, const QRectF& r) {
  const qreal w = r.width(), h = r.height();
  const qreal k = std::min(w, h);
  // The body is a square 76% of the shorter side. It is placed 22% down to leave room for the top
  // knob.
  const QRectF body(r.left() + 0.5, r.top() + k * 0.22, k * 0.76, k * 0.76);
  QPainterPath piece;
  piece.addRect(body);
  QPainterPath knob;
  knob.addEllipse(QPointF(body.center().x(), body.top()), k * 0.14, k * 0.14);
  QPainterPath side;
  side.addEllipse(QPointF(body.right(), body.center().y()), k * 0.14, k * 0.14);
  QPainterPath notch;
  notch.addEllipse(QPointF(body.left(), body.center().y()), k * 0.12, k * 0.12);
  // Knobs are added on the top and the right, and a smaller round notch is cut from the left.
  piece = piece.united(knob).united(side).subtracted(notch);
  Fill(p, piece, T(Tango::Chameleon1), T(Tango::Chameleon3), T(Tango::Chameleon3).darker(130));
}

void Pencil(QPainter& p, QPointF tip, QPointF end, qreal width) {
  const QLineF axis(tip, end);
  const qreal len = axis.length();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(tip);
  // The painter is rotated so that the pencil is built along +x from the tip. QLineF::angle counts
  // counter-clockwise, so it is negated for rotate.
  p.rotate(-axis.angle());
  const qreal hw = width / 2;
  // The sharpened cone is at most 30% of the length.
  const qreal cone = std::min(len * 0.3, width * 1.4);
  QPainterPath wood;
  wood.moveTo(0, 0);
  wood.lineTo(cone, -hw);
  wood.lineTo(cone, hw);
  wood.closeSubpath();
  QPainterPath shaft;
  // The shaft fills the space between the cone and the rubber, which is 0.8 widths long.
  shaft.addRect(QRectF(cone, -hw, len - cone - width * 0.8, width));
  QPainterPath rubber;
  rubber.addRoundedRect(QRectF(len - width * 0.8, -hw, width * 0.8, width), width * 0.25, width * 0.25);
  Fill(p, wood, T(Tango::Chocolate1), T(Tango::Chocolate1), T(Tango::Chocolate3), 0.8);
  Fill(p, shaft, T(Tango::Butter1), T(Tango::Orange2), T(Tango::Chocolate3), 0.8);
  Fill(p, rubber, T(Tango::ScarletRed1), T(Tango::ScarletRed2), T(Tango::ScarletRed3), 0.8);
  p.setPen(Qt::NoPen);
  p.setBrush(T(Tango::Aluminium6));
  // A dark lead dot is drawn near the tip.
  p.drawEllipse(QPointF(cone * 0.18, 0), cone * 0.22, cone * 0.2);
  p.restore();
}

void PlusBadge(QPainter& p, QPointF c, qreal r) {
  QPainterPath disc;
  disc.addEllipse(c, r, r);
  Fill(p, disc, T(Tango::Chameleon1), T(Tango::Chameleon3), T(Tango::Chameleon3).darker(140));
  // Each arm reaches 55% of the radius. The bar thickness is 34% of the radius and at least 1 px.
  const qreal arm = r * 0.55, t = std::max<qreal>(1.0, r * 0.34);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(c.x() - arm, c.y() - t / 2, 2 * arm, t));
  p.drawRect(QRectF(c.x() - t / 2, c.y() - arm, t, 2 * arm));
  p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to, qreal width, QColor fill, QColor line) {
  const QLineF axis(from, to);
  const qreal len = axis.length();
  // The head is at most 55% of the arrow's length, and its barbs reach 1.15 widths to each side.
  const qreal head = std::min(len * 0.55, width * 1.6);
  QPainterPath arrow;
  // The arrow is built along +x from the origin. The transform below rotates it onto the axis and
  // then moves it to `from`.
  arrow.moveTo(0, -width / 2);
  arrow.lineTo(len - head, -width / 2);
  arrow.lineTo(len - head, -width * 1.15);
  arrow.lineTo(len, 0);
  arrow.lineTo(len - head, width * 1.15);
  arrow.lineTo(len - head, width / 2);
  arrow.lineTo(0, width / 2);
  arrow.closeSubpath();
  QTransform t;
  t.translate(from.x(), from.y());
  t.rotate(-axis.angle());
  Fill(p, t.map(arrow), fill.lighter(125), fill, line);
}

void Cross(QPainter& p, const QRectF& r, qreal width, QColor c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // The darker, wider stroke goes first. The colour stroke on top leaves a 0.7 px dark rim on each
  // side.
  p.setPen(QPen(c.darker(140), width + 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
  p.restore();
}

void Check(QPainter& p, const QRectF& r, qreal width, QColor c) {
  QPainterPath mark;
  // The mark starts a little below mid-height on the left, dips to the bottom at 38% of the width
  // and rises to the top-right corner.
  mark.moveTo(r.left(), r.top() + r.height() * 0.55);
  mark.lineTo(r.left() + r.width() * 0.38, r.bottom());
  mark.lineTo(r.right(), r.top());
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c.darker(150), width + 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(mark);
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(mark);
  p.restore();
}

void Magnifier(QPainter& p, const QRectF& r) {
  const qreal k = std::min(r.width(), r.height());
  // The lens radius is a third of the shorter side, and the lens sits 0.8 px in from r's top-left.
  const qreal lens = k * 0.33;
  const QPointF c(r.left() + lens + 0.8, r.top() + lens + 0.8);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(T(Tango::Aluminium6), std::max<qreal>(2.0, k * 0.2), Qt::SolidLine, Qt::RoundCap));
  // The handle starts at 0.72 times the lens radius along the diagonal. It is drawn before the
  // lens so that the lens covers its end.
  const qreal d = lens * 0.72;
  p.drawLine(QPointF(c.x() + d, c.y() + d), QPointF(r.right() - k * 0.1, r.bottom() - k * 0.1));
  p.setPen(QPen(T(Tango::Aluminium5), std::max<qreal>(1.2, k * 0.11)));
  QRadialGradient glass(c - QPointF(lens * 0.3, lens * 0.3), lens * 1.2);
  glass.setColorAt(0, Qt::white);
  glass.setColorAt(1, T(Tango::SkyBlue1));
  p.setBrush(glass);
  p.drawEllipse(c, lens, lens);
  p.restore();
}

void Gear(QPainter& p, QPointF c, qreal r, QColor fill, QColor line) {
  QPainterPath wheel;
  const int teeth = 8;
  // The wheel has 32 vertices, four per tooth: two at radius r and two at 74% of r. The -0.5
  // offset centres each tooth on its angle.
  for (int i = 0; i < teeth * 4; ++i) {
    const qreal angle = 2 * M_PI * (i - 0.5) / (teeth * 4);
    const qreal radius = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.74;
    const QPointF pt(c.x() + std::cos(angle) * radius, c.y() + std::sin(angle) * radius);
    i ? wheel.lineTo(pt) : wheel.moveTo(pt);
  }
  wheel.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(c, r * 0.3, r * 0.3);
  Fill(p, wheel.subtracted(hole), fill.lighter(125), fill, line);
}

void TurnArrow(QPainter& p, const QRectF& r, bool right) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (!right) {
    // When right is false, the drawing is mirrored about r's vertical centre line, which maps x to
    // 2·centre - x.
    p.translate(r.center().x() * 2, 0);
    p.scale(-1, 1);
  }
  const qreal w = r.width(), h = r.height();
  const qreal t = std::max<qreal>(2.0, h * 0.22);
  QPainterPath band;
  // The ellipse is 1.5 times r's height tall, so only its upper arc falls inside r.
  const QRectF outer(r.left() + 0.5, r.top() + h * 0.12, w * 0.78, h * 1.5);
  band.arcMoveTo(outer, 180);
  // The arc starts at 180°, the left end, and sweeps 150° clockwise over the top, ending 30° above
  // the right end.
  band.arcTo(outer, 180, -150);
  const QPointF tipBase = band.currentPosition();
  QPainterPathStroker stroker;
  stroker.setWidth(t);
  stroker.setCapStyle(Qt::FlatCap);
  // The stroker turns the arc into a fillable band t wide, with flat ends.
  QPainterPath shape = stroker.createStroke(band);
  QPainterPath head;
  // The head is a triangle around the arc's end, with its point at r's right edge.
  head.moveTo(tipBase.x() - t * 0.3, tipBase.y() - t * 1.3);
  head.lineTo(r.right() - 0.5, tipBase.y() + t * 0.5);
  head.lineTo(tipBase.x() - t * 1.1, tipBase.y() + t * 1.2);
  head.closeSubpath();
  shape = shape.united(head);
  Fill(p, shape, T(Tango::SkyBlue1), T(Tango::SkyBlue2), T(Tango::SkyBlue3));
  p.restore();
}

void Stack(QPainter& p, const QRectF& first, QPointF step, int count, int highlighted) {
  for (int i = 0; i < count; ++i) {
    // Box i is offset by i times `step`. Only the box whose index equals highlighted is blue, so
    // -1 or any out-of-range value highlights none.
    const QRectF box = first.translated(step * i);
    if (i == highlighted)
      Fill(p, RoundRect(box, 1.5), T(Tango::SkyBlue1), T(Tango::SkyBlue2), T(Tango::SkyBlue3));
    else
      Fill(p, RoundRect(box, 1.5), Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium4));
  }
}

}  // namespace icons
