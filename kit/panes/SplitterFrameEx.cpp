#include "SplitterFrameEx.h"

#include <algorithm>
#include <cstdint>

#include "GUI_EX_O2010B.h"

namespace GUI_EX {

SplitterFrameEx::SplitterFrameEx() { NoWantFocus(); }

SplitterFrameEx& SplitterFrameEx::Set(Upp::Ctrl& ctrl, int n, int s) {
  while (GetFirstChild()) RemoveChild(GetFirstChild());
  size = givenSize = n;
  side = s;
  Add(ctrl);
  switch (side) {
    case LEFT:
      ctrl.HSizePos(0, kGrip).VSizePos(0, 0);
      break;
    case TOP:
      ctrl.HSizePos(0, 0).VSizePos(0, kGrip);
      break;
    case RIGHT:
      ctrl.HSizePos(kGrip, 0).VSizePos(0, 0);
      break;
    default:
      ctrl.HSizePos(0, 0).VSizePos(kGrip, 0);
      break;
  }
  RefreshParentLayout();
  return *this;
}

int SplitterFrameEx::GetVisibleSize() const {
  if (!IsShown()) return 0;
  const int axis = Vertical() ? extent.width() : extent.height();
  return std::max(kGrip, std::min(std::max(size, draggedSize - kGrip), std::max(axis - reserve, 0)));
}

void SplitterFrameEx::FrameLayout(QRect& r) {
  extent = r.size();
  const int e = GetVisibleSize();
  switch (side) {
    case LEFT:
      Upp::LayoutFrameLeft(r, this, e);
      break;
    case TOP:
      Upp::LayoutFrameTop(r, this, e);
      break;
    case RIGHT:
      Upp::LayoutFrameRight(r, this, e);
      break;
    default:
      Upp::LayoutFrameBottom(r, this, e);
      break;
  }
}

void SplitterFrameEx::FrameAddSize(QSize& sz) {
  if (!IsShown()) return;
  if (Vertical())
    sz.rwidth() += size;
  else
    sz.rheight() += size;
}

void SplitterFrameEx::FrameAdd(Upp::Ctrl& parent) { parent.AddFrameChild(*this); }

void SplitterFrameEx::FrameRemove() { Remove(); }

void SplitterFrameEx::Serialize(Upp::Stream& s) {
  std::uint32_t version = kVersion;
  bool shown = IsShown();
  std::int32_t n = size;
  if (s.IsStoring()) {
    s.Writer()->PutPacked(version);
    s % n % shown;
    return;
  }
  version = s.Reader()->GetPacked();
  s % n;
  if (version >= 2) s % shown;
  if (s.IsError()) return;
  size = n;
  // A click on the grip then works on the area as it shows: a stored size
  // of 0 reads as closed, so the click opens it.
  open = size > 0;
  Show(shown);
  RefreshParentLayout();
}

void SplitterFrameEx::Paint(Upp::Draw& w) {
  const int cx = GetView().width(), cy = GetView().height();
  w.DrawImage(0, 0, cx, cy, GUI_EX_O2010B::spb());
  if (Vertical())
    w.DrawImage(side == LEFT ? cx - kGrip : 0, cy / 2 - 8, GUI_EX_O2010B::HSH());
  else
    w.DrawImage(cx / 2 - 8, side == TOP ? cy - kGrip : 0, GUI_EX_O2010B::HSV());
}

void SplitterFrameEx::LeftDown(QPoint p, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  SetCapture();
  Refresh();
  downPoint = mapToGlobal(p);
  dragStartSize = GetVisibleSize();
  dragging = false;
}

void SplitterFrameEx::MouseMove(QPoint p, Upp::dword) {
  if (!HasCapture()) return;
  const QPoint m = mapToGlobal(p);
  const int delta = side == LEFT    ? m.x() - downPoint.x()
                    : side == TOP   ? m.y() - downPoint.y()
                    : side == RIGHT ? downPoint.x() - m.x()
                                    : downPoint.y() - m.y();
  draggedSize = dragStartSize + delta;
  dragging = true;
  // While the drag runs the area can go down to what the owner gave (or to
  // the closed size), not only to the size it had when the drag began.
  const int floor = std::min(size, givenSize);
  size = floor;
  RefreshParentLayout();
}

bool SplitterFrameEx::InMiddle(QPoint p) const {
  const QSize sz = GetView().size();
  if (Vertical()) return p.y() > sz.height() / 2 - 8 && p.y() < sz.height() / 2 + 8;
  return p.x() > sz.width() / 2 - 8 && p.x() < sz.width() / 2 + 8;
}

void SplitterFrameEx::LeftUp(QPoint p, Upp::dword) {
  const bool wasCaptured = ReleaseCapture();
  if (!wasCaptured) return;
  if (dragging) {
    // The area keeps what the user dragged it to: that is the size a click
    // slides from and back to, and the size stored.
    const int shown = GetVisibleSize();
    draggedSize = 0;
    size = shown > kGrip ? shown : 0;
    open = size > 0;
    RefreshParentLayout();
  }
  const bool mayToggle = side == LEFT || side == TOP || !dragging;
  if (mayToggle && InMiddle(p)) SlideOpen(!open);
  dragging = false;
  Refresh();
}

QCursor SplitterFrameEx::CursorImage(QPoint, Upp::dword) {
  return QCursor(Vertical() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void SplitterFrameEx::SlideOpen(bool opening) {
  if (sliding) return;
  sliding = true;
  if (opening) {
    slideSize = 0;
    // With nothing to return to (never closed by a slide, or a stored size
    // of 0), the area opens to what the owner gave.
    if (slideTarget <= 0) slideTarget = givenSize;
    SetTimeCallback(1, [this] { OpenStep(); });
  } else {
    slideTarget = slideSize = size;
    SetTimeCallback(1, [this] { CloseStep(); });
  }
}

void SplitterFrameEx::CloseStep() {
  slideSize -= kSlideStep;
  if (slideSize < 0) {
    size = 0;
    RefreshParentLayout();
    KillTimeCallback();
    sliding = false;
    open = false;
    WhenClose();
    return;
  }
  size = slideSize;
  RefreshParentLayout();
  SetTimeCallback(1, [this] { CloseStep(); });
}

void SplitterFrameEx::OpenStep() {
  slideSize += kSlideStep;
  if (slideSize > slideTarget) {
    size = slideTarget;
    RefreshParentLayout();
    KillTimeCallback();
    sliding = false;
    open = true;
    WhenOpen();
    return;
  }
  size = slideSize;
  RefreshParentLayout();
  SetTimeCallback(1, [this] { OpenStep(); });
}

}  // namespace GUI_EX
