// The canvas's geometry without a widget: the handles' hit tests and
// squares, the canvas a drag asks for, the stroke's pixels and the cursor
// per tool and zone.
#include <gtest/gtest.h>

#include <string>

#include "CanvasGeometry.h"
#include "PaintTool.h"

namespace ORV::PAINTVIEW {
namespace {

using H = CanvasHandle;

TEST(CanvasGeometry, HandlesAreHitInsideTheirExclusiveBounds) {
  // A 64 x 64 canvas: corner x, y in 65..68; right edge x 65..68, y 31..34;
  // bottom edge x 31..34, y 65..68. Scrolled by (10, 20) all move with it.
  const struct {
    QPoint p;
    QPoint scroll;
    H hit;
  } cases[] = {
      {{65, 65}, {}, H::Corner},       {{68, 68}, {}, H::Corner},      {{64, 66}, {}, H::None},
      {{69, 66}, {}, H::None},         {{66, 64}, {}, H::None},        {{66, 69}, {}, H::None},
      {{65, 31}, {}, H::Right},        {{68, 34}, {}, H::Right},       {{66, 30}, {}, H::None},
      {{66, 35}, {}, H::None},         {{31, 65}, {}, H::Bottom},      {{34, 68}, {}, H::Bottom},
      {{30, 66}, {}, H::None},         {{35, 66}, {}, H::None},        {{10, 10}, {}, H::None},
      {{55, 45}, {10, 20}, H::Corner}, {{55, 11}, {10, 20}, H::Right}, {{21, 45}, {10, 20}, H::Bottom},
      {{65, 65}, {10, 20}, H::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y() << " scroll " << c.scroll.x() << ","
                                    << c.scroll.y());
    EXPECT_EQ(HandleAt(c.p, QSize(64, 64), c.scroll), c.hit);
  }
}

TEST(CanvasGeometry, HandleSquaresSitAtTheEdgesHalfwayAndTheCorner) {
  EXPECT_EQ(HandleRect(H::Right, QSize(64, 64), {}), QRect(64, 30, 5, 5));
  EXPECT_EQ(HandleRect(H::Corner, QSize(64, 64), {}), QRect(64, 64, 5, 5));
  EXPECT_EQ(HandleRect(H::Bottom, QSize(64, 64), {}), QRect(30, 64, 5, 5));
  // Halves truncate: 33 / 2 = 16.
  EXPECT_EQ(HandleRect(H::Right, QSize(33, 33), QPoint(3, 4)), QRect(30, 10, 5, 5));
  EXPECT_EQ(HandleRect(H::None, QSize(33, 33), {}), QRect());
}

TEST(CanvasGeometry, ADragMovesOnlyItsSidesAndNeverBelowZero) {
  const QSize c(64, 64);
  EXPECT_EQ(DraggedCanvas(H::Corner, {100, 80}, {}, c), QSize(100, 80));
  EXPECT_EQ(DraggedCanvas(H::Right, {100, 80}, {}, c), QSize(100, 64));
  EXPECT_EQ(DraggedCanvas(H::Bottom, {100, 80}, {}, c), QSize(64, 80));
  EXPECT_EQ(DraggedCanvas(H::Right, {-7, 80}, {}, c), QSize(0, 64));
  EXPECT_EQ(DraggedCanvas(H::Corner, {40, 30}, {10, 20}, c), QSize(50, 50));
}

// A 9 x 9 image of one colour; the stroke's square shows as the pixels
// that differ from it.
QImage Plain() {
  QImage img(9, 9, QImage::Format_RGBA8888);
  img.fill(QColor(10, 20, 30, 200));
  return img;
}

QRect ChangedArea(const QImage& img) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) != QColor(10, 20, 30, 200)) r |= QRect(x, y, 1, 1);
  return r;
}

TEST(PaintTools, PencilAndBrushPaintBlackTheEraserClearsOthersLeaveAlone) {
  const struct {
    int tool;
    QPoint at;
    QRect changed;
    QColor colour;
  } cases[] = {
      {kPencil, {4, 4}, {2, 2, 5, 5}, QColor(0, 0, 0, 255)},
      {kPaintBrush, {4, 4}, {2, 2, 5, 5}, QColor(0, 0, 0, 255)},
      {kEraser, {4, 4}, {2, 2, 5, 5}, QColor(0, 0, 0, 0)},
      {kPencil, {0, 8}, {0, 6, 3, 3}, QColor(0, 0, 0, 255)},  // cut to the image
      {kEraser, {10, 4}, {8, 2, 1, 5}, QColor(0, 0, 0, 0)},
      {kPencil, {11, 4}, {}, {}},  // the square misses the image
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " at " << c.at.x() << "," << c.at.y());
    QImage img = Plain();
    EXPECT_EQ(ApplyStroke(img, c.tool, c.at, c.at, kDefaultInk), !c.changed.isEmpty());
    EXPECT_EQ(ChangedArea(img), c.changed);
    if (!c.changed.isEmpty()) {
      EXPECT_EQ(img.pixelColor(c.changed.topLeft()), c.colour);
    }
  }
  for (int tool = 0; tool < kToolCount; ++tool) {
    if (tool == kPencil || tool == kPaintBrush || tool == kEraser) continue;
    QImage img = Plain();
    EXPECT_FALSE(ApplyStroke(img, tool, {4, 4}, {6, 2}, kDefaultInk)) << tool;
    EXPECT_EQ(img, Plain()) << tool;
  }
}

