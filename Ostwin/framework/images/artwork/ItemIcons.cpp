// The ten kinds' icons: small ones for the outlook bar and the Create tab,
// big ones for the resource pane's rows, the "add new" variants with a plus
// badge, and the application's own icon.
#include <QtMath>

#include <cmath>

#include "IconKit.h"

namespace icons {

namespace {

using ORV::Tango;

// A script page: coloured code lines, the inner ones indented.
void ScriptPage(QPainter& p, const QRectF& r) {
  // Draws the page first, then one coloured strip per code line. Each margin has a pixel floor so
  // small icons keep room for lines. For h = 16 at top 0: top = 3.2, usable = 16 - 2 - 3.2 = 10.8,
  // pitch max(2, 1.44) = 2, so lines = 5, step = 2.7 and thick = max(1, floor(16/30)) = 1.
  Page(p, r);
  const qreal w = r.width(), h = r.height();
  const qreal left = r.left() + std::max<qreal>(2.0, w * 0.16);
  const qreal top = r.top() + std::max<qreal>(3.0, h * 0.2);
  const qreal usable = r.bottom() - std::max<qreal>(2.0, h * 0.1) - top;
  // At least three lines, so the divisor lines - 1 below is never zero.
  const int lines = std::max(3, int(usable / std::max<qreal>(2.0, h * 0.09)));
  const qreal step = usable / (lines - 1);
  const qreal thick = std::max<qreal>(1.0, std::floor(h / 30.0));
  const QColor colours[] = {T(Tango::SkyBlue2), T(Tango::Aluminium5), T(Tango::Chameleon3),
                            T(Tango::Aluminium5), T(Tango::Plum2)};
  const qreal indent[] = {0, 0.2, 0.2, 0.4, 0};
  const qreal length[] = {0.5, 0.65, 0.45, 0.35, 0.2};
  p.save();
  // Antialiasing is off and every strip is rounded to whole pixels, so the lines stay sharp
  // instead of blurring across two rows.
  p.setRenderHint(QPainter::Antialiasing, false);
  const qreal span = r.right() - std::max<qreal>(2.0, w * 0.14) - left;
  for (int i = 0; i < lines; ++i) {
    // k cycles through the five styles, so lines beyond the fifth repeat the same colour, indent
    // and length pattern.
    const int k = i % 5;
    const qreal x = std::round(left + span * indent[k]);
    // A strip's width is span × (length + 0.3), so the shortest style still covers half the span;
    // it is never narrower than 2 px.
    p.fillRect(QRectF(x, std::round(top + i * step),
                      std::max<qreal>(2.0, std::round(span * length[k] + span * 0.3)), thick),
               colours[k]);
  }
  p.restore();
}

// A checkerboard tile, the sign of transparency behind a sprite.
void Checker(QPainter& p, const QRectF& r) {
  // The white rounded tile comes first; the clip then keeps the grey squares off its one-pixel
  // rim.
  Fill(p, RoundRect(r, 2), Qt::white, Qt::white, T(Tango::Aluminium4));
  p.save();
  p.setClipRect(r.adjusted(1, 1, -1, -1));
  // Cells are an eighth of the width, at least 2 px: a 48 px tile gives 6 px cells, eight to a
  // row.
  const qreal cell = std::max<qreal>(2.0, std::round(r.width() / 8));
  for (qreal y = r.top(); y < r.bottom(); y += cell)
    for (qreal x = r.left(); x < r.right(); x += cell)
      if ((int((x - r.left()) / cell) + int((y - r.top()) / cell)) % 2)
        p.fillRect(QRectF(x, y, cell, cell), T(Tango::Aluminium2));
  p.restore();
}

// A capital "A" and a blue "a" beside it.
void FontLetters(QPainter& p, const QRectF& r, QColor capital, QColor rim) {
  // The capital takes the left 68% of the width and the small letter starts at 62%, so the two
  // overlap by 6% of the width. The small letter sits in the lower 58% and has a transparent rim.
  Letter(p, QRectF(r.left(), r.top(), r.width() * 0.68, r.height()), "A", capital, rim);
  Letter(
      p,
      QRectF(r.left() + r.width() * 0.62, r.top() + r.height() * 0.42, r.width() * 0.38, r.height() * 0.58),
      "a", T(Tango::SkyBlue2), QColor(0, 0, 0, 0));
}

// The dark capital without a rim, for light ground such as the page behind Bfont.
void FontSign(QPainter& p, const QRectF& r) { FontLetters(p, r, T(Tango::Aluminium6), QColor(0, 0, 0, 0)); }

void Particles(QPainter& p, const QRectF& r) {
  // k is the shorter side, so the three sparkles stay inside a square at the top left of a wide or
  // tall rectangle, in falling sizes 0.42k, 0.2k and 0.13k.
  const qreal k = std::min(r.width(), r.height());
  Sparkle(p, QPointF(r.left() + k * 0.42, r.top() + k * 0.56), k * 0.42, T(Tango::Orange1),
          T(Tango::Orange3));
  Sparkle(p, QPointF(r.left() + k * 0.8, r.top() + k * 0.22), k * 0.2, T(Tango::Butter1), T(Tango::Butter3));
  Sparkle(p, QPointF(r.left() + k * 0.84, r.top() + k * 0.8), k * 0.13, T(Tango::ScarletRed1),
          T(Tango::ScarletRed3));
}

// The icon with a plus badge over its bottom right corner.
Painter WithPlus(std::function<void(QPainter&, const QRectF&)> draw, QRectF area, qreal badge) {
  // The lambda copies draw, area and badge. The artwork is drawn in the fixed area whatever the
  // image size, and only the badge follows w and h: for m_imageplus with badge 5 it goes at (w -
  // 5.5, h - 5.5).
  return [=](QPainter& p, int w, int h) {
    draw(p, area);
    PlusBadge(p, QPointF(w - badge - 0.5, h - badge - 0.5), badge);
  };
}

// Every coordinate is a fraction of w and h, so this one painter serves both the 16 and the 32
// pixel application icons.
void AppIcon(QPainter& p, int w, int h) {
  const QRectF r(0, 0, w, h);
  Fill(p, RoundRect(r, w * 0.2), T(Tango::SkyBlue1), T(Tango::SkyBlue3), T(Tango::SkyBlue3).darker(130));
  QPainterPath play;
  play.moveTo(w * 0.34, h * 0.24);
  play.lineTo(w * 0.8, h * 0.5);
  play.lineTo(w * 0.34, h * 0.76);
  play.closeSubpath();
  Fill(p, play, Qt::white, T(Tango::Aluminium2), QColor(0, 0, 0, 0));
  Sparkle(p, QPointF(w * 0.25, h * 0.26), w * 0.17, T(Tango::Butter1), T(Tango::Butter3));
}

}  // namespace

// Each entry is a painter called with the image's pixel width and height. Assigning the same name
// twice keeps the later painter. The insets in the rectangles set each icon's margins.
void AddItemIcons(ArtTable& t) {
  t["m_image"] = [](QPainter& p, int w, int h) { Picture(p, QRectF(0, 2, w, h - 4)); };
  t["Bimage"] = [](QPainter& p, int w, int h) { Picture(p, QRectF(1, 1, w - 2, h - 2)); };
  // Fixed 19×15 area with a 5 px badge: the picture keeps its size and the badge overlaps its
  // bottom right corner.
  t["m_imageplus"] = WithPlus(Picture, QRectF(0, 0, 19, 15), 5);

  t["m_sprite"] = [](QPainter& p, int w, int h) {
    Creature(p, QRectF(0, 0, w, h), T(Tango::Chameleon2), T(Tango::Chameleon3));
  };
  t["Bsprite"] = [](QPainter& p, int w, int h) {
    Checker(p, QRectF(0, 0, w, h));
    // The creature is inset 6 px at the sides and 8 px at top and bottom, so the checkerboard
    // shows around it.
    Creature(p, QRectF(6, 8, w - 12, h - 16), T(Tango::Chameleon2), T(Tango::Chameleon3));
  };
  t["AddSpriteFrame"] = [](QPainter& p, int w, int h) {
    // The tile is shrunk by 5 and 6 px so the 7 px badge at (w - 7.5, h - 7.5) mostly covers empty
    // corner.
    Checker(p, QRectF(0, 0, w - 5, h - 6));
    Creature(p, QRectF(3, 4, w - 11, h - 14), T(Tango::Chameleon2), T(Tango::Chameleon3));
    PlusBadge(p, QPointF(w - 7.5, h - 7.5), 7);
  };
  t["sprite_edit"] = [](QPainter& p, int w, int h) {
    Checker(p, QRectF(0, 0, w - 4, h - 4));
    Creature(p, QRectF(2, 4, w - 8, h - 14), T(Tango::Chameleon2), T(Tango::Chameleon3));
    // The pencil runs from the bottom edge up towards the right edge, across the corner the
    // smaller tile leaves free.
    Pencil(p, QPointF(w - 16, h - 5), QPointF(w - 1, h - 20), 5);
  };
  t["sprite_preview"] = [](QPainter& p, int w, int h) {
    // An eye.
    QPainterPath eye;
    eye.moveTo(0.5, h / 2.0);
    // The control points lie beyond the image (-0.35h and 1.35h), which bulges the two curves into
    // an almond between x = 0.5 and w - 0.5.
    eye.quadTo(w / 2.0, -h * 0.35, w - 0.5, h / 2.0);
    eye.quadTo(w / 2.0, h * 1.35, 0.5, h / 2.0);
    Fill(p, eye, Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium6));
    QPainterPath iris;
    // The iris radius is 0.32h, then a dark pupil of 0.14h and a small white glint set up and left
    // of the centre.
    iris.addEllipse(QPointF(w / 2.0, h / 2.0), h * 0.32, h * 0.32);
    Fill(p, iris, T(Tango::SkyBlue1), T(Tango::SkyBlue3), T(Tango::SkyBlue3));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(T(Tango::Aluminium6));
    p.drawEllipse(QPointF(w / 2.0, h / 2.0), h * 0.14, h * 0.14);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(w / 2.0 - h * 0.1, h / 2.0 - h * 0.1), h * 0.06, h * 0.06);
    p.restore();
  };

  t["m_animation"] = [](QPainter& p, int w, int h) { Film(p, QRectF(3, 0, w - 6, h)); };
  t["m_particle"] = [](QPainter& p, int w, int h) { Particles(p, QRectF(0, 0, w, h)); };

  // The small sign stands on the dark item bar as well as on light lists: a
  // light capital with a dark rim reads on both.
  t["m_font"] = [](QPainter& p, int w, int h) {
    FontLetters(p, QRectF(0, 1, w, h - 2), T(Tango::Aluminium2), T(Tango::Aluminium6));
  };
  t["Bfont"] = [](QPainter& p, int w, int h) {
    Page(p, QRectF(0, 0, w, h));
    FontSign(p, QRectF(8, 16, w - 16, h - 26));
  };
  t["m_fontplus"] = WithPlus(FontSign, QRectF(0, 0, 17, 18), 5.5);

  t["m_sound"] = [](QPainter& p, int w, int h) { Note(p, QRectF(0, 1, w, h - 2)); };
  t["Bsound"] = [](QPainter& p, int w, int h) { Note(p, QRectF(2, 4, w - 4, h - 8)); };
  t["m_soundplus"] = WithPlus(Note, QRectF(0, 0, 17, 20), 5.5);

  t["m_script"] = [](QPainter& p, int w, int h) { ScriptPage(p, QRectF(0, 0, w, h)); };
  t["Bscript"] = [](QPainter& p, int w, int h) { ScriptPage(p, QRectF(4, 2, w - 8, h - 4)); };
  t["m_scriptplus"] = WithPlus(ScriptPage, QRectF(0, 0, 18, 21), 6);

  t["m_object"] = [](QPainter& p, int w, int h) { Pawn(p, QRectF(0, 0, w, h)); };
  t["Bobject"] = [](QPainter& p, int w, int h) { Pawn(p, QRectF(2, 2, w - 4, h - 4)); };
  t["m_objectplus"] = WithPlus(Pawn, QRectF(0, 0, 15, 25), 5.5);
  t["object_null"] = [](QPainter& p, int w, int h) {
    p.save();
    p.setPen(QPen(T(Tango::Aluminium4), 1, Qt::DashLine));
    p.setBrush(Alpha(T(Tango::Aluminium1), 200));
    // The rectangle is offset by half a pixel so the 1 px dashed line falls on whole pixels at the
    // image edge.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.restore();
    Letter(p, QRectF(4, 3, w - 8, h - 6), "?", T(Tango::Aluminium5), QColor(0, 0, 0, 0));
  };

  t["m_layer"] = [](QPainter& p, int w, int h) { Layers(p, QRectF(0, 1, w, h - 2)); };
  t["m_plugin"] = [](QPainter& p, int w, int h) { Puzzle(p, QRectF(1, 0, w - 1, h - 1)); };

  t["Colors"] = [](QPainter& p, int w, int h) {
    // A colour wheel of the palette's middle shades around a white hub.
    const Tango ring[] = {Tango::Butter2,  Tango::Orange2,  Tango::ScarletRed2, Tango::Plum2,
                          Tango::SkyBlue2, Tango::SkyBlue1, Tango::Chameleon2,  Tango::Chameleon1};
    const QPointF c(w / 2.0, h / 2.0);
    // The radius leaves 1 px inside the image for the slices' outlines.
    const qreal r = w / 2.0 - 1;
    // n comes from the array, so adding a colour to the ring re-divides the wheel.
    const int n = int(std::size(ring));
    for (int i = 0; i < n; ++i) {
      QPainterPath slice;
      slice.moveTo(c);
      // Qt measures angles counterclockwise from three o'clock, so 90 is twelve o'clock and the
      // negative sweep goes clockwise. With n = 8, slice 0 runs from 90° to 45°, slice 1 from 45°
      // to 0°, and so on.
      slice.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90 - 360.0 * i / n, -360.0 / n);
      slice.closeSubpath();
      const QColor colour = T(ring[i]);
      Fill(p, slice, colour.lighter(115), colour, colour.darker(130));
    }
    QPainterPath hub;
    hub.addEllipse(c, r * 0.32, r * 0.32);
    Fill(p, hub, Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium4));
  };
  t["info"] = [](QPainter& p, int w, int h) {
    QPainterPath disc;
    // The disc is inset 1.5 px from each edge to leave room for its outline.
    disc.addEllipse(QPointF(w / 2.0, h / 2.0), w / 2.0 - 1.5, h / 2.0 - 1.5);
    Fill(p, disc, T(Tango::SkyBlue1), T(Tango::SkyBlue3), T(Tango::SkyBlue3).darker(130), 1.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot and the stem are both about 0.15w wide; the dot is centred at 0.28h and the stem
    // runs from 0.4h to 0.78h.
    p.drawEllipse(QPointF(w / 2.0, h * 0.28), w * 0.075, w * 0.075);
    p.drawRoundedRect(QRectF(w * 0.43, h * 0.4, w * 0.14, h * 0.38), 2, 2);
    p.restore();
  };

  t["icon16x16"] = AppIcon;
  t["icon"] = AppIcon;
}

}  // namespace icons
