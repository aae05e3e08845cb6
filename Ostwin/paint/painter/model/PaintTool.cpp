#include "PaintTool.h"

namespace ORV::PAINTVIEW {

const std::array<ToolSpec, kToolCount>& ToolTable() {
  // Two columns 32 pixels apart; the rows group the tools in pairs.
  static const std::array<ToolSpec, kToolCount> table = {{
      {"Move Selection", "Cursor", {16, 4}},
      {"Pan", "cursor_hand3", {48, 4}},
      {"Color Picker", "Colorpicker", {16, 32}},
      {"Eraser", "Eraser", {48, 32}},
      {"Rectangle Select", "SelectRect", {16, 68}},
      {"Ellipse Select", "SelectCircle", {48, 68}},
      {"Lasso Select", "SelectLasso", {16, 96}},
      {"Magic Wand", "MagicWand", {48, 96}},
      {"Pencil", "Pencil", {16, 132}},
      {"Paint Brush", "PaintBrush", {48, 132}},
      {"Text", "DrawText", {16, 160}},
      {"Flood Fill", "Fill", {48, 160}},
      {"Line", "DrawLine", {16, 188}},
      {"Curved Line", "DrawCurve", {48, 188}},
      {"Rectangle", "DrawRect", {16, 216}},
      {"Roundrect", "DrawRoundRect", {48, 216}},
      {"Freeform Shape", "DrawFreeForm", {16, 244}},
  }};
  return table;
}

bool ApplyStroke(QImage& image, int tool, QPoint at) {
  if (tool != kPencil && tool != kPaintBrush && tool != kEraser) return false;
  const QRect square = StrokeSquare(at) & image.rect();
  if (square.isEmpty()) return false;
  if (image.format() != QImage::Format_RGBA8888) image = image.convertToFormat(QImage::Format_RGBA8888);
  const uchar alpha = tool == kEraser ? 0 : 255;
  for (int y = square.top(); y < square.top() + square.height(); ++y) {
    uchar* row = image.scanLine(y);
    for (int x = square.left(); x < square.left() + square.width(); ++x) {
      uchar* px = row + 4 * x;
      px[0] = px[1] = px[2] = 0;
      px[3] = alpha;
    }
  }
  return true;
}

CanvasCursor CursorFor(int tool, CanvasHandle zone) {
  if (tool == kColorPicker) return CanvasCursor::ColorPicker;
  if (tool == kPan) return CanvasCursor::Hand;
  switch (zone) {
    case CanvasHandle::Corner:
      return CanvasCursor::SizeDiagonal;
    case CanvasHandle::Right:
      return CanvasCursor::SizeHorizontal;
    case CanvasHandle::Bottom:
      return CanvasCursor::SizeVertical;
    case CanvasHandle::None:
      break;
  }
  return CanvasCursor::Arrow;
}

}  // namespace ORV::PAINTVIEW
