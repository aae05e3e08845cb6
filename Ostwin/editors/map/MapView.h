#pragma once
// ORV::LAYER::MapView: the map editor's canvas. It owns the map being edited
// (a MapModel) and its renderer, and carries the kit's scroll bars as a
// frame (held by value). The left button places an element of the window's
// current object or image row (with Ctrl: picks one) and drags it; the right
// button held erases what the pointer sweeps over; the wheel scrolls. The
// window binds the row queries and the notifications; the project model
// must outlive the canvas.
#include <QImage>

#include <functional>

#include "Ctrl.h"
#include "MapModel.h"
#include "MapRenderer.h"
#include "ScrollBarsEx.h"

namespace ORV::LAYER {

class MapView : public Upp::Ctrl {
 public:
  explicit MapView(const ProjectModel& project);

  MapModel& Model() { return model_; }
  const MapModel& Model() const { return model_; }
  GUI_EX::ScrollBarsEx& ScrollBars() { return scroll_; }
  QPoint Scroll() const { return scroll_.Get(); }

  // The window's current rows in its objects and images panes (-1 none).
  std::function<int()> currentObjectRow;
  std::function<int()> currentImageRow;
  // After every paint and pointer move (the window shows the status text).
  Upp::Event<> WhenChange;
  // After a reorder command.
  Upp::Event<> WhenReorder;
  // After every left press and every erasure by the right button.
  Upp::Event<> WhenModified;
  // A placement refused, with the text to show the user.
  Upp::Event<const QString&> WhenRefused;

  // Commands; each repaints. Size and zoom go through these (not the
  // model) so that the scroll range follows them.
  void SetMap(std::string_view blob);
  void SetMapSize(int width, int height);  // also: scroll lines of 32 from now on
  void SetSnap(int x, int y);
  void SetZoomLevel(int level);
  void SetSnapping(bool on);
  void SetShowGrid(bool on);
  void SetOpaquePicking(bool on) { model_.SetOpaquePicking(on); }
  void SetMode(MapMode mode);
  void SetBackground(std::uint32_t rgb);
  // What an instance without a picture shows.
  void SetPlaceholder(const QImage& placeholder);
  void ShiftInstances(int dx, int dy);
  void MoveUp() { Reorder(model_.MoveUp()); }
  void MoveDown() { Reorder(model_.MoveDown()); }
  void MoveToFront() { Reorder(model_.MoveToFront()); }
  void MoveToBack() { Reorder(model_.MoveToBack()); }
  QString GetStatusText() const { return model_.StatusText(pointer_); }
  // The pictures the renderer has scaled so far (its cache's misses).
  int ScaleCount() const { return renderer_.ScaleCount(); }

  void Paint(Upp::Draw& w) override;
  void Layout() override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightDown(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  void GotFocus() override;
  void LostFocus() override;

 private:
  void Reorder(bool done);
  // Totals of the zoomed map plus 20, pages of the view's size.
  void UpdateScrollRange();
  void PaintGrid(Upp::Draw& w, QPoint scroll, int mapW, int mapH);
  void Erase(QPoint p);

  MapModel model_;
  MapRenderer renderer_;
  GUI_EX::ScrollBarsEx scroll_;
  QImage buffer_;   // tiles and instances of one paint, the view's size
  QPoint pointer_;  // the pointer plus the scroll positions
  bool erase_ = false;
};

}  // namespace ORV::LAYER
