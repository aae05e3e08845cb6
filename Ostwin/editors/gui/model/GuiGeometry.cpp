/*
 * Implements the canvas geometry as free functions: clamping to the 16-bit coordinate range,
 * normalising possibly inverted rectangles, a strict hit test, finding edge zones and the drag
 * arithmetic. Contains and EdgeZone read a normalised copy and leave the stored edges as they are;
 * EdgeZone then maps the zone it found back to the stored edge through Unflip. DragEdges builds
 * each edge from the press-time rectangle plus the total mouse offset, snapping through GuiSnap
 * and clamping through ClampCoord, so nothing here keeps state between drags.
 */
#include "GuiGeometry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ORV::GUIEDITOR {

// Taking long long lets callers pass the sum of two ints without overflow; std::clamp keeps the
// result inside the int16 range.
int ClampCoord(long long v) { return static_cast<int>(std::clamp<long long>(v, kCoordMin, kCoordMax)); }

GuiEdges ClampEdges(GuiEdges e) {
  return {ClampCoord(e.left), ClampCoord(e.top), ClampCoord(e.right), ClampCoord(e.bottom)};
}

GuiEdges Normalized(GuiEdges e) {
  if (e.left > e.right) std::swap(e.left, e.right);
  if (e.top > e.bottom) std::swap(e.top, e.bottom);
  return e;
}

bool Contains(GuiEdges e, int x, int y) {
  GuiEdges n = Normalized(e);
  return n.left < x && x < n.right && n.top < y && y < n.bottom;
}

namespace {

// Strict on both sides: with a tolerance of 4, an edge at 50 is near for 47..53 but not for 46 or
// 54.
bool Near(int v, int edge) { return edge - kEdgeTolerance < v && v < edge + kEdgeTolerance; }
// Strictly inside both ends minus the tolerance, so it never overlaps Near at either end: for
// 100..200 it holds 105..195, which leaves the ends to the corner zones.
bool Along(int v, int from, int to) { return from + kEdgeTolerance < v && v < to - kEdgeTolerance; }

// The stored edge drawn where the normalised one lies.
int Unflip(int mode, GuiEdges e) {
  // The set-bit test keeps a top or bottom mode from gaining both horizontal bits. With left and
  // right inverted, left (1) becomes right (2) and left-top (17) becomes right-top (18).
  if (e.left > e.right && (mode & (kDragLeft | kDragRight)) != 0) mode ^= kDragLeft | kDragRight;
  if (e.top > e.bottom && (mode & (kDragTop | kDragBottom)) != 0) mode ^= kDragTop | kDragBottom;
  return mode;
}

}  // namespace

int EdgeZone(GuiEdges e, int x, int y) {
  const GuiEdges n = Normalized(e);
  struct Zone {
    bool hit;
    int mode;
  };
  // Every zone is computed before the loop and the first hit wins, so on a rectangle less than 8
  // pixels tall a point near both the top and the bottom gets the top.
  const std::array<Zone, 8> zones = {{
      {Along(x, n.left, n.right) && Near(y, n.top), kDragTop},
      {Along(x, n.left, n.right) && Near(y, n.bottom), kDragBottom},
      {Near(x, n.left) && Along(y, n.top, n.bottom), kDragLeft},
      {Near(x, n.right) && Along(y, n.top, n.bottom), kDragRight},
      {Near(x, n.left) && Near(y, n.top), kDragLeft | kDragTop},
      {Near(x, n.left) && Near(y, n.bottom), kDragLeft | kDragBottom},
      {Near(x, n.right) && Near(y, n.top), kDragRight | kDragTop},
      {Near(x, n.right) && Near(y, n.bottom), kDragRight | kDragBottom},
  }};
  for (const Zone& z : zones) {
    if (z.hit) return Unflip(z.mode, e);
  }
  return kDragNone;
}

void GuiSnap::SetSteps(int sx, int sy) {
  x = std::clamp(sx, kMinSnap, kMaxSnap);
  y = std::clamp(sy, kMinSnap, kMaxSnap);
}

// Integer division truncates toward zero, so 37 becomes 32 and -20 becomes -16. The snap happens
// before the clamp, so a clamped 32767 need not lie on the grid.
int GuiSnap::SnapX(long long v) const { return ClampCoord(toGrid ? v / x * x : v); }
int GuiSnap::SnapY(long long v) const { return ClampCoord(toGrid ? v / y * y : v); }

GuiEdges DragEdges(GuiEdges origin, int mode, int dx, int dy, const GuiSnap& snap) {
  const int x1 = snap.SnapX(static_cast<long long>(origin.left) + dx);
  const int y1 = snap.SnapY(static_cast<long long>(origin.top) + dy);
  // This is tested before the bits because 100 itself has the kDragBottom bit (32) set.
  if (mode == kDragMove) {
    // The size comes from the press rectangle, so an inverted one stays inverted. Clamping near
    // the range end can shrink it: a right edge of 32767 + 100 clamps to 32767.
    return ClampEdges({x1, y1, x1 + (origin.right - origin.left), y1 + (origin.bottom - origin.top)});
  }
  GuiEdges r = origin;
  if (mode & kDragLeft) r.left = x1;
  if (mode & kDragTop) r.top = y1;
  // Right and bottom snap from their own moved positions: a right edge of 200 dragged by 21 gives
  // 221, which snaps to 208. Edges whose bits are clear keep the origin's values.
  if (mode & kDragRight) r.right = snap.SnapX(static_cast<long long>(origin.right) + dx);
  if (mode & kDragBottom) r.bottom = snap.SnapY(static_cast<long long>(origin.bottom) + dy);
  return r;
}

}  // namespace ORV::GUIEDITOR
