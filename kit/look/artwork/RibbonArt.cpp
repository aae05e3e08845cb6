// The ribbon (strip, tabs, page, group boxes, separators), the outlook bar,
// the palette gallery, the sliders and the zoom buttons.
#include "ArtKit.h"

namespace art {

namespace {

const QColor pageLine(150, 150, 150);

// A tab: rounded top corners, open at the bottom (the page continues it).
Painter Tab(QBrush fill, QColor line) {
  return [=](QPainter& p, int w, int h) { Panel(p, QRect(0, 0, w, h + 4), 2.5, fill, line); };
}

// A separator line that fades out towards both ends, with a light edge.
Painter Separator() {
  return [](QPainter& p, int, int h) {
    QLinearGradient dark(0, 0, 0, h), light(0, 0, 0, h);
    for (auto [g, c] : {std::pair{&dark, QColor(168, 168, 168)}, std::pair{&light, QColor(255, 255, 255)}}) {
      QColor none = c;
      none.setAlpha(0);
      g->setColorAt(0, none);
      g->setColorAt(0.2, c);
      g->setColorAt(0.8, c);
      g->setColorAt(1, none);
    }
    p.fillRect(1, 0, 1, h, dark);
    p.fillRect(2, 0, 1, h, light);
  };
}

// An outlook bar row (margin 5): shaded band with a light top edge and a
// dark bottom edge.
Painter Row(QColor top, QColor bottom, QColor edge, QColor base) {
  return [=](QPainter& p, int w, int h) {
    p.fillRect(QRect(0, 0, w, h), VGradient(QRectF(0, 0, w, h), top, bottom));
    HLine(p, 0, 0, w, edge);
    HLine(p, 0, h - 1, w, base);
  };
}

// A gallery scroll button: 0 unavailable, 1 at rest, 2 hot, 3 pressed.
Painter GalleryButton(Dir d, int state, bool bar = false) {
  return [=](QPainter& p, int w, int h) {
    static const QColor fills[4] = {QColor(242, 242, 242), color::face, color::accentSoft, color::accentMid};
    static const QColor lines[4] = {QColor(196, 196, 196), QColor(170, 170, 170), color::accentLine,
                                    color::accent};
    QColor ink = state == 0 ? QColor(190, 190, 190) : state == 1 ? color::ink : color::accentDark;
    Panel(p, QRect(0, 0, w, h), 0, fills[state], lines[state]);
    Arrow(p, 7, bar ? 12 : 10, 3, d, ink);
    if (bar) HLine(p, 4, 7, 7, ink);
  };
}

// Zoom buttons on the dark status bar: 0 at rest, 1 hot, 2 pressed.
Painter Zoom(bool plus, int state) {
  return [=](QPainter& p, int w, int h) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor fill = state == 0 ? QColor(0, 0, 0, 0) : state == 1 ? color::chromeHot : color::accent;
    p.setPen(QPen(state == 0 ? QColor(150, 149, 149) : fill.lighter(130), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, w - 3, h - 3));
    p.restore();
    QColor ink = state == 0 ? color::chromeInk : QColor(255, 255, 255);
    p.fillRect(4, 7, 8, 2, ink);
    if (plus) p.fillRect(7, 4, 2, 8, ink);
  };
}

// A slider thumb: 0 at rest, 1 hot, 2 captured or focused.
Painter SliderThumb(QColor fill, QColor line) {
  return [=](QPainter& p, int w, int h) { Panel(p, QRect(0, 0, w, h), 2, fill, line); };
}

}  // namespace

