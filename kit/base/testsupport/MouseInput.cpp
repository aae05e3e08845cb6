/*
 * Synthesizes mouse events for a top widget: each call advances one program-wide millisecond
 * clock, Target picks the receiver (the held-button grab, then Qt's grabber, then the deepest
 * child, then the top), and Send maps the point from top to receiver coordinates through global
 * ones and stamps it with the clock. Press and Release keep buttons_ and grab_ so that a press and
 * its release reach the same widget.
 */
#include "MouseInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

namespace kittest {

namespace {
// The test program's mouse clock, in milliseconds: events and Wait move it.
ulong mouseClock = 1000000;
}  // namespace

void MouseInput::Wait(int ms) { mouseClock += ulong(ms); }

QWidget* MouseInput::Target(QPoint p) const {
  if (grab_) return grab_;
  if (QWidget* g = QWidget::mouseGrabber()) return g;
  QWidget* w = top_->childAt(p);
  return w ? w : top_;
}

void MouseInput::Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
  QPoint global = top_->mapToGlobal(p);
  QPoint local = w->mapFromGlobal(global);
  QMouseEvent e(type, local, local, global, b, buttons_, m);
  e.setTimestamp(mouseClock);
  QApplication::sendEvent(w, &e);
}

void MouseInput::Move(QPoint p) {
  mouseClock += 5;
  last_ = p;
  Send(Target(p), QEvent::MouseMove, p, Qt::NoButton, QApplication::keyboardModifiers());
}

void MouseInput::Press(QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
  mouseClock += 5;
  QWidget* w = Target(p);
  // Only the first held button picks the grab, so a second button pressed elsewhere still goes to
  // the widget that took the first press.
  if (!buttons_) grab_ = w;
  buttons_ |= b;
  Send(w, QEvent::MouseButtonPress, p, b, m);
}

void MouseInput::Release(QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
  mouseClock += 5;
  QWidget* w = Target(p);
  // buttons_ changes before sending, so a press event's buttons include b and a release's exclude
  // it, as Qt reports them.
  buttons_ &= ~b;
  Send(w, QEvent::MouseButtonRelease, p, b, m);
  // Cleared only after sending, so the release itself still reaches the grabbing widget.
  if (!buttons_) grab_ = nullptr;
}

void MouseInput::Click(QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) {
  Press(p, b, m);
  Release(p, b, m);
  // With a 400 ms interval the clock moves 401 ms past the release, so the next click can never
  // pair with this one.
  mouseClock += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}

void MouseInput::DoubleClick(QPoint p, Qt::MouseButton b) {
  Press(p, b);
  Release(p, b);
  mouseClock += 50;
  Press(p, b);
  // Stamped with the second press's time, 55 ms after the first release (50 ms wait plus the
  // press's 5 ms).
  Send(Target(p), QEvent::MouseButtonDblClick, p, b, {});
  Release(p, b);
}

void MouseInput::TripleClick(QPoint p) {
  DoubleClick(p);
  mouseClock += 50;
  Press(p);
  Release(p);
}

void MouseInput::Wheel(QPoint p, int delta, Qt::KeyboardModifiers m) {
  mouseClock += 5;
  QWidget* w = Target(p);
  QPoint global = top_->mapToGlobal(p);
  QPoint local = w->mapFromGlobal(global);
  // delta goes in as the vertical angle delta, with no pixel delta, no scroll phase and no
  // inversion.
  QWheelEvent e(local, global, QPoint(), QPoint(0, delta), buttons_, m, Qt::NoScrollPhase, false);
  e.setTimestamp(mouseClock);
  QApplication::sendEvent(w, &e);
}

void ClickOn(QWidget& window, QWidget& ctrl, Qt::MouseButton b, Qt::KeyboardModifiers m) {
  // A fresh input on each call, so no held button or grab carries over between calls; only the
  // shared clock does.
  MouseInput(window).Click(ctrl.mapTo(&window, ctrl.rect().center()), b, m);
}

void ClickAt(QWidget& window, QWidget& ctrl, QPoint p, Qt::KeyboardModifiers m) {
  MouseInput(window).Click(ctrl.mapTo(&window, p), Qt::LeftButton, m);
}

}  // namespace kittest
