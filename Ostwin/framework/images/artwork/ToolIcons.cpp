// The editors' pictures: the word logos, the GUI creator's control pictures
// and its palette icons.
#include <QFont>

#include <algorithm>

#include "IconKit.h"

namespace icons {

namespace {

using ORV::Tango;

// A word in bold type on its left, as large as the height allows, with a
// coloured sparkle after it.
Painter Logo(const char* word, Tango colour) {
  // The lambda copies the word pointer, not the text, so word must stay valid as long as the
  // painter; every call here passes a string literal.
  return [=](QPainter& p, int w, int h) {
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(h - 3);
    QPainterPath text;
    // The text is laid out at the origin and measured, so the transform below can place it by its
    // real bounding box.
    text.addText(0, 0, font, QString::fromLatin1(word));
    const QRectF b = text.boundingRect();
    // Room leaves 0.9h at the right for the sparkle. The scale only ever shrinks: with w = 60 and
    // h = 20 the room is 42, and a 50 px word is drawn at 0.84.
    const qreal room = w - h * 0.9;
    const qreal scale = std::min<qreal>(1.0, room / b.width());
    QTransform t;
    // The transforms apply last to first: the text's left edge and vertical middle are moved to
    // the origin, then scaled, then placed 1 px from the left on the image's centre line.
    t.translate(1, h / 2.0);
    t.scale(scale, scale);
    t.translate(-b.left(), -b.center().y());
    Fill(p, t.map(text), T(colour).lighter(120), T(colour).darker(115), T(colour).darker(160), 0.9);
    // The sparkle's centre, 0.42h from the right edge, falls inside the space the room calculation
    // left free.
    Sparkle(p, QPointF(w - h * 0.42, h * 0.42), h * 0.38, T(Tango::Butter1), T(Tango::Butter3));
  };
}

void ButtonFace(QPainter& p, const QRectF& r, bool pressed) {
  // A pressed face swaps white to grey and darkens the bottom of the gradient; the outline stays
  // the same.
  Fill(p, RoundRect(r, 3), pressed ? T(Tango::Aluminium2) : Qt::white,
       pressed ? T(Tango::Aluminium3) : T(Tango::Aluminium2), T(Tango::Aluminium4));
}

void Box(QPainter& p, const QRectF& r, bool checked) {
  Fill(p, RoundRect(r, 2), Qt::white, T(Tango::Aluminium1), T(Tango::Aluminium4));
  // The check is inset 22% at the sides and 25% at top and bottom. Its stroke is an eighth of the
  // width, at least 1.4: a 14 px box gives 1.75.
  if (checked)
    Check(p, r.adjusted(r.width() * 0.22, r.height() * 0.25, -r.width() * 0.22, -r.height() * 0.25),
          std::max<qreal>(1.4, r.width() / 8), T(Tango::Chameleon2));
}

void Radio(QPainter& p, const QRectF& r, bool on) {
  QPainterPath ring;
  // Inset by half a pixel so the ring's outline lands on whole pixels inside r.
  ring.addEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
  Fill(p, ring, Qt::white, T(Tango::Aluminium1), T(Tango::Aluminium4));
  // An unchecked radio is just the ring.
  if (!on) return;
  QPainterPath dot;
  dot.addEllipse(r.center(), r.width() * 0.22, r.height() * 0.22);
  Fill(p, dot, T(Tango::SkyBlue1), T(Tango::SkyBlue3), QColor(0, 0, 0, 0));
}

void Groove(QPainter& p, const QRectF& r) {
  // A corner radius of half the height gives fully rounded ends.
  Fill(p, RoundRect(r, r.height() / 2), T(Tango::Aluminium3), T(Tango::Aluminium2), T(Tango::Aluminium4));
}

void Thumb(QPainter& p, const QRectF& r) {
  Fill(p, RoundRect(r, 2), Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium5));
  // Two 1 px grip lines, 3 px apart around the centre and inset 3 px from each side.
  p.fillRect(QRectF(r.left() + 3, r.center().y() - 2, r.width() - 6, 1), T(Tango::Aluminium4));
  p.fillRect(QRectF(r.left() + 3, r.center().y() + 1, r.width() - 6, 1), T(Tango::Aluminium4));
}

void Tab(QPainter& p, const QRectF& r, bool selected) {
  QPainterPath tab;
  // Only the top and sides are inset, so the tab reaches r's bottom edge.
  const QRectF o = r.adjusted(0.5, 0.5, -0.5, 0);
  tab.moveTo(o.bottomLeft());
  tab.lineTo(o.left(), o.top() + 4);
  // Each top corner is rounded 4 px with a quadratic curve through the corner point. The path is
  // left open along the bottom.
  tab.quadTo(o.topLeft(), QPointF(o.left() + 4, o.top()));
  tab.lineTo(o.right() - 4, o.top());
  tab.quadTo(o.topRight(), QPointF(o.right(), o.top() + 4));
  tab.lineTo(o.bottomRight());
  Fill(p, tab, selected ? Qt::white : T(Tango::Aluminium2), selected ? Qt::white : T(Tango::Aluminium3),
       T(Tango::Aluminium4));
  // A selected tab is white with a 2 px blue strip along its top.
  if (selected) p.fillRect(QRectF(r.left() + 3, r.top() + 1, r.width() - 6, 2), T(Tango::SkyBlue2));
}

void Bar(QPainter& p, const QRectF& r, qreal filled) {
  Fill(p, RoundRect(r, 3), T(Tango::Aluminium2), T(Tango::Aluminium1), T(Tango::Aluminium4));
  // filled is a fraction of the trough's width; at 0 or below only the empty trough is drawn.
  if (filled <= 0) return;
  // The fill sits 1 px inside the trough: at 0.6 on a 40 px bar it is (40 - 2) × 0.6 = 22.8 px
  // wide.
  const QRectF fill(r.left() + 1, r.top() + 1, (r.width() - 2) * filled, r.height() - 2);
  Fill(p, RoundRect(fill, 2.5), T(Tango::Chameleon1), T(Tango::Chameleon3), QColor(0, 0, 0, 0));
}

// Where a control's caption would be: a soft grey line, so the picture
// reads as the control without repeating the name the palette writes under
// it.
void CaptionLine(QPainter& p, const QRectF& r) {
  // A 3 px strip centred on r's vertical middle.
  p.fillRect(QRectF(r.left(), r.center().y() - 1.5, r.width(), 3), T(Tango::Aluminium3));
}

}  // namespace

