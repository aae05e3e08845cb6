// The editors' pictures: the word logos, the GUI creator's control pictures
// and its tool box icons (a small control beside its name).
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

#include "IconKit.h"

namespace icons {

namespace {

using ORV::Tango;

// A word in bold type on its left, as large as the height allows, with a
// coloured sparkle after it.
Painter Logo(const char* word, Tango colour) {
  // The painter holds the word pointer and the colour by value, so it can be called at any size
  // after Logo returns.
  return [=](QPainter& p, int w, int h) {
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(h - 3);
    QPainterPath text;
    text.addText(0, 0, font, QString::fromLatin1(word));
    const QRectF b = text.boundingRect();
    // A strip 0.9·h wide stays free on the right for the sparkle, and the scale never exceeds 1:
    // with w = 100, h = 20 and a word 100 px wide at 17 px type, room is 82 and the scale 0.82.
    const qreal room = w - h * 0.9;
    const qreal scale = std::min<qreal>(1.0, room / b.width());
    QTransform t;
    // Read from the last step back: the text's left edge and vertical centre move to the origin,
    // get scaled, then land at x = 1 on the middle row.
    t.translate(1, h / 2.0);
    t.scale(scale, scale);
    t.translate(-b.left(), -b.center().y());
    Fill(p, t.map(text), T(colour).lighter(120), T(colour).darker(115), T(colour).darker(160), 0.9);
    // Centred 0.42·h from the right with radius 0.38·h, the sparkle stays inside the reserved
    // strip: for h = 20 it spans w - 16 to w - 0.8.
    Sparkle(p, QPointF(w - h * 0.42, h * 0.42), h * 0.38, T(Tango::Butter1), T(Tango::Butter3));
  };
}

void ButtonFace(QPainter& p, const QRectF& r, bool pressed) {
  Fill(p, RoundRect(r, 3), pressed ? T(Tango::Aluminium2) : Qt::white,
       pressed ? T(Tango::Aluminium3) : T(Tango::Aluminium2), T(Tango::Aluminium4));
}

void Box(QPainter& p, const QRectF& r, bool checked) {
  Fill(p, RoundRect(r, 2), Qt::white, T(Tango::Aluminium1), T(Tango::Aluminium4));
  // The tick is inset 22 % of the width and 25 % of the height on each side; its stroke is an
  // eighth of the width but at least 1.4, so 2.0 for a 16 px box.
  if (checked)
    Check(p, r.adjusted(r.width() * 0.22, r.height() * 0.25, -r.width() * 0.22, -r.height() * 0.25),
          std::max<qreal>(1.4, r.width() / 8), T(Tango::Chameleon2));
}

void Radio(QPainter& p, const QRectF& r, bool on) {
  QPainterPath ring;
  ring.addEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
  Fill(p, ring, Qt::white, T(Tango::Aluminium1), T(Tango::Aluminium4));
  if (!on) return;
  QPainterPath dot;
  dot.addEllipse(r.center(), r.width() * 0.22, r.height() * 0.22);
  Fill(p, dot, T(Tango::SkyBlue1), T(Tango::SkyBlue3), QColor(0, 0, 0, 0));
}

void Groove(QPainter& p, const QRectF& r) {
  // Half the height as corner radius gives the groove round ends.
  Fill(p, RoundRect(r, r.height() / 2), T(Tango::Aluminium3), T(Tango::Aluminium2), T(Tango::Aluminium4));
}

void Thumb(QPainter& p, const QRectF& r) {
  Fill(p, RoundRect(r, 2), Qt::white, T(Tango::Aluminium2), T(Tango::Aluminium5));
  p.fillRect(QRectF(r.left() + 3, r.center().y() - 2, r.width() - 6, 1), T(Tango::Aluminium4));
  p.fillRect(QRectF(r.left() + 3, r.center().y() + 1, r.width() - 6, 1), T(Tango::Aluminium4));
}

void Tab(QPainter& p, const QRectF& r, bool selected) {
  QPainterPath tab;
  const QRectF o = r.adjusted(0.5, 0.5, -0.5, 0);
  tab.moveTo(o.bottomLeft());
  // Both top corners are rounded over 4 px with quadratic curves; the bottom corners stay square.
  tab.lineTo(o.left(), o.top() + 4);
  tab.quadTo(o.topLeft(), QPointF(o.left() + 4, o.top()));
  tab.lineTo(o.right() - 4, o.top());
  tab.quadTo(o.topRight(), QPointF(o.right(), o.top() + 4));
  tab.lineTo(o.bottomRight());
  Fill(p, tab, selected ? Qt::white : T(Tango::Aluminium2), selected ? Qt::white : T(Tango::Aluminium3),
       T(Tango::Aluminium4));
  if (selected) p.fillRect(QRectF(r.left() + 3, r.top() + 1, r.width() - 6, 2), T(Tango::SkyBlue2));
}

void Bar(QPainter& p, const QRectF& r, qreal filled) {
  Fill(p, RoundRect(r, 3), T(Tango::Aluminium2), T(Tango::Aluminium1), T(Tango::Aluminium4));
  if (filled <= 0) return;
  // The fill takes the given fraction of the width inside a 1 px margin: a 12 px bar at 0.6 fills
  // (12 - 2) · 0.6 = 6 px.
  const QRectF fill(r.left() + 1, r.top() + 1, (r.width() - 2) * filled, r.height() - 2);
  Fill(p, RoundRect(fill, 2.5), T(Tango::Chameleon1), T(Tango::Chameleon3), QColor(0, 0, 0, 0));
}

// A tool box entry: the control drawn small on the left, its name beside it.
Painter Tool(const char* name, std::function<void(QPainter&, const QRectF&)> control, int controlWidth = 18) {
  return [=](QPainter& p, int w, int h) {
    control(p, QRectF(1, 3, controlWidth, h - 6));
    const int left = controlWidth + 4;
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    const QString text = QString::fromLatin1(name);
    // Type starts at 12 px and drops a pixel at a time while the name is wider than the space left
    // less 1; at 9 px it stops and the name is drawn whatever its width.
    while (QFontMetricsF(font).horizontalAdvance(text) > w - left - 1 && font.pixelSize() > 9)
      font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(T(Tango::Aluminium6));
    p.drawText(QRectF(left, 0, w - left, h), Qt::AlignVCenter | Qt::AlignLeft, text);
  };
}

}  // namespace

// Each key must be a name from the artwork manifest: the artwork tool exits with an error on any
// listed name that has no painter here.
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
  t["GUI_Slider_pasek"] = [](QPainter& p, int w, int h) { Groove(p, QRectF(0, h / 2.0 - 3, w, 6)); };
  t["GUI_Slider"] = [](QPainter& p, int w, int h) { Thumb(p, QRectF(0, 0, w, h)); };
  t["GUI_TabBar"] = [](QPainter& p, int w, int h) { Tab(p, QRectF(0, 0, w, h), false); };
  t["GUI_TabBar2"] = [](QPainter& p, int w, int h) { Tab(p, QRectF(0, 0, w, h), true); };
  t["GUI_Progress_pasek"] = [](QPainter& p, int w, int h) { Bar(p, QRectF(0, 0, w, h), 0); };
  t["GUI_Progress"] = [](QPainter& p, int w, int h) { Bar(p, QRectF(0, 0, w, h), 1); };

