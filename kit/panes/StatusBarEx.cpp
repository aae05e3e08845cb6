/*
 * Paints the skinned status strip and turns its bottom-right corner into a resize grip. Painting,
 * the cursor and a press each check IsGripActive again, so the grip shows and works only while the
 * top-level window is a kit control that is sizeable, not maximised and not full screen. A press
 * on it hands a bottom-right resize to the window system.
 */
#include "StatusBarEx.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "WindowSystem.h"

namespace GUI_EX {

StatusBarEx::StatusBarEx() {
  SetAlign(BOTTOM);
  SetSize(kHeight);
  NoWantFocus();
}

bool StatusBarEx::IsGripActive() const {
  if (!grip) return false;
  // Only the window knows whether it may be resized: a window that is not
  // may still have a minimum size below its maximum.
  const auto* top = dynamic_cast<const Upp::Ctrl*>(window());
  // A bar that is itself the top-level window has no window to resize.
  if (!top || top == this) return false;
  return top->IsSizeable() && !top->isMaximized() && !top->isFullScreen();
}

QRect StatusBarEx::GripRect() const {
  const QSize g = GUI_EX_O2010B::List().SizeOf(GUI_EX_O2010B::I_Gripper);
  const QSize sz = GetSize();
  return QRect(sz.width() - g.width(), sz.height() - g.height(), g.width(), g.height());
}

bool StatusBarEx::OnGrip(QPoint p) const {
  const QRect g = GripRect();
  // The comparison is strict, so the grip's first row and column miss: with a width of 100 and a
  // 16-pixel gripper, g.x() is 84 and p.x() must be at least 85.
  return p.x() > g.x() && p.y() > g.y();
}

void StatusBarEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  DrawImageMargins(w, 0, 0, sz.width(), sz.height(), GUI_EX_O2010B::STB(), 2);
  if (IsGripActive()) w.DrawImage(GripRect().x(), GripRect().y(), GUI_EX_O2010B::Gripper());
}

QCursor StatusBarEx::CursorImage(QPoint p, Upp::dword) {
  // With the grip off, the bar keeps the default cursor everywhere.
  if (!grip) return QCursor();
  return QCursor(OnGrip(p) && IsGripActive() ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void StatusBarEx::LeftDown(QPoint p, Upp::dword) {
  if (!grip || !OnGrip(p) || !IsGripActive()) return;
  Upp::GetWindowSystem().StartResize(*window(), Qt::BottomEdge | Qt::RightEdge);
}

void StatusBarEx::MouseMove(QPoint, Upp::dword) { Refresh(); }
void StatusBarEx::LeftDouble(QPoint, Upp::dword) {}
void StatusBarEx::LeftUp(QPoint, Upp::dword) { Refresh(); }
void StatusBarEx::RightDown(QPoint, Upp::dword) { Refresh(); }

}  // namespace GUI_EX
