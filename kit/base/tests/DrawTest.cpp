// The drawing surface: clip and offset nesting on a QPainter, probed on a
// rendered image, and the same calls as a recording with surface
// coordinates; text placed by the top of its cell.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include "Draw.h"
#include "Font.h"
#include "PixelProbe.h"

namespace {

using namespace Upp;

// Draws the same scene on any surface: a red field, then inside a ClipOff
// at (10, 10, 20, 20) a blue rectangle that overflows the clip, then an
// Offset of (5, 5) inside it with a green pixel at its origin.
void Scene(Draw& w) {
  w.DrawRect(0, 0, 40, 40, Qt::red);
  w.ClipOff(QRect(10, 10, 20, 20));
  w.DrawRect(-5, -5, 100, 10, Qt::blue);
  w.Offset(QPoint(5, 5));
  w.DrawRect(0, 0, 1, 1, Qt::green);
  w.End();
  w.End();
  w.DrawRect(39, 39, 1, 1, Qt::white);  // back in the outer coordinates
}

TEST(Draw, ClipAndOffsetNestOnAPainter) {
  QImage img(40, 40, QImage::Format_ARGB32);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    QPainterDraw w(p, img.rect());
    Scene(w);
  }
  struct Probe {
    int x, y;
    const char* colour;
  };
  const std::vector<Probe> probes = {
      {9, 12, "#ff0000"},   // left of the clip: the blue rectangle is cut off
      {10, 10, "#0000ff"},  // the clip's corner
      {29, 14, "#0000ff"},  // the clip's right column
      {30, 14, "#ff0000"},  // just right of it
      {10, 15, "#ff0000"},  // below the blue band (it ends at y 15 exclusive)
      {15, 15, "#00ff00"},  // the offset origin: 10 + 5
      {39, 39, "#ffffff"},
  };
  for (const Probe& p : probes) EXPECT_EQ(kittest::PixelHex(img, p.x, p.y), p.colour) << p.x << "," << p.y;
}

// A stretched image is drawn as QPainter draws it, and drawn again after the
// image changed shows the change (the scaled copy is kept by the image's
// contents, not its place).
TEST(Draw, StretchedImagesMatchThePainterAndFollowChanges) {
  QImage src(3, 2, QImage::Format_RGBA8888);
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 3; x++) src.setPixelColor(x, y, QColor(x * 100, y * 200, 50, 128 + x * 60));
  auto draw = [](const QImage& image, bool direct) {
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (direct) {
      p.drawImage(QRect(5, 4, 31, 23), image, QRect(0, 0, 3, 2));
    } else {
      QPainterDraw w(p, img.rect());
      w.Offset(QPoint(5, 4));
      w.DrawImage(0, 0, 31, 23, image, QRect(0, 0, 3, 2));
      w.End();
    }
    p.end();
    return img;
  };
  EXPECT_EQ(draw(src, false), draw(src, true));
  src.setPixelColor(1, 1, Qt::green);
  EXPECT_EQ(draw(src, false), draw(src, true));
  EXPECT_EQ(kittest::PixelHex(draw(src, false), 20, 25), "#00ff00");
}

TEST(Draw, RecordingKeepsEveryCallWithSurfaceCoordinates) {
  RecordingDraw w;
  Scene(w);
  using Op = RecordingDraw::Op;
  const std::vector<RecordingDraw::Call>& c = w.Calls();
  ASSERT_EQ(c.size(), 8u);
  std::vector<Op> ops;
  for (const auto& call : c) ops.push_back(call.op);
  EXPECT_EQ(ops, (std::vector<Op>{Op::Rect, Op::ClipOff, Op::Rect, Op::Offset, Op::Rect, Op::End, Op::End,
                                  Op::Rect}));
  EXPECT_EQ(c[2].rect, QRect(-5, -5, 100, 10));
  EXPECT_EQ(c[2].abs, QRect(5, 5, 100, 10));
  EXPECT_EQ(c[4].abs, QRect(15, 15, 1, 1));
  EXPECT_EQ(c[4].color, QColor(Qt::green));
  EXPECT_EQ(c[7].abs, QRect(39, 39, 1, 1));
  EXPECT_EQ(w.Drawn().size(), 4u);
}

TEST(Draw, ClipIsReportedInCurrentCoordinates) {
  RecordingDraw w(QRect(0, 0, 100, 50));
  EXPECT_EQ(w.GetClip(), QRect(0, 0, 100, 50));
  w.ClipOff(QRect(10, 10, 200, 20));
  EXPECT_EQ(w.GetClip(), QRect(0, 0, 90, 20));
  EXPECT_FALSE(w.IsPainting(QRect(0, 25, 5, 5)));
  w.Clip(QRect(5, 0, 10, 10));
  EXPECT_EQ(w.GetClip(), QRect(5, 0, 10, 10));
  w.End();
  w.End();
  w.End();  // one too many: the outermost state stays
  EXPECT_EQ(w.GetClip(), QRect(0, 0, 100, 50));
}

TEST(Draw, TextStandsOnTheTopOfItsCell) {
  QFont f = StdFont(20);
  QImage img(60, 40, QImage::Format_ARGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    QPainterDraw w(p, img.rect());
    w.DrawText(2, 5, "H", f, Qt::black);
  }
  int top = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  QFontMetrics m(f);
  EXPECT_EQ(bottom, 5 + m.ascent() - 1) << "the baseline lies at y + ascent";
  EXPECT_GE(top, 5);
}

}  // namespace