void AddRibbonArt(ArtTable& t) {
  t["i0"] = [](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, QColor(50, 49, 49)); };
  // The page (margin 2) under the tab strip.
  t["item193"] = [](QPainter& p, int w, int h) {
    p.fillRect(QRect(0, 0, w, h),
               VGradient(QRectF(0, 0, w, h), QColor(248, 248, 248), QColor(226, 226, 226)));
    p.setPen(pageLine);
    p.drawRect(0, 0, w - 1, h - 1);
    HLine(p, 1, 1, w - 2, QColor(255, 255, 255));
  };
  t["item190"] = Tab(QColor(248, 248, 248), pageLine);
  t["item192"] = Tab(QColor(255, 255, 255, 36), QColor(118, 117, 117));
  t["item191"] = [](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, pageLine); };
  t["RTBHUP"] = [](QPainter& p, int, int) { Chevron(p, 4.5, 3.5, 3.2, Dir::Up, color::chromeInk); };
  t["RTBHDOWN"] = [](QPainter& p, int, int) { Chevron(p, 4.5, 3.5, 3.2, Dir::Down, color::chromeInk); };

  // Group boxes (margin 3): at rest and hot; the title sits in the bottom band.
  t["RGBB0"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 3, QColor(255, 255, 255, 40), QColor(200, 200, 200));
    p.fillRect(1, h - 20, w - 2, 17, QColor(0, 0, 0, 10));
  };
  t["RGBB1"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 3,
          VGradient(QRectF(0, 0, w, h), QColor(255, 255, 255, 200), QColor(255, 255, 255, 120)),
          color::accentLine);
    p.fillRect(1, h - 20, w - 2, 17, QColor(58, 118, 214, 24));
  };
  t["RibbonSeparator"] = Separator();
  t["RSeparator"] = Separator();

  // Outlook bar rows: at rest, hot, selected, selected and hot. White
  // captions sit on all four.
  t["TL0"] = Row(QColor(60, 59, 59), QColor(47, 46, 46), QColor(76, 75, 75), QColor(28, 28, 28));
  t["TL1"] = Row(QColor(80, 79, 79), QColor(64, 63, 63), QColor(100, 99, 99), QColor(28, 28, 28));
  t["TL2"] = Row(QColor(58, 112, 200), QColor(40, 86, 168), QColor(100, 150, 228), QColor(20, 52, 112));
  t["TL3"] = Row(QColor(76, 132, 218), QColor(54, 104, 190), QColor(120, 168, 240), QColor(20, 52, 112));
  t["OUTLOOCK_BAR"] = Row(QColor(64, 63, 63), QColor(46, 45, 45), QColor(84, 83, 83), QColor(24, 24, 24));
  t["OUTLOOCK_SPRITTER"] = [](QPainter& p, int w, int h) {
    p.fillRect(QRect(0, 0, w, h), VGradient(QRectF(0, 0, w, h), QColor(70, 69, 69), QColor(48, 47, 47)));
    HLine(p, 0, 0, w, QColor(24, 24, 24));
    for (int x = w / 2 - 10; x < w / 2 + 10; x += 4) {
      Pixel(p, x, 2, QColor(160, 159, 159));
      Pixel(p, x + 1, 3, QColor(20, 20, 20));
    }
  };
  t["OUTLOCK_Button"] = [](QPainter& p, int, int) {
    HLine(p, 1, 3, 7, color::chromeInk);
    Arrow(p, 4, 8, 3, Dir::Down, color::chromeInk);
  };
  // Tool buttons of the strip (margin 2): hot or pressed; selected and hot.
  t["BB0"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 2, VGradient(QRectF(0, 0, w, h), QColor(92, 91, 91), QColor(72, 71, 71)),
          QColor(112, 111, 111));
  };
  t["BB1"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 2, VGradient(QRectF(0, 0, w, h), QColor(76, 132, 218), QColor(50, 98, 182)),
          QColor(120, 168, 240));
  };

  // Panel behind the painter's tool box and the sprite preview (margin 1):
  // a plain light face in a thin rim, so that it does not read as the
  // checkerboard of a transparent picture.
  t["B"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 0,
          VGradient(QRectF(0, 0, w, h), QColor(246, 246, 246), QColor(232, 232, 232)), QColor(170, 170, 170));
  };

  // Palette gallery: item area (margin 1), scroll and expand buttons.
  t["GALLERIES"] = [](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), 0, color::paper, QColor(170, 170, 170));
  };
  for (int s = 0; s < 4; ++s) {
    t["GLB_UP" + std::to_string(s)] = GalleryButton(Dir::Up, s);
    t["GLB_CENTER" + std::to_string(s)] = GalleryButton(Dir::Down, s);
  }
  t["GLB_DOWN0"] = GalleryButton(Dir::Down, 1, true);
  t["GLB_DOWN1"] = GalleryButton(Dir::Down, 2, true);

  // Sliders: the groove (left 3 columns, stretched middle, right 3), the
  // tick, and the thumb.
  t["SliderB"] = [](QPainter& p, int w, int) {
    HLine(p, 1, 0, w - 2, QColor(26, 26, 26));
    HLine(p, 1, 1, w - 2, QColor(128, 127, 127));
    Pixel(p, 0, 0, QColor(26, 26, 26, 110));
    Pixel(p, w - 1, 0, QColor(26, 26, 26, 110));
    Pixel(p, 0, 1, QColor(128, 127, 127, 110));
    Pixel(p, w - 1, 1, QColor(128, 127, 127, 110));
  };
  t["SliderSep"] = [](QPainter& p, int, int h) {
    VLine(p, 0, 0, h, QColor(26, 26, 26));
    VLine(p, 1, 0, h, QColor(128, 127, 127));
  };
  t["SliderP0"] = SliderThumb(QColor(228, 228, 228), QColor(96, 96, 96));
  t["SliderP1"] = SliderThumb(color::accentSoft, color::accent);
  t["SliderP2"] = SliderThumb(color::accent, color::accentDark);
  for (int s = 0; s < 3; ++s) {
    t["ZM" + std::to_string(s)] = Zoom(false, s);
    t["ZP" + std::to_string(s)] = Zoom(true, s);
  }
}

}  // namespace art