  t["icon_button"] =
      Tool("Button", [](QPainter& p, const QRectF& r) { ButtonFace(p, r.adjusted(0, 2, 0, -2), false); });
  t["icon_option"] = Tool("Option", [](QPainter& p, const QRectF& r) {
    Box(p, QRectF(r.left() + 2, r.top(), r.height(), r.height()), true);
  });
  t["icon_switch"] = Tool("Switch", [](QPainter& p, const QRectF& r) {
    Radio(p, QRectF(r.left() + 2, r.top(), r.height(), r.height()), true);
  });
  t["icon_tabbar"] = Tool("TabBar", [](QPainter& p, const QRectF& r) {
    // The selected tab takes the left half plus a pixel and stands 2 px taller than the right one,
    // which is drawn after it over the shared column.
    Tab(p, QRectF(r.left(), r.top() + 2, r.width() / 2 + 1, r.height() - 2), true);
    Tab(p, QRectF(r.left() + r.width() / 2, r.top() + 4, r.width() / 2, r.height() - 4), false);
  });
  // A 12 px control box leaves the longer name more room; the bar inside it is 8 px high and 60 %
  // filled.
  t["icon_progress"] = Tool(
      "Progress",
      [](QPainter& p, const QRectF& r) { Bar(p, QRectF(r.left(), r.center().y() - 4, r.width(), 8), 0.6); },
      12);
  t["icon_slider"] = Tool("Slider", [](QPainter& p, const QRectF& r) {
    Groove(p, QRectF(r.left(), r.center().y() - 2, r.width(), 4));
    Thumb(p, QRectF(r.left() + 6, r.top(), 7, r.height()));
  });
}

}  // namespace icons
