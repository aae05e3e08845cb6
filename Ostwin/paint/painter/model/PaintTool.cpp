#include "PaintTool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

namespace {

// Pixels of a straight RGBA8888 image as whole words, so that a colour is
// compared and written with its alpha in one go.
quint32 Word(QRgb c) {
  const uchar bytes[4] = {uchar(qRed(c)), uchar(qGreen(c)), uchar(qBlue(c)), uchar(qAlpha(c))};
  quint32 w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

quint32* Row(QImage& image, int y) { return reinterpret_cast<quint32*>(image.scanLine(y)); }

void MakeStraight(QImage& image) {
  if (image.format() != QImage::Format_RGBA8888) image = image.convertToFormat(QImage::Format_RGBA8888);
}

// The square of a stroke step at `at`, cut to the image.
bool Stamp(QImage& image, QPoint at, quint32 word) {
  const QRect square = StrokeSquare(at) & image.rect();
  if (square.isEmpty()) return false;
  for (int y = square.top(); y <= square.bottom(); ++y)
    std::fill_n(Row(image, y) + square.left(), square.width(), word);
  return true;
}

}  // namespace

bool ApplyStroke(QImage& image, int tool, QPoint from, QPoint to, QRgb ink) {
  if (tool != kPencil && tool != kPaintBrush && tool != kEraser) return false;
  if (image.isNull()) return false;
  MakeStraight(image);
  const quint32 word = Word(tool == kEraser ? qRgba(0, 0, 0, 0) : ink);
  // Bresenham's walk: every point of the line, one step in the longer
  // direction at a time.
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int stepX = from.x() < to.x() ? 1 : -1, stepY = from.y() < to.y() ? 1 : -1;
  int error = dx + dy;
  bool changed = false;
  for (QPoint p = from;;) {
    changed |= Stamp(image, p, word);
    if (p == to) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.rx() += stepX;
    }
    if (twice <= dx) {
      error += dx;
      p.ry() += stepY;
    }
  }
  return changed;
}

bool FloodFill(QImage& image, QPoint at, QRgb ink) {
  if (!image.rect().contains(at)) return false;
  MakeStraight(image);
  const quint32 target = Row(image, at.y())[at.x()], fill = Word(ink);
  if (target == fill) return false;
  const int w = image.width(), h = image.height();
  // Seeds are starts of unfilled runs; a run is filled whole when taken,
  // and its neighbour rows add one seed per run of the target colour.
  std::vector<QPoint> seeds{at};
  while (!seeds.empty()) {
    const QPoint s = seeds.back();
    seeds.pop_back();
    quint32* row = Row(image, s.y());
    if (row[s.x()] != target) continue;
    int left = s.x(), right = s.x();
    while (left > 0 && row[left - 1] == target) --left;
    while (right + 1 < w && row[right + 1] == target) ++right;
    std::fill(row + left, row + right + 1, fill);
    for (const int y : {s.y() - 1, s.y() + 1}) {
      if (y < 0 || y >= h) continue;
      const quint32* next = Row(image, y);
      for (int x = left; x <= right; ++x)
        if (next[x] == target && (x == left || next[x - 1] != target)) seeds.push_back({x, y});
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
