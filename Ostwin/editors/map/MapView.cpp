/*
 * A canvas control that shows a MapModel through a MapRenderer, inside scroll bars sized to the
 * zoomed map. Each setting command forwards to the model, recomputes the scroll range where size
 * or zoom changed, and repaints. Painting renders tiles and instances into an offscreen buffer of
 * the view's size and copies only the visible map part. It then draws the grey outside, the grid,
 * the selection frame, the map edges and the focus frame on top. The mouse handlers capture the
 * pointer, pass presses, drags and erasures to the model, and report through the When events.
 */
#include "MapView.h"

#include <QPainter>

#include <algorithm>

#include "DrawHelpers.h"

namespace ORV::LAYER {

namespace {
const QColor kOutside(230, 230, 230);
const QColor kGridColor(127, 127, 127);
const QColor kFocusColor(28, 212, 0);
constexpr int kMinGridStep = 4;  // a grid finer than this on screen is not drawn
// Extra scroll room past the map's right and bottom, which keeps the 2-pixel edge lines drawn
// beyond the map within reach.
constexpr int kScrollMargin = 20;
}  // namespace

MapView::MapView(const ProjectModel& project) : model_(project), renderer_(model_) {
  AddFrame(scroll_);
  scroll_.SetLine(16, 16);
  scroll_.WhenScroll = [this] { Refresh(); };
  WantFocus();
  // Sets an initial range, before any layout, from the model's starting size and zoom.
  UpdateScrollRange();
}

void MapView::UpdateScrollRange() {
  const float z = model_.Zoom();
  scroll_.SetTotal(Trunc(float(model_.Width()) * z) + kScrollMargin,
                   Trunc(float(model_.Height()) * z) + kScrollMargin);
  scroll_.SetPage(GetSize().width(), GetSize().height());
}

// A resize changes the page sizes, so the range is recomputed.
void MapView::Layout() { UpdateScrollRange(); }

void MapView::SetMap(std::string_view blob) {
  model_.SetMap(blob);
  UpdateScrollRange();
  Refresh();
}

void MapView::SetMapSize(int width, int height) {
  model_.SetMapSize(width, height);
  // From the first size change on, a scroll line is 32 pixels instead of the constructor's 16.
  scroll_.SetLine(32, 32);
  UpdateScrollRange();
  Refresh();
}

void MapView::SetSnap(int x, int y) {
  model_.SetSnap(x, y);
  Refresh();
}

void MapView::SetZoomLevel(int level) {
  model_.SetZoomLevel(level);
  UpdateScrollRange();
  Refresh();
}

void MapView::SetSnapping(bool on) {
  model_.SetSnapping(on);
  Refresh();
}

void MapView::SetShowGrid(bool on) {
  model_.SetShowGrid(on);
  Refresh();
}

void MapView::SetMode(MapMode mode) {
  model_.SetMode(mode);
  Refresh();
}

void MapView::SetBackground(std::uint32_t rgb) {
  model_.SetBackground(rgb);
  Refresh();
}

void MapView::SetPlaceholder(const QImage& placeholder) {
  renderer_.SetPlaceholder(placeholder);
  Refresh();
}

void MapView::ShiftInstances(int dx, int dy) {
  model_.ShiftInstances(dx, dy);
  Refresh();
}

void MapView::Reorder(bool done) {
  // A move the model refused changes nothing, so nothing is reported or repainted.
  if (!done) return;
  WhenReorder();
  Refresh();
}

void MapView::PaintGrid(Upp::Draw& w, QPoint scroll, int mapW, int mapH) {
  const float z = model_.Zoom();
  // Grid spacing on screen: at zoom 0.25 a snap of 8 gives 2 pixels, which is below kMinGridStep,
  // so that direction draws no lines.
  const int gx = Trunc(float(model_.SnapX()) * z), gy = Trunc(float(model_.SnapY()) * z);
  const QSize view = GetSize();
  // Only the lines that fall in the view: k from the first visible column.
  if (gx >= kMinGridStep)
    for (int k = std::max(scroll.x() / gx, 0); k * gx < mapW && k * gx - scroll.x() < view.width(); ++k)
      w.DrawRect(k * gx - scroll.x(), -scroll.y(), 1, mapH, kGridColor);
  // Rows work the same way: with gy 32 and a vertical scroll of 100, the first row drawn is k = 3,
  // at y = 96 - 100 = -4, and rows stop at the map's bottom or the view's.
  if (gy >= kMinGridStep)
    for (int k = std::max(scroll.y() / gy, 0); k * gy < mapH && k * gy - scroll.y() < view.height(); ++k)
      w.DrawRect(-scroll.x(), k * gy - scroll.y(), mapW, 1, kGridColor);
}

void MapView::Paint(Upp::Draw& w) {
  const QSize view = GetSize();
  const QPoint s = Scroll();
  const float z = model_.Zoom();
  const int mapW = Trunc(float(model_.Width()) * z), mapH = Trunc(float(model_.Height()) * z);
  // Tiles and instances, clipped to the map; outside it, the grey. The
  // renderer fills the map with its opaque background first, so the buffer
  // needs no clearing and the part under the map no grey.
  const QRect mapPart = QRect(0, 0, mapW - s.x(), mapH - s.y()) & QRect(QPoint(0, 0), view);
  // When the view is scrolled wholly past the map, all of it is grey.
  if (mapPart.isEmpty()) {
    w.DrawRect(0, 0, view.width(), view.height(), kOutside);
  } else {
    // Grey goes right of the map at full height, then below it up to the map's right edge: an 800
    // x 600 map in a 500 x 400 view scrolled to (400, 300) leaves grey from x 400 and from y 300.
    w.DrawRect(mapPart.right() + 1, 0, view.width() - mapPart.right() - 1, view.height(), kOutside);
    w.DrawRect(0, mapPart.bottom() + 1, mapPart.right() + 1, view.height() - mapPart.bottom() - 1, kOutside);
    // The buffer is reallocated only when the view's size changes.
    if (buffer_.size() != view) buffer_ = QImage(view, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&buffer_);
      // An origin of minus the scroll places the map in view coordinates, and the view's size
      // serves as the cull area.
      renderer_.Paint(painter, -s, z, view);
    }
    w.DrawImage(mapPart.x(), mapPart.y(), mapPart.width(), mapPart.height(), buffer_, mapPart);
  }

