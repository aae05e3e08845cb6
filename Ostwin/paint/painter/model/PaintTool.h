#pragma once
// The painter's seventeen tools: their order (the tool box's indexes), tips,
// pictures and places in the tool box, what a stroke of each does to the
// image, and which cursor each shows over the canvas. No widgets.
#include <QImage>
#include <QPoint>
#include <array>

#include "CanvasGeometry.h"

namespace ORV::PAINTVIEW {

enum PaintTool : int {
  kMoveSelection = 0,
  kPan,
  kColorPicker,
  kEraser,
  kRectangleSelect,
  kEllipseSelect,
  kLassoSelect,
  kMagicWand,
  kPencil,
  kPaintBrush,
  kText,
  kFloodFill,
  kLine,
  kCurvedLine,
  kRectangle,
  kRoundrect,
  kFreeformShape,
  kToolCount
};

struct ToolSpec {
  const char* tip;
  const char* image;  // in PaintImg
  QPoint pos;         // the button's top left in the tool box (24 x 24)
};

const std::array<ToolSpec, kToolCount>& ToolTable();

// The colour Pencil, Paint Brush and Flood Fill paint with until the Color
// Picker takes another: opaque black.
inline constexpr QRgb kDefaultInk = 0xff000000u;

// What a stroke of Pencil, Paint Brush or Eraser does between two pointer
// steps (image coordinates, `from` == `to` for the press): the 5 x 5 square
// centred on every point of the straight line from `from` to `to` is painted
// `ink` (Pencil, Paint Brush) or cleared to transparent (Eraser), so a quick
// drag leaves an unbroken line. Every other tool leaves the image alone.
// The squares are cut to the image; the work is one square per point of the
// line. False when the image was not changed.
bool ApplyStroke(QImage& image, int tool, QPoint from, QPoint to, QRgb ink);

// Flood Fill at `at`: every pixel joined to it through edge neighbours of
// exactly its colour (alpha included) becomes `ink`. Iterative over runs of
// a row, never outside the image, each pixel filled once. Its work grows
// with the pixels it fills alone, whatever their shape, and beside the image
// it holds two integers a row (what is still to do waits in the image).
// False when `at` lies outside the image or already holds `ink`.
bool FloodFill(QImage& image, QPoint at, QRgb ink);

// The canvas's cursors.
enum class CanvasCursor { Arrow, ColorPicker, Hand, SizeDiagonal, SizeHorizontal, SizeVertical };
// Color Picker and Pan show their own cursor everywhere; every other tool
// shows the size cursor of the handle under the pointer, else the arrow.
CanvasCursor CursorFor(int tool, CanvasHandle zone);

}  // namespace ORV::PAINTVIEW
