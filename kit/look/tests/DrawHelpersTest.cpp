// The drawing helpers rendered through a QPainter into an image and probed
// pixel by pixel: nine-slice drawing, the dotted focus rectangle, outlines,
// and text width per code point.
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "Font.h"
#include "Look.h"

namespace {

const QRgb kBack = qRgb(1, 2, 3);

// Runs `paint` on a fresh canvas filled with kBack.
template <class F>
QImage Render(int w, int h, F paint) {
  QImage canvas(w, h, QImage::Format_RGBA8888);
  canvas.fill(QColor::fromRgb(kBack));
  QPainter p(&canvas);
  Upp::QPainterDraw draw(p, canvas.rect());
  paint(draw);
  p.end();
  return canvas;
}

// A nine-slice source whose pixels say where they came from: inside the
// margins each pixel has its own colour; across the middle a colour is the
// same for every pixel, so stretching it gives one known colour.
constexpr int kMiddle = 15;
int Token(int s, int size, int n) { return (s < n || s >= size - n) ? s : kMiddle; }
QRgb Coded(int tx, int ty) { return qRgb(40 + 10 * tx, 40 + 10 * ty, 222); }

QImage SliceSource(int w, int h, int n) {
  QImage img(w, h, QImage::Format_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, Coded(Token(x, w, n), Token(y, h, n)));
  return img;
}

// Where an offset d into a rectangle of length c takes its pixel from in an
// image of length i: the far corner is drawn last and wins an overlap, then
// the near corner, else the stretched middle.
int SourceToken(int d, int c, int i, int n) {
  if (d >= c - n) return i - n + (d - (c - n));
  if (d < n) return d;
  return kMiddle;
}

struct SliceCase {
  const char* what;
  int cx, cy;
};

TEST(DrawHelpersTest, NineSliceKeepsCornersStretchesEdgesAndMiddle) {
  const int iw = 10, ih = 9, n = 3, x0 = 5, y0 = 6;
  const QImage src = SliceSource(iw, ih, n);
  const SliceCase cases[] = {
      {"a normal rectangle", 20, 15},
      {"exactly two margins: corners only", 6, 6},
      {"narrower and lower than two margins: corners overlap", 4, 5},
      {"narrower only", 5, 12},
      {"the image's own size", iw, ih},
  };
  for (const SliceCase& c : cases) {
    SCOPED_TRACE(c.what);
    QImage out =
        Render(40, 40, [&](Upp::Draw& w) { GUI_EX::DrawImageMargins(w, x0, y0, c.cx, c.cy, src, n); });
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        int dx = x - x0, dy = y - y0;
        bool inside = dx >= 0 && dx < c.cx && dy >= 0 && dy < c.cy;
        QRgb want = inside ? Coded(SourceToken(dx, c.cx, iw, n), SourceToken(dy, c.cy, ih, n)) : kBack;
        ASSERT_EQ(out.pixel(x, y), want) << "at " << x << "," << y;
      }
  }
}

TEST(DrawHelpersTest, NineSliceWithMarginZeroStretchesTheWholeImage) {
  QImage src(2, 2, QImage::Format_RGBA8888);
  const QRgb quad[4] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)};
  for (int i = 0; i < 4; ++i) src.setPixel(i % 2, i / 2, quad[i]);
  QImage out = Render(20, 20, [&](Upp::Draw& w) { GUI_EX::DrawImageMargins(w, 2, 3, 10, 6, src, 0); });
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      int dx = x - 2, dy = y - 3;
      bool inside = dx >= 0 && dx < 10 && dy >= 0 && dy < 6;
      ASSERT_EQ(out.pixel(x, y), inside ? quad[(dy / 3) * 2 + dx / 5] : kBack) << x << "," << y;
    }
}