// Logo, control and palette pictures are registered by name; the paired control entries differ
// only in the state flag they pass.
void AddToolIcons(ArtTable& t) {
  t["logo_Create"] = Logo("Create", Tango::SkyBlue2);
  t["logo_Draw"] = Logo("Draw", Tango::Chameleon3);
  t["logo_End"] = Logo("End", Tango::ScarletRed2);
  t["logo_Run"] = Logo("Run", Tango::Orange2);

  t["GUI_Button"] = [](QPainter& p, int w, int h) { ButtonFace(p, QRectF(0, 0, w, h), false); };
  t["GUI_Option"] = [](QPainter& p, int w, int h) { Box(p, QRectF(3, 3, w - 6, h - 6), false); };
  t["GUI_Option2"] = [](QPainter& p, int w, int h) { Box(p, QRectF(3, 3, w - 6, h - 6), true); };
  t["GUI_Switch"] = [](QPainter& p, int w, int h) { Radio(p, QRectF(3, 3, w - 6, h - 6), false); };
  t["GUI_Switch2"] = [](QPainter& p, int w, int h) { Radio(p, QRectF(3, 3, w - 6, h - 6), true); };
  // A 6 px groove centred vertically, whatever the image height.
  t["GUI_Slider_pasek"] = [](QPainter& p, int w, int h) { Groove(p, QRectF(0, h / 2.0 - 3, w, 6)); };
  t["GUI_Slider"] = [](QPainter& p, int w, int h) { Thumb(p, QRectF(0, 0, w, h)); };
  t["GUI_TabBar"] = [](QPainter& p, int w, int h) { Tab(p, QRectF(0, 0, w, h), false); };
  t["GUI_TabBar2"] = [](QPainter& p, int w, int h) { Tab(p, QRectF(0, 0, w, h), true); };
  t["GUI_Progress_pasek"] = [](QPainter& p, int w, int h) { Bar(p, QRectF(0, 0, w, h), 0); };
  t["GUI_Progress"] = [](QPainter& p, int w, int h) { Bar(p, QRectF(0, 0, w, h), 1); };

  // The palette's pictures: each control drawn across the whole picture,
  // without its name (the palette and the creation cursor show them alone or
  // above the name).
  t["icon_button"] = [](QPainter& p, int w, int h) {
    const QRectF face(0.5, 1.5, w - 1, h - 3);
    ButtonFace(p, face, false);
    // The caption line covers the middle half of the face.
    CaptionLine(p, face.adjusted(w * 0.25, 0, -w * 0.25, 0));
  };
  t["icon_option"] = [](QPainter& p, int w, int h) {
    // The box is a square of side h - 6 at the left, and the caption line fills the rest up to 4
    // px from the right.
    Box(p, QRectF(2, 3, h - 6, h - 6), true);
    CaptionLine(p, QRectF(h, 0, w - h - 4, h));
  };
  t["icon_switch"] = [](QPainter& p, int w, int h) {
    Radio(p, QRectF(2, 3, h - 6, h - 6), true);
    CaptionLine(p, QRectF(h, 0, w - h - 4, h));
  };
  t["icon_tabbar"] = [](QPainter& p, int w, int h) {
    const qreal third = w / 3.0;
    // The two unselected tabs are drawn first and lower (from y = 5). The selected tab, drawn last
    // from y = 2, overlaps them, and neighbours overlap by 1 px.
    Tab(p, QRectF(third, 5, third, h - 5), false);
    Tab(p, QRectF(2 * third - 1, 5, third, h - 5), false);
    Tab(p, QRectF(0, 2, third + 1, h - 2), true);
    // A 1 px baseline across the bottom joins the tabs.
    p.fillRect(QRectF(0, h - 1, w, 1), T(Tango::Aluminium4));
  };
  t["icon_progress"] = [](QPainter& p, int w, int h) { Bar(p, QRectF(0.5, 4.5, w - 1, h - 9), 0.6); };
  t["icon_slider"] = [](QPainter& p, int w, int h) {
    Groove(p, QRectF(1, h / 2.0 - 2, w - 2, 4));
    // The 9 px thumb starts at 40% of the width, on top of the groove.
    Thumb(p, QRectF(w * 0.4, 1, 9, h - 2));
  };
}

}  // namespace icons
