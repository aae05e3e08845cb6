/*
 * Paints and drives the collision canvas. Every mouse handler first checks that the widget is
 * enabled and that the shape takes the mouse, then calls Layout so `shape.origin` matches the
 * current size and scroll offset. It then hands the shape a point relative to that origin and
 * repaints. Paint also lays out first, so painting and hit-testing use the same origin. Sync sizes
 * the scroll bars from the zoomed frame, and any scroll lays out and repaints again.
 */
#include "ColideView.h"

#include <cmath>
#include <numbers>

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "model/ImageHelpers.h"

namespace ORV::OBJECTVIEW {
namespace {

const QColor kGridColour(127, 127, 127);
const QColor kLineColour(0, 0, 0);
const QColor kLineDisabled(102, 102, 102);
const QColor kMarkDisabled(63, 63, 63);
const QColor kMarkDragged(255, 42, 0);
const QColor kMarkFirst(28, 212, 0);
const QColor kMarkOther(28, 127, 255);
const QColor kFocusColour(28, 212, 0);
// Each circle segment spans 360 / 72 = 5 degrees.
constexpr int kCircleSegments = 72;

}  // namespace

ColideView::ColideView() {
  scroll_.AutoHide(true);
  scroll_.SetLine(kScrollLine, kScrollLine);
  // Scrolling moves the frame's origin, so the shape is laid out again before the repaint.
  scroll_.WhenScroll = [this] {
    Layout();
    Refresh();
  };
  AddFrame(scroll_);
  WantFocus();
}

void ColideView::SetImage(const QImage& frame) {
  shape.frame = frame;
  Sync();
}

void ColideView::SetSnap(int x, int y) {
  shape.snapX = x;
  shape.snapY = y;
  Refresh();
}

void ColideView::DeletePoint(int i) {
  shape.DeletePoint(i);
  Refresh();
}

void ColideView::Sync() {
  const QSize zoomed = shape.ZoomedSize();
  // The scrollable extent is the zoomed frame plus kScrollMargin; for example, a 200 x 100 zoomed
  // frame gives a total of 240 x 140.
  scroll_.SetTotal(zoomed.width() + kScrollMargin, zoomed.height() + kScrollMargin);
  scroll_.SetPage(GetSize().width(), GetSize().height());
  Layout();
  Refresh();
}

void ColideView::Layout() {
  scroll_.SetPage(GetSize().width(), GetSize().height());
  // Paint and every mouse handler call this before reading `shape.origin`, so that origin always
  // reflects the latest size and scroll position.
  shape.Layout(GetSize(), scroll_.Get());
}

void ColideView::Paint(Upp::Draw& w) {
  Layout();
  const QSize size = GetSize();
  const QPoint o = shape.origin;
  const QSize zoomed = shape.ZoomedSize();
  w.DrawImage(0, 0, size.width(), size.height(), GUI_EX::SkinImg::SBB2());
  // Only the part of the zoomed frame inside the view is scaled (and masked):
  // the work follows the view, whatever the frame's size and the zoom.
  const QRect shown = QRect(QPoint(0, 0), zoomed) & QRect(-o, size);
  if (!shape.frame.isNull() && !shown.isEmpty()) {
    const QImage part = ResizeNearestPart(shape.frame, zoomed.width(), zoomed.height(), shown);
    // For example, with origin (-30, 10), a 100 x 80 view and a 200 x 200 zoomed frame, `shown` is
    // (30, 0, 100, 70), drawn at (0, 10).
    const QPoint at = o + shown.topLeft();
    w.DrawImage(at.x(), at.y(), part);
    // The mask of the same clipped part is drawn over it at the same place.
    if (shape.shape == kShapeSpriteMask) w.DrawImage(at.x(), at.y(), MakeSpriteMask(part));
    // The count accumulates over every paint, and the product is taken in qint64 so a large part
    // cannot overflow int.
    scaledPixels_ += qint64(part.width()) * part.height();
  }
  // Grid lines are 1 pixel wide and span the whole zoomed frame, at the offsets the shape
  // supplies.
  for (int x : shape.GridXs()) w.DrawRect(o.x() + x, o.y(), 1, zoomed.height(), kGridColour);
  for (int y : shape.GridYs()) w.DrawRect(o.x(), o.y() + y, zoomed.width(), 1, kGridColour);
  GUI_EX::DrawRectFrame(w, o.x(), o.y(), zoomed.width(), zoomed.height(), kGridColour, 2);
  if (shape.shape == kShapePoints) PaintPoints(w, zoomed);
  if (shape.shape == kShapeCircle) PaintCircle(w, zoomed);
  // GotFocus and LostFocus both refresh, so this outline appears and disappears with focus.
  if (HasFocus()) GUI_EX::DrawRectFrame(w, 0, 0, size.width(), size.height(), kFocusColour, 1);
}

void ColideView::PaintPoints(Upp::Draw& w, QSize) {
  const int n = static_cast<int>(shape.points.size());
  const QPoint o = shape.origin;
  const QColor line = IsEnabled() ? kLineColour : kLineDisabled;
  // From the last point down, each to its successor; the last closes on 0.
  for (int i = n - 1; i >= 0; --i) {
    const QPoint a = o + shape.Zoomed(shape.points[static_cast<size_t>(i)]);
    // The modulo wraps the last index to 0. With no points neither loop runs; with one point the
    // line is drawn from the point to itself.
    const QPoint b = o + shape.Zoomed(shape.points[static_cast<size_t>((i + 1) % n)]);
    w.DrawLine(a.x(), a.y(), b.x(), b.y(), 2, line);
  }
  for (int i = n - 1; i >= 0; --i) {
    const QPoint p = o + shape.Zoomed(shape.points[static_cast<size_t>(i)]);
    // Disabled wins over dragged, and dragged wins over the first point's colour.
    const QColor mark = !IsEnabled()         ? kMarkDisabled
                        : i == shape.dragged ? kMarkDragged
                        : i == 0             ? kMarkFirst
                                             : kMarkOther;
    // With kMarkSize 6 the square covers p - 3 to p + 2 on each axis.
    w.DrawRect(p.x() - kMarkSize / 2, p.y() - kMarkSize / 2, kMarkSize, kMarkSize, mark);
  }
}

void ColideView::PaintCircle(Upp::Draw& w, QSize zoomed) {
  const QPoint o = shape.origin;
  const QColor line = IsEnabled() ? kLineColour : kLineDisabled;
  // The radii are half the zoomed width and height, so a non-square frame gives an ellipse.
  const double rx = zoomed.width() / 2.0, ry = zoomed.height() / 2.0;
  const double cx = o.x() + rx, cy = o.y() + ry;
  auto at = [&](int k) {
    const double a = 2.0 * std::numbers::pi * k / kCircleSegments;
    return QPoint(static_cast<int>(cx + rx * std::cos(a)), static_cast<int>(cy + ry * std::sin(a)));
  };
  for (int k = 0; k < kCircleSegments; ++k) {
    // at(72) has angle 2π, the same point as at(0), so the last segment closes the outline.
    const QPoint a = at(k), b = at(k + 1);
    w.DrawLine(a.x(), a.y(), b.x(), b.y(), 2, line);
  }
  const QPoint c = o + QPoint(zoomed.width() / 2, zoomed.height() / 2);
  w.DrawRect(c.x() - kMarkSize / 2, c.y() - kMarkSize / 2, kMarkSize, kMarkSize, kMarkFirst);
}

void ColideView::LeftDown(QPoint p, Upp::dword) {
  if (!TakesMouse()) return;
  SetFocus();
  // MouseMove acts only while the capture is held, so drags start only from a press that passed
  // these checks.
  SetCapture();
  Layout();
  // Repaints only when the shape reports that the press changed something.
  if (shape.Press(p - shape.origin)) Refresh();
}

void ColideView::MouseMove(QPoint p, Upp::dword) {
  if (!TakesMouse() || !HasCapture()) return;
  Layout();
  shape.Drag(p - shape.origin);
  Refresh();
}

void ColideView::LeftUp(QPoint, Upp::dword) {
  if (!TakesMouse()) return;
  ReleaseCapture();
  shape.Release();
  Refresh();
}

void ColideView::RightDown(QPoint p, Upp::dword) {
  if (!TakesMouse()) return;
  SetFocus();
  Layout();
  // Unlike LeftDown, this takes no capture and always repaints.
  shape.RemoveAt(p - shape.origin);
  Refresh();
}

void ColideView::MouseWheel(QPoint, int zdelta, Upp::dword keyflags) {
  // Shift turns the wheel into horizontal scrolling; each step moves kWheelLines lines of
  // kScrollLine pixels as set in the constructor.
  if (keyflags & Upp::K_SHIFT)
    scroll_.x.Wheel(zdelta, kWheelLines);
  else
    scroll_.y.Wheel(zdelta, kWheelLines);
}

}  // namespace ORV::OBJECTVIEW
