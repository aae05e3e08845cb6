// The commands' icons: files and saving, editing, running, the order and
// arrow commands, and the small signs of the editors' frames.
#include <cmath>

#include "IconKit.h"

namespace icons {

namespace {

using ORV::Tango;

// A crisp filled triangle of whole pixels pointing left, right, up or down
// over the whole icon.
Painter Triangle(int dx, int dy) {
  // dx non-zero picks a horizontal triangle and its sign picks the side of the tip; for dx > 0 at
  // 16 x 16 the points are (0,0), (16,8), (0,16). With dx and dy both 0 the vertical branch runs
  // with its tip at 0, so the triangle points up.
  return [=](QPainter& p, int w, int h) {
    QPolygonF tri;
    if (dx) {
      const qreal tip = dx > 0 ? w : 0, base = dx > 0 ? 0 : w;
      tri << QPointF(base, 0) << QPointF(tip, h / 2.0) << QPointF(base, h);
    } else {
      const qreal tip = dy > 0 ? h : 0, base = dy > 0 ? 0 : h;
      tri << QPointF(0, base) << QPointF(w / 2.0, tip) << QPointF(w, base);
    }
    // The save and restore keep the antialiasing hint, the empty pen and the brush from reaching
    // whatever is painted next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(T(Tango::Aluminium4));
    p.drawPolygon(tri);
    p.restore();
  };
}

// Save as a kind: the floppy at the bottom left, the kind's sign above right.
Painter SaveWith(std::function<void(QPainter&, const QRectF&)> sign, QRectF signArea) {
  // The sign is painted first and the floppy over it, so the floppy covers any overlap; on a 32 x
  // 32 icon s is 19.84, and the floppy spans y 12.16 to 32.
  return [=](QPainter& p, int w, int h) {
    sign(p, signArea);
    const qreal s = std::min(w, h) * 0.62;
    Floppy(p, QRectF(0, h - s, s, s));
  };
}

// The lines are inset 18% from the left, 25% from the top, 25% from the right and 15% from the
// bottom; for the 19 x 22 area of SaveScript that is 3.42 px left and 5.5 px top.
void MiniScript(QPainter& p, const QRectF& r) {
  Page(p, r);
  TextLines(p, r.adjusted(r.width() * 0.18, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.15), 4,
            T(Tango::SkyBlue2));
}

void Order(QPainter& p, int w, int h, bool front) {
  // Three cards; the blue one moves to the front or the back.
  const QRectF card(1, 1, w * 0.56, h * 0.56);
  // The space left over from the card is split into two steps, so the third card ends 1 px from
  // the edge; for w = 16 the card is 8.96 wide, the step is 2.52, and the last card spans 6.04 to
  // 15.
  const QPointF step((w - 2 - card.width()) / 2, (h - 2 - card.height()) / 2);
  Stack(p, card, step, 3, front ? 2 : 0);
  // `back` is the first card's rectangle, repainted at 35% opacity over the cards already drawn.
  if (!front) {
    // Drawn again over the back card's corner so the front ones show through.
    QRectF back = card;
    p.save();
    p.setOpacity(0.35);
    Fill(p, RoundRect(back, 1.5), T(Tango::SkyBlue1), T(Tango::SkyBlue2), T(Tango::SkyBlue3));
    p.restore();
  }
}

}  // namespace

void AddCommandIcons(ArtTable& t) {
  // The arrow runs from the first point to the second, so moveleft is moveright with its ends
  // swapped; the horizontal pair scales the head with h, the vertical pair with w.
  t["moveright"] = [](QPainter& p, int w, int h) {
    Arrow(p, QPointF(0.5, h / 2.0), QPointF(w - 0.5, h / 2.0), h * 0.42, T(Tango::SkyBlue2),
          T(Tango::SkyBlue3));
  };
  t["moveleft"] = [](QPainter& p, int w, int h) {
    Arrow(p, QPointF(w - 0.5, h / 2.0), QPointF(0.5, h / 2.0), h * 0.42, T(Tango::SkyBlue2),
          T(Tango::SkyBlue3));
  };
  t["MoveUp"] = [](QPainter& p, int w, int h) {
    Arrow(p, QPointF(w / 2.0, h - 1), QPointF(w / 2.0, 1), w * 0.36, T(Tango::SkyBlue2), T(Tango::SkyBlue3));
  };
  t["MoveDown"] = [](QPainter& p, int w, int h) {
    Arrow(p, QPointF(w / 2.0, 1), QPointF(w / 2.0, h - 1), w * 0.36, T(Tango::SkyBlue2), T(Tango::SkyBlue3));
  };
  t["minus"] = [](QPainter& p, int w, int h) {
    Fill(p, RoundRect(QRectF(0, 0, w, h), 1.5), T(Tango::ScarletRed1), T(Tango::ScarletRed2),
         T(Tango::ScarletRed3));
  };
  t["plus"] = [](QPainter& p, int w, int h) {
    // One outline around both bars, so no seam shows where they cross.
    const qreal a = 0.5, b = w / 3.0 + 0.5, c = 2 * w / 3.0 - 0.5, d = w - 0.5;
    const qreal e = 0.5, f = h / 3.0 + 0.5, g = 2 * h / 3.0 - 0.5, k = h - 0.5;
    QPainterPath cross;
    cross.addPolygon(QPolygonF({{b, e},
                                {c, e},
                                {c, f},
                                {d, f},
                                {d, g},
                                {c, g},
                                {c, k},
                                {b, k},
                                {b, g},
                                {a, g},
                                {a, f},
                                {b, f},
                                {b, e}}));
    Fill(p, cross, T(Tango::Chameleon1), T(Tango::Chameleon3), T(Tango::Chameleon3).darker(130));
  };

  t["New"] = [](QPainter& p, int w, int h) {
    Page(p, QRectF(0, 0, w, h));
    Sparkle(p, QPointF(w * 0.35, h * 0.32), w * 0.3, T(Tango::Butter1), T(Tango::Butter3));
  };
  t["Open"] = [](QPainter& p, int w, int h) { Folder(p, QRectF(0, 0, w, h)); };
  t["OpenSprite"] = [](QPainter& p, int w, int h) {
    Folder(p, QRectF(0, 4, w, h - 4));
    Creature(p, QRectF(6, 12, w - 12, h - 15), T(Tango::Chameleon2), T(Tango::Chameleon3));
  };
  t["Save"] = [](QPainter& p, int w, int h) { Floppy(p, QRectF(0, 0, w, h)); };
  t["SaveAs"] = [](QPainter& p, int w, int h) {
    // The floppy is 2 px short on both sides, so the pencil runs past its bottom-right corner.
    Floppy(p, QRectF(0, 0, w - 2, h - 2));
    Pencil(p, QPointF(w * 0.45, h - 0.5), QPointF(w - 0.5, h * 0.3), 3.2);
  };
  // The picture takes the top 48%, the floppy the bottom 42% of the left half, and the arrow runs
  // from 40% to 70% of the height, across the gap between them.
  t["ImageToFile"] = [](QPainter& p, int w, int h) {
    Picture(p, QRectF(0, 0, w, h * 0.48));
    Arrow(p, QPointF(w * 0.62, h * 0.4), QPointF(w * 0.62, h * 0.7), 4, T(Tango::Chameleon2),
          T(Tango::Chameleon3));
    Floppy(p, QRectF(0, h * 0.58, w * 0.5, h * 0.42));
  };
  // These sign areas are fixed pixel rectangles that do not scale with w and h, so they fit only
  // the icon size they were placed for.
  t["SaveScript"] = SaveWith(MiniScript, QRectF(13, 0, 19, 22));
  t["SaveObject"] = SaveWith(Pawn, QRectF(15, 0, 13, 22));
  t["SaveFont"] = SaveWith(
      [](QPainter& p, const QRectF& r) { Letter(p, r, "A", T(Tango::Aluminium6), QColor(0, 0, 0, 0)); },
      QRectF(13, 0, 17, 18));
  t["SaveSprite"] = SaveWith(
      [](QPainter& p, const QRectF& r) { Creature(p, r, T(Tango::Chameleon2), T(Tango::Chameleon3)); },
      QRectF(11, 1, 17, 15));
  t["SaveSound"] = SaveWith(Note, QRectF(12, 0, 13, 19));

  t["Help"] = [](QPainter& p, int w, int h) {
    QPainterPath disc;
    disc.addEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    Fill(p, disc, T(Tango::SkyBlue1), T(Tango::SkyBlue3), T(Tango::SkyBlue3).darker(130));
    // The "?" fills the middle 40% of the width and 60% of the height of the disc.
    Letter(p, QRectF(w * 0.3, h * 0.2, w * 0.4, h * 0.6), "?", Qt::white, QColor(0, 0, 0, 0));
  };
  t["Run"] = [](QPainter& p, int w, int h) {
    QPainterPath play;
    // The play triangle starts at x 2.5, so its flat side sits off the left edge.
    play.moveTo(2.5, 0.5);
    play.lineTo(w - 0.5, h / 2.0);
    play.lineTo(2.5, h - 0.5);
    play.closeSubpath();
    Fill(p, play, T(Tango::Chameleon1), T(Tango::Chameleon3), T(Tango::Chameleon3).darker(140));
  };
  t["Debug"] = [](QPainter& p, int w, int h) {
    // A bug: body, head and legs.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(T(Tango::Aluminium6), 1));
    // Each pair of legs runs from the edges, 1 px higher, to the centre line; the legs are drawn
    // before the body, so the body covers their inner ends.
    for (const qreal y : {4.0, 6.5, 9.0}) {
      p.drawLine(QPointF(1, y - 1), QPointF(w / 2.0, y));
      p.drawLine(QPointF(w - 1, y - 1), QPointF(w / 2.0, y));
    }
    p.restore();
    QPainterPath body;
    body.addEllipse(QPointF(w / 2.0, h * 0.62), w * 0.27, h * 0.37);
    Fill(p, body, T(Tango::ScarletRed1), T(Tango::ScarletRed3), T(Tango::Aluminium6));
    QPainterPath head;
    head.addEllipse(QPointF(w / 2.0, h * 0.17), w * 0.16, h * 0.15);
    Fill(p, head, T(Tango::Aluminium5), T(Tango::Aluminium6), T(Tango::Aluminium6));
  };
  t["Build"] = [](QPainter& p, int w, int h) {
    Gear(p, QPointF(w / 2.0, h / 2.0), h / 2.0 - 0.3, T(Tango::Aluminium4), T(Tango::Aluminium6));
  };
  t["os"] = [](QPainter& p, int w, int h) {
    // Same gear as Build with a radius 0.7 px smaller.
    Gear(p, QPointF(w / 2.0, h / 2.0), h / 2.0 - 1, T(Tango::Aluminium4), T(Tango::Aluminium6));
  };

  // Two triangles pointing apart, a pixel between them.
  t["SwapHorz"] = [](QPainter& p, int w, int h) {
    // Each half is (w - 1) / 2 wide in whole pixels and the right one starts at w minus that; for
    // w = 15 both are 7 wide, the right one starts at 8, and column 7 stays empty.
    Triangle(-1, 0)(p, (w - 1) / 2, h);
    p.save();
    // The translation is undone by restore, so any later painting is not shifted.
    p.translate(w - (w - 1) / 2, 0);
    Triangle(1, 0)(p, (w - 1) / 2, h);
    p.restore();
  };
  t["SwapVert"] = [](QPainter& p, int w, int h) {
    Triangle(0, -1)(p, w, (h - 1) / 2);
    p.save();
    p.translate(0, h - (h - 1) / 2);
    Triangle(0, 1)(p, w, (h - 1) / 2);
    p.restore();
  };
  // The Hide icons are the bare triangle over the whole icon, without the halving done for Swap.
  t["HideLeft"] = Triangle(-1, 0);
  t["HideRight"] = Triangle(1, 0);
  t["HideUp"] = Triangle(0, -1);
  t["HideDown"] = Triangle(0, 1);

  t["Ok"] = [](QPainter& p, int w, int h) { Check(p, QRectF(3, 4, w - 6, h - 8), 3, T(Tango::Chameleon2)); };
  // The white cross runs between 33% and 67% of each side, with round caps.
  t["Cancel"] = [](QPainter& p, int w, int h) {
    QPainterPath disc;
    disc.addEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    Fill(p, disc, T(Tango::ScarletRed1), T(Tango::ScarletRed3), T(Tango::ScarletRed3).darker(130));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.33, h * 0.33), QPointF(w * 0.67, h * 0.67));
    p.drawLine(QPointF(w * 0.67, h * 0.33), QPointF(w * 0.33, h * 0.67));
    p.restore();
  };
  t["Delete"] = [](QPainter& p, int w, int h) {
    Cross(p, QRectF(3, 3, w - 6, h - 6), 2.4, T(Tango::ScarletRed2));
  };
  t["Clear"] = [](QPainter& p, int w, int h) {
    // An eraser, tilted, over a wiped line.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Painting is rotated about a point 1 px above the centre; the 14 x 7 rubber is centred there
    // and the sleeve covers its right part from x -1 to 7.
    p.translate(w / 2.0, h / 2.0 - 1);
    p.rotate(-40);
    QPainterPath rubber = RoundRect(QRectF(-7, -3.5, 14, 7), 1.5);
    Fill(p, rubber, T(Tango::Plum1), T(Tango::Plum2), T(Tango::Plum3));
    QPainterPath sleeve = RoundRect(QRectF(-1, -3.5, 8, 7), 1.5);
    Fill(p, sleeve, T(Tango::SkyBlue1), T(Tango::SkyBlue2), T(Tango::SkyBlue3));
    p.restore();
    // The wiped line is drawn after restore, so it stays level along the bottom.
    p.fillRect(QRectF(1, h - 2, w - 4, 1), T(Tango::Aluminium4));
  };
  t["Edit"] = [](QPainter& p, int w, int h) { Pencil(p, QPointF(1, h - 1), QPointF(w - 1, 1), 4.4); };
  t["Replace"] = [](QPainter& p, int w, int h) {
    // The line under the pencil spans 55% of the width, 2 px above the bottom.
    p.fillRect(QRectF(0, h - 2, w * 0.55, 1), T(Tango::Aluminium5));
    Pencil(p, QPointF(1.5, h - 3.5), QPointF(w - 0.5, 0.5), 3.6);
  };
  t["Duplicate"] = [](QPainter& p, int w, int h) {
    // The two pages are 65% x 75% and offset by 35% and 25%; the second is drawn later and covers
    // the first where they overlap.
    Page(p, QRectF(0, 0, w * 0.65, h * 0.75));
    Page(p, QRectF(w * 0.35, h * 0.25, w * 0.65, h * 0.75));
    PlusBadge(p, QPointF(w * 0.68, h * 0.65), 3.6);
  };
  t["Copy"] = [](QPainter& p, int w, int h) {
    Page(p, QRectF(0, 0, w * 0.65, h * 0.75));
    Page(p, QRectF(w * 0.35, h * 0.25, w * 0.65, h * 0.75));
    // Unlike Duplicate's badge, Copy marks the front page with three text lines.
    TextLines(p, QRectF(w * 0.48, h * 0.55, w * 0.38, h * 0.3), 3, T(Tango::Aluminium4));
  };
  t["Cut"] = [](QPainter& p, int w, int h) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(T(Tango::Aluminium4), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.3, 1), QPointF(w * 0.62, h * 0.68));
    p.drawLine(QPointF(w * 0.7, 1), QPointF(w * 0.38, h * 0.68));
    p.setPen(QPen(T(Tango::ScarletRed2), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(w * 0.27, h * 0.8), 2.6, 2.6);
    p.drawEllipse(QPointF(w * 0.73, h * 0.8), 2.6, 2.6);
    p.restore();
  };
  t["Paste"] = [](QPainter& p, int w, int h) {
    // Board first, then the clip across its top, then the page over the lower right, so each
    // covers the one before it.
    Fill(p, RoundRect(QRectF(2, 3, w - 8, h - 4), 2), T(Tango::Chocolate1), T(Tango::Chocolate2),
         T(Tango::Chocolate3));
    Fill(p, RoundRect(QRectF(w * 0.28, 1, w * 0.32, 6), 1.5), T(Tango::Aluminium2), T(Tango::Aluminium4),
         T(Tango::Aluminium5));
    Page(p, QRectF(w * 0.38, h * 0.34, w * 0.6, h * 0.64));
    TextLines(p, QRectF(w * 0.47, h * 0.52, w * 0.38, h * 0.36), 5, T(Tango::Aluminium4));
  };
  t["Undo"] = [](QPainter& p, int w, int h) { TurnArrow(p, QRectF(0, 0, w, h), false); };
  t["Redo"] = [](QPainter& p, int w, int h) { TurnArrow(p, QRectF(0, 0, w, h), true); };
  t["Find"] = [](QPainter& p, int w, int h) { Magnifier(p, QRectF(0, 0, w, h)); };
  t["Select_all"] = [](QPainter& p, int w, int h) {
    // A translucent fill at alpha 110 under a dashed border; the border is set on half pixels, 0.5
    // in from each edge.
    p.fillRect(QRectF(2, 2, w - 4, h - 4), Alpha(T(Tango::SkyBlue1), 110));
    p.save();
    p.setPen(QPen(T(Tango::SkyBlue3), 1, Qt::DashLine));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.restore();
    TextLines(p, QRectF(4, 5, w - 8, h - 10), 3, T(Tango::SkyBlue3));
  };
  t["code_spid"] = [](QPainter& p, int w, int h) {
    QPainterPath dot;
    dot.addEllipse(QRectF(0, 0, w, h));
    Fill(p, dot, T(Tango::SkyBlue1), T(Tango::SkyBlue3), QColor(0, 0, 0, 0));
  };
  t["Grid"] = [](QPainter& p, int w, int h) {
    p.fillRect(QRect(0, 0, w, h), Qt::white);
    for (int i = 0; i <= 3; ++i) {
      // The lines fall at 0, 5, 10 and 15, each clamped to the last column or row; for w = 12 the
      // fourth line moves from 15 to 11.
      const int at = std::min(i * 5, w - 1);
      p.fillRect(QRect(at, 0, 1, h), T(Tango::Aluminium4));
      p.fillRect(QRect(0, std::min(i * 5, h - 1), w, 1), T(Tango::Aluminium4));
    }
    p.fillRect(QRect(6, 6, 4, 4), T(Tango::SkyBlue2));
  };
  t["MoveToFront"] = [](QPainter& p, int w, int h) { Order(p, w, h, true); };
  t["MoveToBack"] = [](QPainter& p, int w, int h) { Order(p, w, h, false); };
  t["MoveForward"] = [](QPainter& p, int w, int h) {
    // Two cards; MoveBackward starts from the far corner with a negative step, so the stack grows
    // back toward the top left.
    Stack(p, QRectF(0, 0, w * 0.65, h * 0.65), QPointF(w * 0.35, h * 0.35), 2, 1);
  };
  t["MoveBackward"] = [](QPainter& p, int w, int h) {
    Stack(p, QRectF(w * 0.35, h * 0.35, w * 0.65, h * 0.65), QPointF(-w * 0.35, -h * 0.35), 2, 1);
  };

  // Import and export: a page with an arrow into it or out of it.
  t["g3783"] = [](QPainter& p, int w, int h) {
    Page(p, QRectF(4, 6, w - 4, h - 6));
    // The arrow enters from the left edge and ends inside the page.
    Arrow(p, QPointF(0, 8), QPointF(w * 0.7, h * 0.62), 4.5, T(Tango::Chameleon2), T(Tango::Chameleon3));
  };
  t["g3782"] = [](QPainter& p, int w, int h) {
    Page(p, QRectF(0, 10, w - 4, h - 10));
    // The arrow leaves the page and ends at the top-right corner.
    Arrow(p, QPointF(w * 0.3, h * 0.7), QPointF(w - 1, 2), 4.5, T(Tango::SkyBlue2), T(Tango::SkyBlue3));
  };

  t["shadow"] = [](QPainter& p, int w, int h) {
    // A soft dark blob, darkest in the middle.
    QRadialGradient g(QPointF(w / 2.0, h / 2.0), w / 2.0);
    g.setColorAt(0, QColor(0, 0, 0, 110));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, 0, w, h), g);
  };
  t["GUISelect"] = [](QPainter& p, int w, int h) {
    // Three nested fills: a dark 1 px border, a white 1 px ring inside it, and blue filling the
    // rest.
    p.fillRect(QRect(0, 0, w, h), T(Tango::Aluminium6));
    p.fillRect(QRect(1, 1, w - 2, h - 2), Qt::white);
    p.fillRect(QRect(2, 2, w - 4, h - 4), T(Tango::SkyBlue2));
  };
  t["Bold"] = [](QPainter& p, int w, int h) {
    Letter(p, QRectF(2, 2, w - 4, h - 4), "B", T(Tango::Aluminium6), QColor(0, 0, 0, 0));
  };
  t["Italic"] = [](QPainter& p, int w, int h) {
    // Same as Bold but with the italic flag and a rectangle 1 px narrower on each side.
    Letter(p, QRectF(3, 2, w - 6, h - 4), "I", T(Tango::Aluminium6), QColor(0, 0, 0, 0), true);
  };
}

}  // namespace icons
