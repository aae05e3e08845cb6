/*
 * Holds the collision shape's points and view state, and does the geometry of the canvas that
 * draws it. Layout places the zoomed frame, the zoom helpers turn image points into canvas pixels,
 * and ToImagePoint turns canvas pixels back, with optional snapping. Press, Drag and Release form
 * a mouse sequence over the shared current, dragged and dragging fields. Changes are reported
 * through the When callbacks.
 */
#include "CollisionShape.h"

#include <algorithm>

namespace ORV::OBJECTVIEW {
namespace {

// Truncates toward zero, as every conversion of the canvas does.
int Scale(int v, float zoom) { return static_cast<int>(static_cast<float>(v) * zoom); }

// A step under kMinGridStep gives no lines; otherwise a step of 8 over an extent of 20 gives lines
// at 0, 8 and 16.
std::vector<int> Lines(int step, int extent) {
  std::vector<int> at;
  if (step < CollisionShape::kMinGridStep) return at;
  for (int k = 0; k * step < extent; ++k) at.push_back(k * step);
  return at;
}

}  // namespace

void CollisionShape::Layout(QSize view, QPoint scroll) {
  // Centres the zoomed frame in the view, keeps the origin at least kMinOrigin, then subtracts the
  // scroll. For a 400×300 view, a 100×50 frame and zoom 2, this gives 100, 100.
  const int ox = view.width() / 2 - static_cast<int>(zoom * static_cast<float>(frame.width()) * 0.5f);
  const int oy = view.height() / 2 - static_cast<int>(zoom * static_cast<float>(frame.height()) * 0.5f);
  origin = QPoint(std::max(ox, kMinOrigin), std::max(oy, kMinOrigin)) - scroll;
}

QSize CollisionShape::ZoomedSize() const {
  return QSize(Scale(frame.width(), zoom), Scale(frame.height(), zoom));
}

QPoint CollisionShape::Zoomed(QPoint p) const { return QPoint(Scale(p.x(), zoom), Scale(p.y(), zoom)); }

QSize CollisionShape::GridStep() const { return QSize(Scale(snapX, zoom), Scale(snapY, zoom)); }

std::vector<int> CollisionShape::GridXs() const {
  // No grid is drawn while the grid is hidden or the shape is the sprite mask.
  if (!showGrid || shape == kShapeSpriteMask) return {};
  return Lines(GridStep().width(), ZoomedSize().width());
}

std::vector<int> CollisionShape::GridYs() const {
  if (!showGrid || shape == kShapeSpriteMask) return {};
  return Lines(GridStep().height(), ZoomedSize().height());
}

QPoint CollisionShape::ToImagePoint(QPoint d) const {
  // The division truncates toward zero, and so does snapping. With zoom 2 and snapX 5, a canvas x
  // of 27 gives 13, which snaps to 10.
  int x = static_cast<int>(static_cast<float>(d.x()) / zoom);
  int y = static_cast<int>(static_cast<float>(d.y()) / zoom);
  if (snap) {
    if (snapX > 0) x = snapX * (x / snapX);
    if (snapY > 0) y = snapY * (y / snapY);
  }
  return QPoint(x, y);
}

int CollisionShape::HitTest(QPoint d) const {
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const QPoint h = Zoomed(points[static_cast<size_t>(i)]);
    // The hit box is open on all sides and the earliest point wins where boxes overlap.
    if (h.x() - kHitLeft < d.x() && d.x() < h.x() + kHitRight && h.y() - kHitLeft < d.y() &&
        d.y() < h.y() + kHitRight)
      return i;
  }
  return -1;
}

bool CollisionShape::Press(QPoint d) {
  if (const int hit = HitTest(d); hit >= 0) {
    // A hit point becomes current and is dragged; false tells the caller that no point was added.
    dragged = current = hit;
    dragging = true;
    Fire(WhenAction);
    if (WhenPointInfo) WhenPointInfo(points[static_cast<size_t>(hit)], frame.size());
    return false;
  }
  const QPoint q = ToImagePoint(d);
  if (current < 0) {
    points.push_back(q);
    current = static_cast<int>(points.size()) - 1;
  } else {
    // Inserts before the current point. The new point then takes the current index, so the drag
    // that follows moves it.
    points.insert(points.begin() + current, q);
  }
  if (WhenAdd) WhenAdd(d, 0);
  dragged = current;
  dragging = true;
  if (WhenPointInfo) WhenPointInfo(q, frame.size());
  Fire(WhenAction);
  return true;
}

void CollisionShape::Drag(QPoint d) {
  if (!dragging || dragged < 0) return;
  const QPoint q = ToImagePoint(d);
  points[static_cast<size_t>(dragged)] = q;
  if (WhenMove) WhenMove(q, dragged);
  if (WhenPointInfo) WhenPointInfo(q, frame.size());
}

void CollisionShape::Release() {
  dragging = false;
  dragged = -1;
  Fire(WhenAction);
}

bool CollisionShape::RemoveAt(QPoint d) {
  const int hit = HitTest(d);
  if (hit < 0) return false;
  DeletePoint(hit);
  return true;
}

void CollisionShape::DeletePoint(int i) {
  if (i < 0 || i >= static_cast<int>(points.size())) return;
  points.erase(points.begin() + i);
  // Any deletion drops both the current and the dragged point.
  current = dragged = -1;
  dragging = false;
  if (WhenDelete) WhenDelete(i);
  Fire(WhenAction);
}

// Unlike DeletePoint, this fires no callbacks.
void CollisionShape::ClearPoints() {
  points.clear();
  current = dragged = -1;
  dragging = false;
}

QImage MakeSpriteMask(const QImage& image) {
  if (image.isNull()) return {};
  QImage mask = image.convertToFormat(QImage::Format_RGBA8888);
  for (int y = 0; y < mask.height(); ++y) {
    uchar* px = mask.scanLine(y);
    for (int x = 0; x < mask.width(); ++x, px += 4) {
      // Fully opaque pixels become black at alpha 180, and every other pixel becomes transparent.
      const uchar alpha = px[3] == 255 ? 180 : 0;
      px[0] = px[1] = px[2] = 0;
      px[3] = alpha;
    }
  }
  return mask;
}

}  // namespace ORV::OBJECTVIEW
