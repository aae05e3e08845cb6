// List and menu highlights, the menu separator, the list view's frames, the
// scroll bar's track, thumbs, grips and arrows, and the drop-down box.
#include "ArtKit.h"

namespace art {

namespace {

Painter Highlight(QColor top, QColor bottom, QColor line, qreal radius) {
  return [=](QPainter& p, int w, int h) {
    Panel(p, QRect(0, 0, w, h), radius, VGradient(QRectF(0, 0, w, h), top, bottom), line);
  };
}

// A scroll bar thumb (drawn with margin 2): inset by a clear pixel so it
// floats on the track; shaded across the bar.
Painter Thumb(bool horz, QColor light, QColor dark, QColor line) {
  return [=](QPainter& p, int w, int h) {
    QRect r(1, 1, w - 2, h - 2);
    QRectF rf(r);
    Panel(p, r, 1, horz ? VGradient(rf, light, dark) : HGradient(rf, light, dark), line);
  };
}

// The thumb's grip: three ridges across the bar.
Painter Grip(bool horz) {
  return [=](QPainter& p, int, int) {
    for (int i : {1, 3, 5}) {
      if (horz) {
        VLine(p, i, 1, 6, QColor(112, 112, 112));
        VLine(p, i + 1, 1, 6, QColor(255, 255, 255, 150));
      } else {
        HLine(p, 1, i, 6, QColor(112, 112, 112));
        HLine(p, 1, i + 1, 6, QColor(255, 255, 255, 150));
      }
    }
  };
}

// A 16 x 16 arrow button image: a 7-pixel arrow centred.
Painter BarArrow(Dir d) {
  return [=](QPainter& p, int, int) {
    int cx = d == Dir::Right ? 8 : 7, cy = d == Dir::Down ? 8 : 7;
    Arrow(p, cx, cy, 3, d, QColor(92, 92, 92));
  };
}

// The drop-down's arrow button: 0 arrow only, 1 with a divider, 2 hot,
// 3 pressed.
Painter DropButton(int state) {
  return [=](QPainter& p, int w, int h) {
    if (state == 1) VLine(p, 0, 4, h - 8, color::borderLight);
    if (state == 2) Panel(p, QRect(0, 0, w, h), 0, color::accentSoft, color::accentLine);
    if (state == 3) Panel(p, QRect(0, 0, w, h), 0, color::accentMid, color::accent);
    Arrow(p, 7, h / 2, 3, Dir::Down, state >= 2 ? color::accentDark : color::ink);
  };
}

}  // namespace

void AddListArt(ArtTable& t) {
  // Item list rows (margin 2) and context menu items (margin 3).
  t["LB0"] = Highlight(QColor(236, 244, 254), QColor(224, 236, 252), QColor(196, 218, 248), 2);
  t["LB1"] = Highlight(QColor(212, 230, 252), QColor(194, 217, 248), color::accentLine, 2);
  t["LB2"] = Highlight(QColor(240, 240, 240), QColor(232, 232, 232), QColor(212, 212, 212), 2);
  // The menu separator line, drawn unscaled beside the menu's image column.
  t["PopUpSeparator"] = [](QPainter& p, int w, int) { HLine(p, 0, 4, w, QColor(226, 228, 231)); };
  // List view item frames (margin 3): selected and hot.
  t["xx"] = Highlight(QColor(208, 227, 251), QColor(190, 214, 247), color::accentLine, 3);
  t["xx2"] = Highlight(QColor(238, 245, 254), QColor(226, 237, 252), QColor(196, 218, 248), 3);
  // After a name cut short: two dots on the text's baseline.
  t["dots"] = [](QPainter& p, int, int) {
    Pixel(p, 0, 5, QColor(60, 60, 60));
    Pixel(p, 3, 5, QColor(60, 60, 60));
  };

  // Scroll bar tracks (margin 2) with a line along the owner's side.
  t["SBBc"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(238, 238, 238));
    VLine(p, 0, 0, h, QColor(218, 218, 218));
  };
  t["SBBc2"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(238, 238, 238));
    HLine(p, 0, 0, w, QColor(218, 218, 218));
  };
  // A pressed horizontal track.
  t["PUP"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(214, 214, 214));
    HLine(p, 0, 0, w, QColor(190, 190, 190));
  };
  t["SBButton12"] = Thumb(true, QColor(214, 214, 214), QColor(196, 196, 196), QColor(166, 166, 166));
  t["SBButton1"] = Thumb(false, QColor(214, 214, 214), QColor(196, 196, 196), QColor(166, 166, 166));
  t["SBButton22"] = Thumb(true, QColor(198, 218, 248), QColor(176, 202, 242), color::accentLine);
  t["SBButton2"] = Thumb(false, QColor(198, 218, 248), QColor(176, 202, 242), color::accentLine);
  t["SBButton32"] = Thumb(true, QColor(120, 160, 224), QColor(96, 140, 212), color::accentDark);
  t["SBButton3"] = Thumb(false, QColor(120, 160, 224), QColor(96, 140, 212), color::accentDark);
  t["SBGripper2"] = Grip(true);
  t["SBGripper"] = Grip(false);
  t["ArrayUp"] = BarArrow(Dir::Up);
  t["ArrayDown"] = BarArrow(Dir::Down);
  t["ArrayLeft"] = BarArrow(Dir::Left);
  t["ArrayRight"] = BarArrow(Dir::Right);
  // The tool box title's expand and collapse signs, light on the dark strip.
  t["ArrayUp2"] = [](QPainter& p, int, int) { Arrow(p, 4, 2, 4, Dir::Up, QColor(220, 220, 220)); };
  t["ArrayDown2"] = [](QPainter& p, int, int) { Arrow(p, 4, 2, 4, Dir::Down, QColor(220, 220, 220)); };

  // Drop-down box (margin 1): at rest and hot or focused; its arrow button.
  t["CBHIDE"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(171, 171, 171));
    Pixel(p, 1, 1, color::paper);
  };
  t["CBHIG"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, color::accentLine);
    Pixel(p, 1, 1, color::paper);
  };
  t["CBBUTTON0"] = DropButton(0);
  t["CBBUTTON1"] = DropButton(1);
  t["CBBUTTON2"] = DropButton(2);
  t["CBBUTTON3"] = DropButton(3);
}

}  // namespace art
