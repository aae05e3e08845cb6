#pragma once
// ORV::OBJECTVIEW::CollisionShape: the collision shape of one object as the
// collision canvas edits it, without widgets: the points in frame pixels,
// the shape kind, the picked and dragged points, the view settings (zoom,
// grid, snapping) and the frame shown under them, with the rules that turn
// mouse positions into points. The canvas (ColideView) owns one and feeds it
// positions relative to the frame's drawn origin; the object editor reads
// and restores its fields.
//
// Invariants: current and dragged are -1 or an index into points; dragging
// is true exactly while a left button press that picked or added a point has
// not been released (dragged != -1 then).
#include <QImage>
#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

namespace ORV::OBJECTVIEW {

enum ShapeKind : int { kShapePoints = 0, kShapeRectangle = 1, kShapeCircle = 2, kShapeSpriteMask = 3 };

class CollisionShape {
 public:
  // A point is hit when the click lies strictly inside this box around its
  // zoomed position: 5 pixels left of and above it, 8 right of and below it.
  static constexpr int kHitLeft = 6;
  static constexpr int kHitRight = 9;
  static constexpr int kMinOrigin = 20;   // the frame keeps this margin
  static constexpr int kMinGridStep = 5;  // zoomed steps below it draw no grid

  // WhenAdd gets the click (relative to the origin) and 0; WhenMove the
  // dragged point and its index; WhenPointInfo a point and the frame size;
  // WhenDelete the removed index; WhenAction follows every change of the
  // picked point or the points.
  std::function<void(QPoint, int)> WhenAdd;
  std::function<void(QPoint, int)> WhenMove;
  std::function<void(QPoint, QSize)> WhenPointInfo;
  std::function<void(int)> WhenDelete;
  std::function<void()> WhenAction;

  std::vector<QPoint> points;
  int shape = kShapePoints;
  bool dragging = false;
  int dragged = -1;
  int current = -1;
  float zoom = 1.0f;
  bool showGrid = true;
  bool snap = true;  // "Move to grid"
  int snapX = 16;
  int snapY = 16;
  QImage frame;
  QPoint origin;  // where the frame's top-left pixel lies in the view

  // Mouse buttons do nothing on the sprite mask.
  bool TakesMouse() const { return shape != kShapeSpriteMask; }

  // The origin for a view of that size scrolled to `scroll`: centred, kept
  // kMinOrigin from the top left, minus the scroll position.
  void Layout(QSize view, QPoint scroll);
  // The frame's zoomed size, and a frame point's offset from the origin;
  // both truncate toward zero.
  QSize ZoomedSize() const;
  QPoint Zoomed(QPoint p) const;
  // The zoomed grid steps (truncated).
  QSize GridStep() const;
  // Offsets from the origin of the vertical (x) and horizontal (y) grid
  // lines, empty when the grid is off, on the sprite mask, or the step is
  // below kMinGridStep.
  std::vector<int> GridXs() const;
  std::vector<int> GridYs() const;

  // An offset from the origin as a frame point: divided by the zoom and
  // truncated toward zero, then, with snapping, truncated to a multiple of
  // each positive step.
  QPoint ToImagePoint(QPoint d) const;
  // The first point whose hit box holds the offset, -1 for none.
  int HitTest(QPoint d) const;

  // A left press at offset d: picks the point hit, or adds one (appended, or
  // inserted at the current point); either way that point is dragged.
  // Returns true when a point was added (the view must repaint).
  bool Press(QPoint d);
  // The dragged point follows offset d; nothing without a drag.
  void Drag(QPoint d);
  // Ends a drag; the current point stays.
  void Release();
  // A right press at offset d deletes the point hit; false without a hit.
  bool RemoveAt(QPoint d);
  // Removes point i (later points move down), picks none and ends a drag;
  // fires WhenDelete(i), then WhenAction. Nothing for an index out of range.
  void DeletePoint(int i);
  // No points, none picked or dragged.
  void ClearPoints();

 private:
  void Fire(const std::function<void()>& f) {
    if (f) f();
  }
};

// The sprite mask overlay: opaque pixels black at alpha 180, every other
// pixel fully transparent (straight RGBA8888).
QImage MakeSpriteMask(const QImage& image);

}  // namespace ORV::OBJECTVIEW