// A border image whose middle is clear draws only its eight edge parts (a
// stretched clear middle over a whole view was the largest blend of a
// repaint); one visible pixel in the middle brings the middle back.
TEST(DrawHelpersTest, NineSliceSkipsAClearMiddleOnly) {
  struct Case {
    const char* what;
    int middleAlpha;
    size_t draws;
  };
  const Case cases[] = {{"clear middle", 0, 8}, {"faint middle", 1, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage src(7, 7, QImage::Format_RGBA8888);
    src.fill(QColor(112, 111, 111));
    for (int y = 1; y < 6; ++y)
      for (int x = 1; x < 6; ++x) src.setPixel(x, y, qRgba(0, 0, 0, 0));
    src.setPixel(3, 3, qRgba(9, 9, 9, c.middleAlpha));
    Upp::RecordingDraw rec;
    GUI_EX::DrawImageMargins(rec, 0, 0, 800, 600, src, 1);
    EXPECT_EQ(rec.Drawn().size(), c.draws);
  }
}

// Fills and unscaled images taller than a band are drawn in bands; the
// pixels are those of one draw, band edges included.
TEST(DrawHelpersTest, TallFillsAndImagesMatchASingleDraw) {
  QImage tall(5, 300, QImage::Format_RGBA8888);
  for (int y = 0; y < tall.height(); ++y)
    for (int x = 0; x < tall.width(); ++x) tall.setPixel(x, y, qRgba(x * 40, y % 256, 90, 100 + y % 100));
  const QImage ours = Render(20, 320, [&](Upp::Draw& w) {
    w.DrawRect(1, 2, 4, 301, QColor(10, 200, 30));
    w.DrawImage(8, 3, 5, 297, tall, QRect(0, 2, 5, 297));
  });
  QImage want(20, 320, QImage::Format_RGBA8888);
  want.fill(QColor::fromRgb(kBack));
  QPainter p(&want);
  p.fillRect(QRect(1, 2, 4, 301), QColor(10, 200, 30));
  p.drawImage(QPoint(8, 3), tall, QRect(0, 2, 5, 297));
  p.end();
  EXPECT_EQ(ours, want);
}

// The focus rectangle's pixels, 'a' the light and 'b' the dark colour: rows
// y and y + cy, columns x and x + cx, pairs from even offsets, the columns
// drawn after the rows.
struct DottedCase {
  const char* what;
  int x, y, cx, cy;
  std::vector<const char*> rows;
};

TEST(DrawHelpersTest, DottedRectSetsExactPixels) {
  const DottedCase cases[] = {
      {"odd sizes", 1, 1, 3, 3, {"......", ".abaa.", ".b..b.", ".a..a.", ".bbab.", "......"}},
      {"even sizes", 0, 0, 4, 2, {"ababa.", "b...b.", "abab..", "......"}},
      {"no height: the row twice, one column", 1, 1, 3, 0, {"......", ".abab.", "......"}},
      {"no width: one column, no rows", 1, 0, 0, 3, {".a..", ".b..", ".a..", ".b..", "...."}},
  };
  const QRgb a = GUI_EX::Look::FocusDotLight, b = GUI_EX::Look::FocusDotDark;
  for (const DottedCase& c : cases) {
    SCOPED_TRACE(c.what);
    int w = int(strlen(c.rows[0])), h = int(c.rows.size());
    QImage out = Render(w, h, [&](Upp::Draw& d) { GUI_EX::DrawDottedRect(d, c.x, c.y, c.cx, c.cy); });
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        char want = c.rows[y][x];
        ASSERT_EQ(out.pixel(x, y), want == 'a' ? a : want == 'b' ? b : kBack) << "at " << x << "," << y;
      }
  }
}

TEST(DrawHelpersTest, RectFrameIsFourBandsOfTheWidth) {
  const QRgb ink = qRgb(250, 10, 10);
  QImage out =
      Render(12, 12, [&](Upp::Draw& w) { GUI_EX::DrawRectFrame(w, 1, 2, 8, 6, QColor::fromRgb(ink), 2); });
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      int dx = x - 1, dy = y - 2;
      bool inside = dx >= 0 && dx < 8 && dy >= 0 && dy < 6;
      bool band = inside && (dx < 2 || dx >= 6 || dy < 2 || dy >= 4);
      ASSERT_EQ(out.pixel(x, y), band ? ink : kBack) << x << "," << y;
    }
}

// Widths are sums of one advance per code point: a character that takes two
// bytes in UTF-8 (or two UTF-16 units) still counts once, ASCII as before.
TEST(DrawHelpersTest, TextWidthSumsOneAdvancePerCodePoint) {
  const QFont font = Upp::StdFont();
  const QFontMetrics fm(font);
  auto adv = [&](const QString& s) { return fm.horizontalAdvance(s); };
  const QString clef = QString::fromUcs4(U"\U0001D11E");
  EXPECT_EQ(GUI_EX::GetTextWidth(font, QString()), 0);
  EXPECT_EQ(GUI_EX::GetTextWidth(font, "Save"), adv("S") + adv("a") + adv("v") + adv("e"));
  EXPECT_EQ(GUI_EX::GetTextWidth(font, "AV"), adv("A") + adv("V"));  // no kerning
  EXPECT_EQ(GUI_EX::GetTextWidth(font, QString::fromUtf8("\xC3\xA9")), adv(QString::fromUtf8("\xC3\xA9")));
  EXPECT_NE(GUI_EX::GetTextWidth(font, QString::fromUtf8("\xC3\xA9")),
            adv(QString::fromLatin1("\xC3")) + adv(QString::fromLatin1("\xA9")));
  EXPECT_EQ(GUI_EX::GetTextWidth(font, "a" + clef + "b"), adv("a") + adv(clef) + adv("b"));
  EXPECT_GT(GUI_EX::GetTextWidth(font, "Save"), 0);
}

}  // namespace
