// The canvas with real mouse events: the solid parts of its paint as exact
// pixels, strokes at scroll offsets, the line preview, the selection drag
// and a handle drag after it, the handles switched off, the cursor per tool
// and zone.
#include <gtest/gtest.h>

#include "PaintCanvas.h"
#include "PaintTool.h"
#include "PainterFixture.h"
#include "PixelProbe.h"

namespace ORV::testing {
namespace {

using kittest::PixelHex;
using PAINTVIEW::PaintCanvas;

// The expected probe colours, in the same hex text form that PixelHex returns, so the two can be
// compared as strings.
const std::string kBack = "#e6e6e6", kDark = "#646464", kLight = "#c8c8c8", kBlack = "#000000",
                  kGrid = "#7f7f7f", kRed = "#ff0000";

// A shown 120 x 100 canvas over a transparent 40 x 24 image with one red
// pixel at (10, 6).
struct CanvasRig {
  PaintCanvas canvas;
  // Counts the WhenImageChanged calls made after the rig's own first SetImage, because the handler
  // is only attached after it.
  int changes = 0;
  CanvasRig() {
    QImage img(40, 24, QImage::Format_RGBA8888);
    img.fill(Qt::transparent);
    img.setPixelColor(10, 6, Qt::red);
    canvas.SetImage(img);
    canvas.SetRect(0, 0, 120, 100);
    canvas.WhenImageChanged = [this] { ++changes; };
    canvas.show();
    canvas.SyncLayout();
  }
  QImage Grab() { return kittest::Grab(canvas); }
  // The move before the press puts the pointer over the press point first, as a real user would;
  // the one move after it then goes straight to the end point.
  void Drag(QPoint from, QPoint to) {
    kittest::MouseInput mouse(canvas);
    mouse.Move(from);
    mouse.Press(from);
    mouse.Move(to);
    mouse.Release(to);
  }
};

// The probes fit 16-pixel checks: (0, 0) dark, (16, 0) light, (16, 16) dark, and (39, 23) in check
// (2, 1), which is light. The frame lies just outside the 40 x 24 image, at x = 40 and y = 24,
// with handle squares beyond it at the right, bottom and corner. With a scroll of (5, 3), the red
// pixel at (10, 6) shows at (5, 3) and the right frame line moves to x = 35. Grid lines are drawn
// only over the image, and a step of 3 draws none. With a step of 4 and the scroll, image column 8
// shows at x = 3 and image row 4 shows at y = 1.
TEST(PaintCanvas, PaintsBackgroundChecksImageFrameHandlesAndGridExactly) {
  const struct {
    const char* what;
    QPoint scroll;
    bool grid;
    int step;
    std::vector<std::pair<QPoint, std::string>> probes;
  } cases[] = {
      {"unscrolled",
       {},
       false,
       8,
       {{{60, 50}, kBack},
        {{0, 0}, kDark},
        {{16, 0}, kLight},
        {{16, 16}, kDark},
        {{10, 6}, kRed},
        {{39, 23}, kLight},
        {{40, 5}, kBlack},
        {{20, 24}, kBlack},
        {{44, 14}, kBlack},
        {{40, 9}, kBlack},
        {{45, 12}, kBack},
        {{44, 28}, kBlack},
        {{18, 28}, kBlack},
        {{22, 24}, kBlack},
        {{23, 26}, kBack},
        {{41, 20}, kBack}}},
      {"scrolled by (5, 3)",
       {5, 3},
       false,
       8,
       {{{0, 0}, kDark},
        {{5, 3}, kRed},
        {{34, 5}, kDark},
        {{35, 5}, kBlack},
        {{36, 5}, kBack},
        {{20, 21}, kBlack},
        {{35, 7}, kBlack},
        {{35, 22}, kBlack},
        {{13, 21}, kBlack}}},
      {"grid of 8",
       {},
       true,
       8,
       {{{8, 5}, kGrid},
        {{9, 5}, kDark},
        {{32, 20}, kGrid},
        {{5, 16}, kGrid},
        {{39, 8}, kGrid},
        {{8, 30}, kBack},
        {{0, 0}, kGrid}}},
      {"grid of 3 draws nothing", {}, true, 3, {{{3, 5}, kDark}, {{6, 1}, kDark}}},
      {"grid of 4, scrolled",
       {5, 3},
       true,
       4,
       {{{3, 10}, kGrid}, {{4, 10}, kDark}, {{10, 1}, kGrid}, {{10, 2}, kDark}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case, so that no scroll or grid setting carries over from one case to
    // the next.
    CanvasRig r;
    r.canvas.scroll = c.scroll;
    r.canvas.showGrid = c.grid;
    r.canvas.gridX = r.canvas.gridY = c.step;
    const QImage shot = r.Grab();
    for (const auto& [p, colour] : c.probes)
      EXPECT_EQ(PixelHex(shot, p.x(), p.y()), colour) << p.x() << "," << p.y();
  }
}

// A view point plus the scroll gives the image point. For example, the eraser pressed at (3, 2)
// with a scroll of (7, 9) starts at image point (10, 11).
TEST(PaintCanvas, StrokesPaintWhereThePointerIsAtEveryScrollOffset) {
  const struct {
    int tool;
    QPoint scroll;
    QPoint press, move;
    QColor painted;
  } cases[] = {
      {PAINTVIEW::kPencil, {}, {10, 10}, {20, 10}, QColor(0, 0, 0, 255)},
      {PAINTVIEW::kPaintBrush, {5, 3}, {10, 10}, {20, 10}, QColor(0, 0, 0, 255)},
      {PAINTVIEW::kEraser, {7, 9}, {3, 2}, {20, 10}, QColor(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    CanvasRig r;
    QImage base(40, 24, QImage::Format_RGBA8888);
    // A translucent grey that differs from both opaque black and full transparency, so every pixel
    // the stroke changes shows up.
    base.fill(QColor(9, 9, 9, 99));
    r.canvas.SetImage(base);
    r.canvas.scroll = c.scroll;
    r.canvas.tool = c.tool;
    r.Drag(c.press, c.move);
    // The press's square, then the line of squares to the move (the line's
    // own pixels are the model's tests').
    QImage expected = base;
    PAINTVIEW::ApplyStroke(expected, c.tool, c.press + c.scroll, c.move + c.scroll, c.painted.rgba());
    EXPECT_EQ(r.canvas.image, expected);
    // Six pixels right of the press lies between the press and the move, 10 pixels apart, so a gap
    // in the line would fail here.
    EXPECT_EQ(r.canvas.image.pixelColor(c.press + c.scroll + QPoint(6, 0)), c.painted);
    // Both the press and the move report a change.
    EXPECT_EQ(r.changes, 2);
    EXPECT_FALSE(r.canvas.stroke);
  }
}

TEST(PaintCanvas, OtherToolsAndAPressOutsideTheImageChangeNothing) {
  // Flood fill is skipped with the three painting tools because a press on the transparent image
  // is a real edit for it.
  for (int tool = 0; tool < PAINTVIEW::kToolCount; ++tool) {
    if (tool == PAINTVIEW::kPencil || tool == PAINTVIEW::kPaintBrush || tool == PAINTVIEW::kEraser ||
        tool == PAINTVIEW::kFloodFill)
      continue;
    CanvasRig r;
    const QImage before = r.canvas.image;
    r.canvas.tool = tool;
    r.Drag({10, 10}, {30, 20});
    EXPECT_EQ(r.canvas.image, before) << tool;
    EXPECT_EQ(r.changes, 0) << tool;
  }
  CanvasRig r;
  const QImage before = r.canvas.image;
  r.canvas.tool = PAINTVIEW::kPencil;
  // Both ends lie outside the 40 x 24 image, so even the pencil writes nothing.
  r.Drag({60, 60}, {70, 60});
  EXPECT_EQ(r.canvas.image, before);
}

// While the button is held, the vertical line from (30, 5) to (30, 20) shows in the grab; after
// the release, its middle is no longer black and the image is unchanged.
TEST(PaintCanvas, TheLinePreviewIsDrawnWhileHeldAndNeverWritten) {
  CanvasRig r;
  const QImage before = r.canvas.image;
  r.canvas.tool = PAINTVIEW::kLine;
  kittest::MouseInput mouse(r.canvas);
  mouse.Move({30, 5});
  mouse.Press({30, 5});
  mouse.Move({30, 20});
  QImage shot = r.Grab();
  EXPECT_EQ(PixelHex(shot, 30, 5), kBlack);
  EXPECT_EQ(PixelHex(shot, 30, 12), kBlack);
  EXPECT_EQ(PixelHex(shot, 30, 20), kBlack);
  mouse.Release({30, 20});
  shot = r.Grab();
  EXPECT_NE(PixelHex(shot, 30, 12), kBlack);
  EXPECT_EQ(r.canvas.image, before);
  EXPECT_FALSE(r.canvas.line.active);
}

TEST(PaintCanvas, ASelectionStaysAndAHandleDragAfterItStillResizes) {
  CanvasRig r;
  r.canvas.tool = PAINTVIEW::kRectangleSelect;
  kittest::MouseInput mouse(r.canvas);
  // A press and release with no move, to show that a press alone stores the start but not the end.
  mouse.Move({80, 60});
  mouse.Press({80, 60});
  EXPECT_EQ(r.canvas.selection.end, QPoint(0, 0));  // the end waits for a move
  mouse.Release({80, 60});
  r.Drag({100, 90}, {70, 50});  // backwards: the same outline as forwards
  EXPECT_EQ(r.canvas.selection.start, QPoint(100, 90));
  EXPECT_EQ(r.canvas.selection.end, QPoint(70, 50));
  QImage shot = r.Grab();
  // The four corners and three side midpoints of the outline are black; (85, 70) lies inside it
  // and keeps the background. The outline lies entirely off the image.
  for (QPoint p : {QPoint(70, 50), QPoint(100, 90), QPoint(85, 50), QPoint(70, 70), QPoint(100, 70)})
    EXPECT_EQ(PixelHex(shot, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
  EXPECT_EQ(PixelHex(shot, 85, 70), kBack);

  r.canvas.tool = PAINTVIEW::kMoveSelection;
  // (41, 25) is on the corner handle just past the image's bottom-right corner, so this drag
  // resizes to 60 x 50 even with a selection present. Old pixels keep their places, the new area
  // is transparent, and only the release counts as a change.
  r.Drag({41, 25}, {60, 50});
  EXPECT_EQ(r.canvas.image.size(), QSize(60, 50));
  EXPECT_EQ(r.canvas.canvasSize, QSize(60, 50));
  EXPECT_EQ(r.canvas.image.pixelColor(10, 6), QColor(Qt::red));
  EXPECT_EQ(r.canvas.image.pixelColor(50, 40), QColor(0, 0, 0, 0));
  EXPECT_EQ(r.canvas.drag, PAINTVIEW::CanvasHandle::None);
  EXPECT_EQ(r.changes, 1);
  EXPECT_TRUE(r.canvas.selection.shown);
}

// The corner follows both axes, the right edge only the width, and the bottom edge only the
// height. The right edge dragged to x = -8 shows a width of 0 while held, but the release keeps at
// least 1 pixel.
TEST(PaintCanvas, HandleDragsFollowTheirSidesAndKeepAPixel) {
  const struct {
    QPoint press, release;
    QSize during, after;
  } cases[] = {
      {{41, 25}, {100, 80}, {100, 80}, {100, 80}},  // corner
      {{41, 11}, {70, 80}, {70, 24}, {70, 24}},     // right edge
      {{20, 25}, {70, 50}, {40, 50}, {40, 50}},     // bottom edge
      {{41, 11}, {-8, 30}, {0, 24}, {1, 24}},       // right edge past the left
  };
  for (const auto& c : cases) {
    CanvasRig r;
    kittest::MouseInput mouse(r.canvas);
    mouse.Move(c.press);
    mouse.Press(c.press);
    mouse.Move(c.release);
    EXPECT_EQ(r.canvas.canvasSize, c.during);
    EXPECT_EQ(r.canvas.image.size(), QSize(40, 24));  // the image follows only at the release
    mouse.Release(c.release);
    EXPECT_EQ(r.canvas.image.size(), c.after);
    EXPECT_EQ(r.canvas.canvasSize, c.after);
  }
}

TEST(PaintCanvas, WithoutHandlesNoStrokeNoDragNoSquaresButTheCursors) {
  CanvasRig r;
  // With the handles off, the pencil drag writes nothing and the corner drag does not resize. The
  // corner square is not drawn at (42, 26), yet the resize cursor still shows over that zone.
  r.canvas.resizeHandles = false;
  r.canvas.tool = PAINTVIEW::kPencil;
  const QImage before = r.canvas.image;
  r.Drag({10, 10}, {20, 10});
  r.Drag({41, 25}, {90, 90});
  EXPECT_EQ(r.canvas.image, before);
  EXPECT_EQ(r.canvas.canvasSize, QSize(40, 24));
  const QImage shot = r.Grab();
  EXPECT_EQ(PixelHex(shot, 42, 26), kBack);
  kittest::MouseInput mouse(r.canvas);
  mouse.Move({42, 26});
  EXPECT_EQ(r.canvas.cursor().shape(), Qt::SizeFDiagCursor);
}

TEST(PaintCanvas, CursorPerToolAndZone) {
  const struct {
    int tool;
    QPoint p;
    Qt::CursorShape shape;
  } cases[] = {
      {PAINTVIEW::kMoveSelection, {42, 26}, Qt::SizeFDiagCursor},
      {PAINTVIEW::kPencil, {42, 12}, Qt::SizeHorCursor},
      {PAINTVIEW::kLine, {20, 26}, Qt::SizeVerCursor},
      {PAINTVIEW::kEraser, {20, 12}, Qt::ArrowCursor},
      {PAINTVIEW::kMoveSelection, {45, 26}, Qt::ArrowCursor},  // bounds are exclusive
      {PAINTVIEW::kPan, {42, 26}, Qt::BitmapCursor},
      {PAINTVIEW::kColorPicker, {20, 12}, Qt::BitmapCursor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    CanvasRig r;
    r.canvas.tool = c.tool;
    kittest::MouseInput mouse(r.canvas);
    // A move elsewhere first, so that the move to the probe point is a real change of position.
    mouse.Move({1, 1});
    mouse.Move(c.p);
    EXPECT_EQ(r.canvas.cursor().shape(), c.shape);
  }
  CanvasRig r;
  r.canvas.tool = PAINTVIEW::kColorPicker;
  kittest::MouseInput mouse(r.canvas);
  mouse.Move({20, 12});
  EXPECT_EQ(r.canvas.cursor().hotSpot(), QPoint(0, 15));  // the pipette's tip
}

}  // namespace
}  // namespace ORV::testing
