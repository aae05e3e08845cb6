// Buttons and choice boxes: push buttons (drawn with margin 5), the ribbon
// look's hot and pressed backgrounds, the option box and the switch circles.
#include "ArtKit.h"

namespace art {

namespace {

const QColor clear(0, 0, 0, 0);

// A push button face over the whole image (nine-sliced with margin 5, so
// the 3-pixel rounding stays inside the corners).
Painter Face(QColor top, QColor bottom, QColor line) {
  return [=](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 3, VGradient(QRectF(0, 0, w, h), top, bottom), line);
    // A faint inner highlight along the top keeps the face from looking flat.
    HLine(p, 3, 1, w - 6, QColor(255, 255, 255, top.lightness() > 200 ? 150 : 24));
  };
}

// Option box states: fill, outline, check colour (transparent: unchecked).
Painter Box(QColor fill, QColor line, QColor check) {
  return [=](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 2.5, fill, line);
    if (check.alpha()) CheckMark(p, QRectF(1, 1, w - 2, h - 2), check);
  };
}

// Switch circles: fill, outline and the dot (transparent: not chosen).
Painter Circle(QColor fill, QColor line, QColor dot) {
  return [=](QPainter& p, int w, int h) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    if (dot.alpha()) {
      p.setPen(Qt::NoPen);
      p.setBrush(dot);
      p.drawEllipse(QPointF(w / 2.0, h / 2.0), 3.0, 3.0);
    }
  };
}

}  // namespace

void AddButtonArt(ArtTable& t) {
  t["BUTTON_NORMAL0"] = Face(color::face, color::faceLow, color::border);
  t["BUTTON_NORMAL1"] = Face(QColor(242, 247, 255), QColor(219, 232, 251), color::accentLine);
  t["BUTTON_NORMAL2"] = Face(QColor(184, 208, 244), QColor(208, 225, 250), color::accent);
  // The default button: the normal face with an accent outline.
  t["BUTTON_NORMAL3"] = Face(color::face, color::faceLow, color::accent);
  // Small flat buttons for the dark chrome, at rest and hot.
  t["Button0"] = Face(QColor(70, 69, 69), QColor(58, 57, 57), QColor(96, 95, 95));
  t["Button1"] = Face(QColor(86, 85, 85), QColor(70, 69, 69), color::accentLine);

  // The ribbon look: nothing at rest, these when hot and pressed.
  t["RBUTTON0"] = Face(QColor(240, 246, 255), QColor(222, 234, 252), color::accentLine);
  t["RBUTTON1"] = Face(QColor(190, 212, 246), QColor(208, 225, 250), color::accent);

  // Option box: unchecked / checked, each at rest, hot, pressed; disabled.
  const QColor white(255, 255, 255);
  t["O0"] = Box(white, QColor(132, 132, 132), clear);
  t["O1"] = Box(color::accentSoft, color::accent, clear);
  t["O2"] = Box(color::accentMid, color::accentDark, clear);
  t["O3"] = Box(color::accent, color::accentDark, white);
  t["O4"] = Box(QColor(92, 146, 230), color::accentDark, white);
  t["O5"] = Box(color::accentDark, QColor(22, 58, 124), white);
  t["O6"] = Box(QColor(214, 214, 214), QColor(172, 172, 172), clear);
  t["O7"] = Box(QColor(214, 214, 214), QColor(172, 172, 172), QColor(140, 140, 140));

  // Switch: not chosen, hot, chosen, chosen and hot, disabled.
  t["SW0"] = Circle(white, QColor(132, 132, 132), clear);
  t["SW1"] = Circle(color::accentSoft, color::accent, clear);
  t["SW2"] = Circle(white, color::accent, color::accent);
  t["SW3"] = Circle(color::accentSoft, color::accentDark, color::accentDark);
  t["SW4"] = Circle(QColor(214, 214, 214), QColor(172, 172, 172), clear);

  // A small colour chip with a drop arrow.
  t["RC"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, 9, h), 1.5, color::accent, color::accentDark);
    Arrow(p, w - 2, h / 2, 1, Dir::Down, color::ink);
  };
}

}  // namespace art
