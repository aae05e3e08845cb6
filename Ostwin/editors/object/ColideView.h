#pragma once
// ORV::OBJECTVIEW::ColideView: the collision canvas of the object editor's
// "Collision shape" page: one sprite frame, zoomed, over the kit's "SBB2"
// background, with the grid, the frame's outline and the collision shape on
// it. Left presses pick or add points and drag them, right presses delete
// them, the wheel scrolls. The rules live in the widget-free
// CollisionShape (`shape`); the canvas turns mouse positions into offsets
// from the frame's origin and paints.
//
// Ownership: held by value by the object editor; it owns its shape model
// and its scroll bars frame. The object editor sets the shape's fields
// (zoom, kind, grid, snapping, points, current point) directly and then
// calls Sync, which lays the frame out again, sets the scroll bars and
// repaints.
#include <QImage>
#include <QSize>

#include "CollisionShape.h"
#include "Ctrl.h"
#include "ScrollBarsEx.h"

namespace ORV::OBJECTVIEW {

class ColideView : public Upp::Ctrl {
 public:
  static constexpr int kScrollMargin = 40;  // beyond the zoomed frame
  static constexpr int kScrollLine = 16;
  static constexpr int kWheelLines = 3;
  static constexpr int kMarkSize = 6;

  ColideView();

  CollisionShape shape;

  // The frame shown (a null image for none); lays out and repaints.
  void SetImage(const QImage& frame);
  void SetSnap(int x, int y);
  // Removes point i with the shape's rules, then repaints.
  void DeletePoint(int i);
  // After the owner changed the shape's fields: lay out, scroll bars, paint.
  void Sync();

  void Layout() override;
  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightDown(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void GotFocus() override { Refresh(); }
  // Frame pixels scaled for painting so far; for tests and benchmarks.
  qint64 ScaledPixels() const { return scaledPixels_; }
  void LostFocus() override { Refresh(); }

 private:
  bool TakesMouse() const { return IsEnabled() && shape.TakesMouse(); }
  void PaintPoints(Upp::Draw& w, QSize zoomed);
  void PaintCircle(Upp::Draw& w, QSize zoomed);

  GUI_EX::ScrollBarsEx scroll_;
  qint64 scaledPixels_ = 0;
};

}  // namespace ORV::OBJECTVIEW
