/*
 * Paints one border strip of a TopWindowEx (left, right or bottom) from the frame's image,
 * starting below the image's caption rows, and turns a press on it into a window-system resize. On
 * a sizeable window that is not maximised, the edges under the press drive the resize and the
 * cursor shows the same direction; the left and right strips end in a corner that resizes sideways
 * and down at once. A hidden strip adds no size to the window.
 */
#include "TopWindowExFrame.h"

#include "TopWindowEx.h"
#include "WindowSystem.h"

namespace GUI_EX {
namespace {

constexpr int kEdge = 4;          // the border's width, and the corner's height
constexpr int kCaptionRows = 30;  // the image's caption rows, above the side borders

}  // namespace

bool TopWindowExFrame::Sizing() const { return owner && owner->IsSizeable() && !owner->IsMaximized(); }

bool TopWindowExFrame::InCorner(QPoint p) const {
  // The last kEdge rows of a side strip are its corner: on a strip 300 high, rows 296 to 299.
  return side != BOTTOM && p.y() >= GetSize().height() - kEdge;
}

Qt::Edges TopWindowExFrame::EdgesAt(QPoint p) const {
  Qt::Edges corner = InCorner(p) ? Qt::BottomEdge : Qt::Edges();
  switch (side) {
    case LEFT:
      return Qt::LeftEdge | corner;
    case RIGHT:
      return Qt::RightEdge | corner;
    default:
      return Qt::BottomEdge;
  }
}

void TopWindowExFrame::FrameAddSize(QSize& sz) {
  if (IsShown()) AlignedFrame::FrameAddSize(sz);
}

void TopWindowExFrame::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const int iw = image.width();
  const int ih = image.height();
  const QRect side_rows(0, kCaptionRows, kEdge, ih - kCaptionRows - kEdge);
  switch (side) {
    case LEFT:
      w.DrawImage(0, 0, kEdge, sz.height() - kEdge, image, side_rows);
      w.DrawImage(0, sz.height() - kEdge, kEdge, kEdge, image, QRect(0, ih - kEdge, kEdge, kEdge));
      break;
    case RIGHT:
      w.DrawImage(0, 0, kEdge, sz.height() - kEdge, image, side_rows.translated(iw - kEdge, 0));
      w.DrawImage(0, sz.height() - kEdge, kEdge, kEdge, image, QRect(iw - kEdge, ih - kEdge, kEdge, kEdge));
      break;
    default:
      // The bottom strip stretches the image's bottom band without its two corners, which the side
      // strips draw.
      w.DrawImage(0, 0, sz.width(), sz.height(), image, QRect(kEdge, ih - kEdge, iw - 2 * kEdge, kEdge));
      break;
  }
}

void TopWindowExFrame::LeftDown(QPoint p, Upp::dword) {
  if (!Sizing()) return;
  Upp::GetWindowSystem().StartResize(*owner, EdgesAt(p));
  Refresh();
  owner->Refresh();
}

QCursor TopWindowExFrame::CursorImage(QPoint p, Upp::dword) {
  if (!Sizing()) return Qt::ArrowCursor;
  switch (side) {
    case LEFT:
      return InCorner(p) ? Qt::SizeBDiagCursor : Qt::SizeHorCursor;
    case RIGHT:
      return InCorner(p) ? Qt::SizeFDiagCursor : Qt::SizeHorCursor;
    default:
      return Qt::SizeVerCursor;
  }
}

}  // namespace GUI_EX
