// The drawing tools through the shown painter, as a person uses them: the
// tool picked with a click on its button in the tool box, then quick drags
// (a press, a few far-apart moves, a release) or clicks on the canvas, and
// the image's pixels checked afterwards.
#include <gtest/gtest.h>

#include <QPainter>
#include <deque>
#include <vector>

#include "PaintTool.h"
#include "PainterFixture.h"
#include "PixelProbe.h"

namespace ORV::testing {
namespace {

const QColor kPaper(255, 255, 255, 255), kPen(0, 0, 0, 255), kErased(0, 0, 0, 0);

// A shown painter over a `w` x `h` white image.
struct ToolRig : PainterRig {
  explicit ToolRig(int w = 300, int h = 200, const QColor& fill = kPaper) {
    QImage img(w, h, QImage::Format_RGBA8888);
    img.fill(fill);
    painter.SetImage(img, {});
    Show();
  }
  void Pick(int tool) {
    Click(painter.toolView.buttons[std::size_t(tool)]);
    ASSERT_EQ(painter.canvas.tool, tool);
  }
  // A quick drag through canvas view points: a press at the first, one
  // move to each of the others, a release at the last.
  void Drag(const std::vector<QPoint>& path) {
    kittest::MouseInput mouse(painter);
    mouse.Move(At(path.front()));
    mouse.Press(At(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) mouse.Move(At(path[i]));
    mouse.Release(At(path.back()));
  }
  void ClickCanvas(QPoint p) { Drag({p}); }
};

// Every pixel on the straight segments through `path` (image points), at
// half-pixel steps, has `colour`; none of them may be skipped by a quick
// drag.
void ExpectLine(const QImage& img, const std::vector<QPoint>& path, const QColor& colour) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const QPointF a = path[i - 1], b = path[i];
    const int steps = 2 * int(std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()))) + 1;
    for (int k = 0; k <= steps; ++k) {
      const QPoint p = (a + (b - a) * (double(k) / steps)).toPoint();
      ASSERT_EQ(img.pixelColor(p), colour) << "at " << p.x() << "," << p.y() << " on segment " << i;
    }
  }
}

// The pixels joined to `seed` through edge neighbours of its colour, black
// on transparent: a plain breadth-first walk, as a reference for the fill.
QImage Joined(const QImage& img, QPoint seed) {
  QImage mask(img.size(), QImage::Format_RGBA8888);
  mask.fill(Qt::transparent);
  const QRgb target = img.pixel(seed);
  std::deque<QPoint> queue{seed};
  mask.setPixelColor(seed, kPen);
  while (!queue.empty()) {
    const QPoint p = queue.front();
    queue.pop_front();
    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      const QPoint n = p + d;
      if (img.valid(n) && img.pixel(n) == target && mask.pixelColor(n) != kPen) {
        mask.setPixelColor(n, kPen);
        queue.push_back(n);
      }
    }
  }
  return mask;
}

TEST(PaintTools, PencilAndBrushDrawAnUnbrokenLineThroughAQuickDrag) {
  const std::vector<QPoint> path{{20, 20}, {90, 30}, {160, 120}, {60, 150}, {62, 40}};
  for (const int tool : {PAINTVIEW::kPencil, PAINTVIEW::kPaintBrush}) {
    SCOPED_TRACE(tool);
    ToolRig r;
    r.Pick(tool);
    r.Drag(path);
    const QImage img = r.painter.GetImage();
    ExpectLine(img, path, kPen);
    // The line is five pixels wide and no wider.
    EXPECT_EQ(img.pixelColor(55, 27), kPen);
    EXPECT_EQ(img.pixelColor(55, 22), kPaper);
    EXPECT_EQ(img.pixelColor(200, 100), kPaper);
    EXPECT_TRUE(r.painter.lastModified);
    if (tool == PAINTVIEW::kPencil) {
      EXPECT_TRUE(kittest::SavePng(kittest::Grab(r.painter), "painter_pencil.png"));
    }
  }
}

TEST(PaintTools, AStrokeFollowsThePointerWhenScrolled) {
  ToolRig r(1000, 800);
  kittest::MouseInput mouse(r.painter);
  mouse.Wheel(r.At({100, 100}), -120);  // three lines of 16 pixels down
  mouse.Wheel(r.At({100, 100}), -120, Qt::ShiftModifier);
  ASSERT_EQ(r.painter.canvas.scroll, QPoint(48, 48));
  r.Pick(PAINTVIEW::kPencil);
  r.Drag({{10, 10}, {150, 90}, {30, 120}});
  ExpectLine(r.painter.GetImage(), {{58, 58}, {198, 138}, {78, 168}}, kPen);
  EXPECT_EQ(r.painter.GetImage().pixelColor(10, 10), kPaper);
}

TEST(PaintTools, TheEraserLeavesTransparentPixelsAlongTheDrag) {
  ToolRig r(300, 200, QColor(40, 120, 200, 255));
  r.Pick(PAINTVIEW::kEraser);
  const std::vector<QPoint> path{{250, 180}, {30, 20}, {200, 30}};
  r.Drag(path);
  const QImage img = r.painter.GetImage();
  ExpectLine(img, path, kErased);
  EXPECT_EQ(img.pixelColor(100, 150), QColor(40, 120, 200, 255));
}

