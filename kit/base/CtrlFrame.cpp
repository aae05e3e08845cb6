/*
 * Supplies the frame base's empty defaults, the shared empty and view frames, and the helpers that
 * cut a strip off one side of a layout rectangle, each shrinking r by the width Strip gives.
 */
#include "CtrlFrame.h"

#include <algorithm>

#include "Ctrl.h"
#include "Draw.h"

namespace Upp {

void CtrlFrame::FramePaint(Draw&, const QRect&) {}
void CtrlFrame::FrameAdd(Ctrl&) {}
void CtrlFrame::FrameRemove() {}

CtrlFrame& NullFrame() {
  // A function-local static: built on the first call, then the same instance for every caller.
  static NullFrameClass frame;
  return frame;
}

CtrlFrame& ViewFrame() {
  static ViewFrameClass frame;
  return frame;
}

void ViewFrameClass::FrameLayout(QRect& r) {
  // One pixel comes off each side, never below zero: a 1x1 rectangle becomes an empty one at (x+1,
  // y+1).
  r = QRect(r.x() + 1, r.y() + 1, std::max(r.width() - 2, 0), std::max(r.height() - 2, 0));
}

void ViewFrameClass::FramePaint(Draw& w, const QRect& r) {
  QColor c = Colour();
  w.DrawRect(r.x(), r.y(), r.width(), 1, c);
  w.DrawRect(r.x(), r.y() + r.height() - 1, r.width(), 1, c);
  w.DrawRect(r.x(), r.y(), 1, r.height(), c);
  w.DrawRect(r.x() + r.width() - 1, r.y(), 1, r.height(), c);
}

namespace {
// A hidden control takes no room; otherwise size is clamped to the room left, so size 20 in 12
// pixels gives 12 and a negative room gives 0.
int Strip(Ctrl* ctrl, int size, int room) {
  if (ctrl && !ctrl->IsShown()) return 0;
  return std::clamp(size, 0, std::max(room, 0));
}
}  // namespace

void LayoutFrameLeft(QRect& r, Ctrl* ctrl, int size) {
  int n = Strip(ctrl, size, r.width());
  if (ctrl && ctrl->IsShown()) ctrl->SetFrameRect(r.x(), r.y(), n, r.height());
  r.setLeft(r.left() + n);
}

void LayoutFrameRight(QRect& r, Ctrl* ctrl, int size) {
  int n = Strip(ctrl, size, r.width());
  if (ctrl && ctrl->IsShown()) ctrl->SetFrameRect(r.x() + r.width() - n, r.y(), n, r.height());
  r.setWidth(r.width() - n);
}

void LayoutFrameTop(QRect& r, Ctrl* ctrl, int size) {
  int n = Strip(ctrl, size, r.height());
  if (ctrl && ctrl->IsShown()) ctrl->SetFrameRect(r.x(), r.y(), r.width(), n);
  r.setTop(r.top() + n);
}

void LayoutFrameBottom(QRect& r, Ctrl* ctrl, int size) {
  int n = Strip(ctrl, size, r.height());
  if (ctrl && ctrl->IsShown()) ctrl->SetFrameRect(r.x(), r.y() + r.height() - n, r.width(), n);
  r.setHeight(r.height() - n);
}

}  // namespace Upp