  if (model_.ShowGrid()) PaintGrid(w, s, mapW, mapH);

  const int selected = model_.Selected();
  if (selected >= 0) {
    // The selection index refers to an instance in object mode and to a tile otherwise.
    const QRect r = model_.Mode() == MapMode::Objects
                        ? model_.InstanceRect(model_.Instances()[std::size_t(selected)])
                        : model_.TileRect(model_.Tiles()[std::size_t(selected)]);
    GUI_EX::DrawRectFrame(w, r.x() - s.x(), r.y() - s.y(), r.width(), r.height(), Qt::black, 2);
  }

  // The map's right and bottom edges.
  w.DrawRect(mapW - s.x(), -s.y(), 2, mapH, Qt::black);
  w.DrawRect(-s.x(), mapH - s.y(), mapW + 2, 2, Qt::black);

  // Drawn only while focused; the focus handlers refresh so that the frame appears and disappears.
  if (HasFocus()) GUI_EX::DrawRectFrame(w, 0, 0, view.width(), view.height(), kFocusColor, 1);
  // Fires on every paint, so the status text follows scrolling and zooming as well as the pointer.
  WhenChange();
}

void MapView::LeftDown(QPoint p, Upp::dword keyflags) {
  SetCapture();
  SetFocus();
  const bool objects = model_.Mode() == MapMode::Objects;
  // The row query that matches the mode; an unbound query passes -1, meaning no row.
  const std::function<int()>& row = objects ? currentObjectRow : currentImageRow;
  // With Ctrl the press picks instead of placing; a non-empty result is a refusal to report.
  const QString refusal = model_.Press(p, Scroll(), (keyflags & Upp::K_CTRL) != 0, row ? row() : -1);
  if (!refusal.isEmpty()) WhenRefused(refusal);
  // Reported after every press, whether it placed, picked or was refused.
  WhenModified();
  Refresh();
}

void MapView::LeftUp(QPoint, Upp::dword) {
  ReleaseCapture();
  Refresh();
}

void MapView::Erase(QPoint p) {
  // A sweep over empty map reports no change and does not repaint.
  if (!model_.EraseAt(p, Scroll())) return;
  WhenModified();
  Refresh();
}

void MapView::RightDown(QPoint p, Upp::dword) {
  SetCapture();
  SetFocus();
  // Stays set while the button is held, so that pointer moves go on erasing.
  erase_ = true;
  Erase(p);
  Refresh();
}

void MapView::RightUp(QPoint, Upp::dword) {
  ReleaseCapture();
  erase_ = false;
  Refresh();
}

void MapView::MouseMove(QPoint p, Upp::dword) {
  // Stored in map-view coordinates for GetStatusText, whether or not a button is held.
  pointer_ = p + Scroll();
  // A captured move either erases or drags; a drag repaints only when the model reports that
  // something moved.
  if (HasCapture()) {
    if (erase_)
      Erase(p);
    else if (model_.Drag(p))
      Refresh();
  }
  WhenChange();
}

void MapView::MouseWheel(QPoint, int zdelta, Upp::dword keyflags) {
  // Shift turns the wheel to the horizontal bar.
  GUI_EX::ScrollBarEx& bar = (keyflags & Upp::K_SHIFT) ? static_cast<GUI_EX::ScrollBarEx&>(scroll_.x)
                                                       : static_cast<GUI_EX::ScrollBarEx&>(scroll_.y);
  bar.Wheel(zdelta, 3);
}

// Each of these only repaints, which keeps the focus frame and the status text in step.
void MapView::MouseEnter(QPoint, Upp::dword) { Refresh(); }
void MapView::MouseLeave() { Refresh(); }
void MapView::GotFocus() { Refresh(); }
void MapView::LostFocus() { Refresh(); }

}  // namespace ORV::LAYER
