// Window chrome: the caption and border image, the caption buttons, the
// border frames, header and status strips, splitter and resize grips.
#include "ArtKit.h"

namespace art {

namespace {

// The caption and border image: rows 0..29 are the caption (stretched to the
// caption's height, the middle columns to its width), columns 0..3 and the
// last 4 the side frames, the last 4 rows the bottom frame. Horizontally
// uniform inside the outline, so that any stretch of it looks the same.
void Caption(QPainter& p, int w, int h, const QColor& top, const QColor& accentLine) {
  p.fillRect(0, 0, w, h, color::chrome);
  p.fillRect(QRect(0, 1, w, 29), VGradient(QRectF(0, 1, w, 29), top, QColor(45, 44, 44)));
  HLine(p, 0, 1, w, accentLine);
  HLine(p, 0, 29, w, QColor(36, 35, 35));
  HLine(p, 0, 0, w, color::chromeEdge);
  HLine(p, 0, h - 1, w, color::chromeEdge);
  VLine(p, 0, 0, h, color::chromeEdge);
  VLine(p, w - 1, 0, h, color::chromeEdge);
}

// The caption glyphs sit in an 11 x 9 box: the whole of the 11 x 9 normal
// images, at (4, 4) in the 18 x 16 hot and pressed ones, so that all three
// line up when the caption button centres them.
enum class Glyph { Minimize, Maximize, Close };

void DrawGlyph(QPainter& p, int ox, int oy, Glyph g, const QColor& c) {
  switch (g) {
    case Glyph::Minimize:
      p.fillRect(ox + 1, oy + 6, 9, 2, c);
      break;
    case Glyph::Maximize:
      p.fillRect(ox + 1, oy, 9, 2, c);
      p.fillRect(ox + 1, oy + 8, 9, 1, c);
      p.fillRect(ox + 1, oy, 1, 9, c);
      p.fillRect(ox + 9, oy, 1, 9, c);
      break;
    case Glyph::Close:
      p.save();
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(ox + 1.5, oy + 0.5), QPointF(ox + 9.5, oy + 8.5));
      p.drawLine(QPointF(ox + 9.5, oy + 0.5), QPointF(ox + 1.5, oy + 8.5));
      p.restore();
      break;
  }
}

// Caption button states: 0 the glyph alone, 1 hot, 2 pressed.
Painter CaptionButton(Glyph g, int state) {
  return [g, state](QPainter& p, int w, int h) {
    if (w == 11) {  // the small normal image: the glyph only
      DrawGlyph(p, 0, 0, g, color::chromeInk);
      return;
    }
    if (state > 0) {
      QColor back = g == Glyph::Close ? (state == 1 ? color::danger : color::dangerDark)
                                      : (state == 1 ? color::chromeHot : QColor(104, 103, 103));
      Panel(p, QRect(0, 0, w, h), 3, back, QColor(0, 0, 0, 0));
    }
    DrawGlyph(p, 4, 4, g, state == 0 ? color::chromeInk : QColor(255, 255, 255));
  };
}

// Raised grip dots: a light pixel pair over a dark shadow.
void GripDot(QPainter& p, int x, int y) {
  p.fillRect(x + 1, y + 1, 2, 2, QColor(18, 18, 18));
  p.fillRect(x, y, 2, 2, QColor(150, 149, 149));
}

}  // namespace

void AddChromeArt(ArtTable& t) {
  t["CaptionB"] = [](QPainter& p, int w, int h) { Caption(p, w, h, color::chromeTop, QColor(82, 81, 81)); };
  // The earlier caption: flatter, with the accent along its top.
  t["CaptionB_old"] = [](QPainter& p, int w, int h) { Caption(p, w, h, QColor(50, 49, 49), color::accent); };

  t["CMIN0"] = CaptionButton(Glyph::Minimize, 0);
  t["CMIN1"] = CaptionButton(Glyph::Minimize, 1);
  t["CMIN2"] = CaptionButton(Glyph::Minimize, 2);
  t["CMAX0"] = CaptionButton(Glyph::Maximize, 0);
  t["CMAX1"] = CaptionButton(Glyph::Maximize, 1);
  t["CMAX2"] = CaptionButton(Glyph::Maximize, 2);
  t["CCLOSE0"] = CaptionButton(Glyph::Close, 0);
  t["CCLOSE1"] = CaptionButton(Glyph::Close, 1);
  t["CCLOSE2"] = CaptionButton(Glyph::Close, 2);

  // Popup border, drawn with margin 2: a grey outline and a white inner ring.
  t["PopUpBorder"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(138, 138, 138));
    p.fillRect(1, 1, w - 2, h - 2, color::paper);
  };
  // Thin border, drawn with margin 1: a single mid-grey line that reads on
  // dark panes and light ones; the middle stays clear for the view.
  t["Border2"] = [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(112, 111, 111));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(1, 1, w - 2, h - 2, Qt::transparent);
  };

  // Header strip, drawn with margin 3 over RGB(31,31,31): a raised light bar,
  // so that its title in black ink reads; the dark bottom row parts it from
  // the pane below.
  t["Header"] = [](QPainter& p, int w, int h) {
    static const int rows[8] = {250, 242, 236, 231, 226, 221, 214, 96};
    for (int y = 0; y < h; ++y) HLine(p, 0, y, w, QColor(rows[y], rows[y] - 1, rows[y] - 1));
  };

  // Status bar, drawn with margin 2: a dark bar under a thin raised top line.
  t["STB"] = [](QPainter& p, int w, int h) {
    p.fillRect(QRect(0, 2, w, h - 2),
               VGradient(QRectF(0, 2, w, h - 2), QColor(58, 57, 57), QColor(44, 43, 43)));
    HLine(p, 0, 0, w, color::chromeEdge);
    HLine(p, 0, 1, w, color::chromeLine);
  };
  t["Gripper"] = [](QPainter& p, int, int) {
    for (int y : {0, 4, 8})
      for (int x : {0, 4, 8})
        if (x + y >= 8) GripDot(p, x, y);
  };

  // Splitter: the holder background and the grips of a vertical (left or
  // right) and a horizontal (top or bottom) splitter.
  t["spb"] = [](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, QColor(54, 53, 53)); };
  t["HSH"] = [](QPainter& p, int, int h) {
    for (int y = 1; y + 3 <= h; y += 4) GripDot(p, 1, y);
  };
  t["HSV"] = [](QPainter& p, int w, int) {
    for (int x = 1; x + 3 <= w; x += 4) GripDot(p, x, 1);
  };

  // The application menu: its background (stretched over the whole menu)
  // and its pane's paper.
  t["SBB"] = [](QPainter& p, int w, int h) {
    p.fillRect(QRect(0, 0, w, h),
               VGradient(QRectF(0, 0, w, h), QColor(250, 250, 250), QColor(234, 234, 234)));
  };
  t["SBB2"] = [](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, color::paper); };
}

}  // namespace art