TEST(PaintTools, FloodFillFillsExactlyTheTouchingRegionOfThePressedColour) {
  // A red ring on white: a click inside fills the inside only, a click on
  // the ring recolours the ring only.
  QImage ring(120, 90, QImage::Format_RGBA8888);
  ring.fill(kPaper);
  {
    QPainter p(&ring);
    p.setPen(QPen(Qt::red, 3));
    p.drawEllipse(QRect(20, 15, 70, 50));
  }
  PainterRig r;
  r.painter.SetImage(ring, {});
  r.Show();
  r.Click(r.painter.toolView.buttons[PAINTVIEW::kFloodFill]);
  ASSERT_EQ(r.painter.canvas.tool, PAINTVIEW::kFloodFill);
  kittest::MouseInput mouse(r.painter);
  mouse.Click(r.At({55, 40}));
  // Only the inside changed, and the whole inside: what was white and is
  // joined to the centre without crossing the ring.
  const QImage after = r.painter.GetImage();
  const QImage inside = Joined(ring, {55, 40});
  int filled = 0;
  for (int y = 0; y < ring.height(); ++y)
    for (int x = 0; x < ring.width(); ++x) {
      const bool in = inside.pixelColor(x, y) == kPen;
      filled += in;
      ASSERT_EQ(after.pixelColor(x, y), in ? kPen : ring.pixelColor(x, y)) << x << "," << y;
    }
  EXPECT_GT(filled, 2000);
  EXPECT_EQ(after.pixelColor(5, 5), kPaper);
  EXPECT_EQ(after.pixelColor(55, 40), kPen);
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(r.painter), "painter_fill.png"));
}

TEST(PaintTools, ThePickedColourIsShownAndPaintedByThePencil) {
  ToolRig r;
  QImage img = r.painter.GetImage();
  for (int y = 100; y < 140; ++y)
    for (int x = 200; x < 260; ++x) img.setPixelColor(x, y, QColor(12, 200, 90, 255));
  r.painter.SetImage(img, {});
  r.Pick(PAINTVIEW::kColorPicker);
  r.ClickCanvas({220, 120});
  EXPECT_EQ(r.painter.status.Label().text, QStringLiteral("(300, 200) [220, 120] #0cc85aff"));
  EXPECT_EQ(r.painter.GetImage(), img);  // picking changes nothing
  r.Pick(PAINTVIEW::kPencil);
  const std::vector<QPoint> path{{20, 20}, {150, 60}};
  r.Drag(path);
  ExpectLine(r.painter.GetImage(), path, QColor(12, 200, 90, 255));
  EXPECT_EQ(r.painter.status.Label().text, QStringLiteral("(300, 200) [150, 60] #0cc85aff"));
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(r.painter), "painter_picked.png"));
  // Flood Fill paints the picked colour too.
  r.Pick(PAINTVIEW::kFloodFill);
  r.ClickCanvas({5, 190});
  EXPECT_EQ(r.painter.GetImage().pixelColor(299, 0), QColor(12, 200, 90, 255));
  EXPECT_EQ(r.painter.GetImage().pixelColor(230, 120), QColor(12, 200, 90, 255));
}

// A second "Rectangle Select" press keeps the end of the last selection
// until the pointer moves: the outline runs from the press to that end,
// then follows the pointer.
TEST(PaintTools, ASelectionPressKeepsTheLastEndUntilThePointerMoves) {
  ToolRig r;
  r.Pick(PAINTVIEW::kRectangleSelect);
  r.Drag({{20, 20}, {60, 50}});
  kittest::MouseInput mouse(r.painter);
  mouse.Move(r.At({100, 80}));
  mouse.Press(r.At({100, 80}));
  // The probes' colours on the canvas as it is shown now.
  const auto seen = [&](std::initializer_list<QPoint> points) {
    const QImage shot = kittest::Grab(r.painter.canvas);
    std::vector<std::string> colours;
    for (const QPoint p : points) colours.push_back(kittest::PixelHex(shot, p.x(), p.y()));
    return colours;
  };
  using Colours = std::vector<std::string>;
  // The four sides of the outline from (60, 50) to (100, 80), none of them
  // on the first selection's outline.
  EXPECT_EQ(seen({{80, 50}, {60, 65}, {100, 65}, {80, 80}}),
            Colours({"#000000", "#000000", "#000000", "#000000"}));
  EXPECT_TRUE(kittest::SavePng(kittest::Grab(r.painter), "painter_selection_press.png"));
  mouse.Move(r.At({120, 90}));
  EXPECT_EQ(seen({{110, 80}, {120, 85}, {80, 50}, {60, 65}}),
            Colours({"#000000", "#000000", "#ffffff", "#ffffff"}));
  mouse.Release(r.At({120, 90}));
  EXPECT_EQ(r.painter.GetImage().pixelColor(80, 50), kPaper) << "a selection paints nothing";
}

}  // namespace
}  // namespace ORV::testing
