#pragma once
// kittest::MouseInput: mouse events for a window under test, delivered as
// the window system would: to the deepest widget under the point, or to the
// widget that got the press while a button is held (Qt's implicit grab),
// stamped by a clock that only the tests move (so double clicks are exactly
// what the test asks for). The clock is one for the whole test program:
// clicks through two inputs, or two ClickOn calls, are two clicks, never a
// double click. Points are in the top widget's coordinates. Holds a pointer
// to the top widget, which must outlive it.
//
// Also kittest::ScopedModalDriver: while alive, Ctrl::Run calls the given
// driver instead of blocking.
#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "Ctrl.h"

namespace kittest {

class MouseInput {
 public:
  explicit MouseInput(QWidget& top) : top_(&top) {}

  void Move(QPoint p);
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
  // Press and release; the clock then passes the double-click interval, so
  // the next click starts a new series.
  void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {});
  // Two (three) press-release pairs 50 ms apart, the second press followed
  // by Qt's double-click event, as a platform sends them.
  void DoubleClick(QPoint p, Qt::MouseButton b = Qt::LeftButton);
  void TripleClick(QPoint p);
  void Wheel(QPoint p, int delta, Qt::KeyboardModifiers m = {});
  void Wait(int ms);

 private:
  QWidget* Target(QPoint p) const;
  void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m);

  QWidget* top_;
  QPointer<QWidget> grab_;
  Qt::MouseButtons buttons_;
  QPoint last_;
};

// A click in the middle of ctrl, a widget inside the top widget window, or
// at point p of ctrl, delivered to window as the window system would.
void ClickOn(QWidget& window, QWidget& ctrl, Qt::MouseButton b = Qt::LeftButton,
             Qt::KeyboardModifiers m = {});
void ClickAt(QWidget& window, QWidget& ctrl, QPoint p, Qt::KeyboardModifiers m = {});

class ScopedModalDriver {
 public:
  explicit ScopedModalDriver(Upp::Ctrl::ModalDriver d) : previous_(Upp::Ctrl::SetModalDriver(std::move(d))) {}
  ~ScopedModalDriver() { Upp::Ctrl::SetModalDriver(std::move(previous_)); }
  ScopedModalDriver(const ScopedModalDriver&) = delete;
  ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

 private:
  Upp::Ctrl::ModalDriver previous_;
};

}  // namespace kittest
