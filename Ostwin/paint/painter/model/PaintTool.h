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

// What one step of a stroke does at `at` (image coordinates): Pencil and
// Paint Brush paint the 5 x 5 square centred there opaque black, Eraser
// clears it to transparent, every other tool leaves the image alone. The
// square is cut to the image. False when the image was not changed.
bool ApplyStroke(QImage& image, int tool, QPoint at);

// The canvas's cursors.
enum class CanvasCursor { Arrow, ColorPicker, Hand, SizeDiagonal, SizeHorizontal, SizeVertical };
// Color Picker and Pan show their own cursor everywhere; every other tool
// shows the size cursor of the handle under the pointer, else the arrow.
CanvasCursor CursorFor(int tool, CanvasHandle zone);

}  // namespace ORV::PAINTVIEW