// The pixels of `img` that are `colour`, as rows of '#' and '.'.
std::string Mask(const QImage& img, QColor colour) {
  std::string rows;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) rows += img.pixelColor(x, y) == colour ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

TEST(PaintTools, AStrokeStepJoinsItsEndsWithSquaresInTheInk) {
  // Across, down and steep, and one leaving the image: every point of the
  // line gets its square, so no gap opens between the two pointer steps.
  const struct {
    QPoint from, to;
    const char* painted;
  } cases[] = {
      {{3, 3},
       {13, 3},
       "................\n"
       ".###############\n"
       ".###############\n"
       ".###############\n"
       ".###############\n"
       ".###############\n"
       "................\n"
       "................\n"},
      {{13, 5},
       {3, 1},
       ".########.......\n"
       ".###########....\n"
       ".#############..\n"
       ".###############\n"
       "...#############\n"
       ".....###########\n"
       "........########\n"
       "..........######\n"},
      {{2, 2},
       {-30, 2},
       "#####...........\n"
       "#####...........\n"
       "#####...........\n"
       "#####...........\n"
       "#####...........\n"
       "................\n"
       "................\n"
       "................\n"},
  };
  const QColor ink(200, 40, 10, 255);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " to " << c.to.x() << ","
                                    << c.to.y());
    QImage img(16, 8, QImage::Format_RGBA8888);
    img.fill(Qt::white);
    EXPECT_TRUE(ApplyStroke(img, kPencil, c.from, c.to, ink.rgba()));
    EXPECT_EQ(Mask(img, ink), c.painted);
    EXPECT_TRUE(ApplyStroke(img, kEraser, c.from, c.to, ink.rgba()));
    EXPECT_EQ(Mask(img, QColor(0, 0, 0, 0)), c.painted);
  }
}

TEST(PaintTools, FloodFillTakesExactlyTheJoinedPixelsOfThePressedColour) {
  // Two white regions split by a red wall that is open only at a corner
  // (diagonal neighbours do not join); a pixel of another alpha is its own
  // colour; the wall winds so that a run is reached from below too.
  const char* picture =
      "..#.....\n"
      "..#.##..\n"
      "..#.#...\n"
      "###.#.a.\n"
      "....#...\n"
      "#####...\n"
      "........\n";
  QImage img(8, 7, QImage::Format_RGBA8888);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x) {
      const char k = picture[y * 9 + x];
      img.setPixelColor(x, y,
                        k == '#'   ? QColor(Qt::red)
                        : k == 'a' ? QColor(255, 255, 255, 254)
                                   : QColor(Qt::white));
    }
  const QColor ink(0, 90, 200, 255);
  QImage filled = img;
  ASSERT_TRUE(FloodFill(filled, {6, 6}, ink.rgba()));
  EXPECT_EQ(Mask(filled, ink),
            "...#####\n"
            "...#..##\n"
            "...#.###\n"
            "...#.#.#\n"
            "####.###\n"
            ".....###\n"
            "########\n");
  // The same ink again, a point outside and an empty image change nothing.
  EXPECT_FALSE(FloodFill(filled, {6, 6}, ink.rgba()));
  EXPECT_FALSE(FloodFill(filled, {8, 0}, ink.rgba()));
  EXPECT_FALSE(FloodFill(filled, {0, -1}, ink.rgba()));
  QImage none;
  EXPECT_FALSE(FloodFill(none, {0, 0}, ink.rgba()));
  // The wall itself, and the corner region that the wall closes off.
  filled = img;
  ASSERT_TRUE(FloodFill(filled, {2, 0}, ink.rgba()));
  EXPECT_EQ(Mask(filled, ink),
            "..#.....\n"
            "..#.....\n"
            "..#.....\n"
            "###.....\n"
            "........\n"
            "........\n"
            "........\n");
  filled = img;
  ASSERT_TRUE(FloodFill(filled, {0, 0}, ink.rgba()));
  EXPECT_EQ(Mask(filled, ink),
            "##......\n"
            "##......\n"
            "##......\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST(PaintTools, CursorFollowsTheToolThenTheHandleUnderThePointer) {
  using C = CanvasCursor;
  const struct {
    int tool;
    H zone;
    C cursor;
  } cases[] = {
      {kColorPicker, H::Corner, C::ColorPicker},
      {kColorPicker, H::None, C::ColorPicker},
      {kPan, H::Right, C::Hand},
      {kMoveSelection, H::Corner, C::SizeDiagonal},
      {kPencil, H::Right, C::SizeHorizontal},
      {kLine, H::Bottom, C::SizeVertical},
      {kRectangleSelect, H::None, C::Arrow},
      {kEraser, H::None, C::Arrow},
  };
  for (const auto& c : cases) EXPECT_EQ(CursorFor(c.tool, c.zone), c.cursor) << c.tool;
}

}  // namespace
}  // namespace ORV::PAINTVIEW
