#pragma once
// The design canvas's geometry as pure functions on page coordinates: the
// strict hit test, the eight edge zones of a selected control, snapping to the
// grid and the rectangle that a drag gives. Rectangles are edges (left, top,
// right, bottom); a dragged edge may pass the opposite one, so a rectangle
// may be inverted: it is kept so, and every test here reads it normalised.
// Stored positions are 16-bit, so every edge these functions produce lies in
// -32768..32767.
#include <cstdint>

namespace ORV::GUIEDITOR {

struct GuiEdges {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const GuiEdges&) const = default;
};

// Drag modes: the bits name the edges that follow the mouse; corners combine
// them; 100 moves the whole rectangle.
enum GuiDragMode : int {
  kDragNone = 0,
  kDragLeft = 1,
  kDragRight = 2,
  kDragTop = 16,
  kDragBottom = 32,
  kDragMove = 100,
};

// How far from an edge a press still grabs it.
constexpr int kEdgeTolerance = 4;
constexpr int kCoordMin = INT16_MIN;
constexpr int kCoordMax = INT16_MAX;

int ClampCoord(long long v);
GuiEdges ClampEdges(GuiEdges e);

// The same rectangle with left <= right and top <= bottom.
GuiEdges Normalized(GuiEdges e);

// Strictly inside: points on an edge are outside.
bool Contains(GuiEdges e, int x, int y);

// The drag mode of the edge zone under (x, y), tried top, bottom, left,
// right, then the corners left-top, left-bottom, right-top, right-bottom;
// 0 outside every zone. On an inverted rectangle the mode names the stored
// edge that is drawn there, so grabbing the edge seen on the left moves it.
int EdgeZone(GuiEdges e, int x, int y);

// Grid settings. Steps are at least kMinSnap so the grid never degenerates.
struct GuiSnap {
  static constexpr int kMinSnap = 4;
  static constexpr int kMaxSnap = 2048;
  int x = 16;
  int y = 16;
  bool toGrid = true;
  bool showGrid = true;

  // Steps out of range are brought into kMinSnap..kMaxSnap.
  void SetSteps(int sx, int sy);
  // With "to grid", each coordinate truncated toward zero to its step.
  int SnapX(long long v) const;
  int SnapY(long long v) const;
  // The arrow keys' step: the grid step with "to grid", 5 pixels without.
  int KeyStepX() const { return toGrid ? x : 5; }
  int KeyStepY() const { return toGrid ? y : 5; }
};

// The rectangle a drag by (dx, dy) gives to a control whose rectangle was
// `origin` at the press: mode 100 snaps the left-top corner and keeps the
// size; a resize mode snaps the corner it moves and sets the edges of its
// bits. Mode 0 keeps the rectangle.
GuiEdges DragEdges(GuiEdges origin, int mode, int dx, int dy, const GuiSnap& snap);

}  // namespace ORV::GUIEDITOR
