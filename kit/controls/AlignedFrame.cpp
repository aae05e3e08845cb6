/*
 * The frame takes `size` pixels from the chosen side of the owner's rectangle, then shrinks what
 * remains by `margin` on all four sides. FramePaint draws the view frame inside that margin.
 * SetSize and SetAlign relayout only when a parent is attached.
 */
#include "AlignedFrame.h"

namespace GUI_EX {

AlignedFrame& AlignedFrame::SetSize(int n, bool relayout) {
  size = n;
  if (relayout && GetParent()) RefreshParentLayout();
  return *this;
}

AlignedFrame& AlignedFrame::SetAlign(int s) {
  side = s;
  AlignChanged();
  if (GetParent()) RefreshParentLayout();
  return *this;
}

void AlignedFrame::FrameLayout(QRect& r) {
  switch (side) {
    case LEFT:
      Upp::LayoutFrameLeft(r, this, size);
      break;
    case TOP:
      Upp::LayoutFrameTop(r, this, size);
      break;
    case RIGHT:
      Upp::LayoutFrameRight(r, this, size);
      break;
    // Any value other than LEFT, TOP or RIGHT docks at the bottom.
    default:
      Upp::LayoutFrameBottom(r, this, size);
      break;
  }
  r.adjust(margin, margin, -margin, -margin);
}

// Matches FrameLayout: 2*margin both ways plus size across the docked side. For example, LEFT with
// size 30 and margin 2 adds 34 to the width and 4 to the height.
void AlignedFrame::FrameAddSize(QSize& sz) {
  sz += QSize(2 * margin, 2 * margin);
  if (side == LEFT || side == RIGHT)
    sz.rwidth() += size;
  else
    sz.rheight() += size;
}

void AlignedFrame::FramePaint(Upp::Draw& w, const QRect& r) {
  if (margin <= 0) return;
  QRect q = r;
  switch (side) {
    case LEFT:
      q.setLeft(q.left() + size);
      break;
    case TOP:
      q.setTop(q.top() + size);
      break;
    case RIGHT:
      q.setRight(q.right() - size);
      break;
    default:
      q.setBottom(q.bottom() - size);
      break;
  }
  Upp::ViewFrame().FramePaint(w, q);
}

}  // namespace GUI_EX
