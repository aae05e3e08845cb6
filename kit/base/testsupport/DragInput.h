#pragma once
// kittest::DragInput: a drag delivered to one widget as Qt's drag manager
// delivers it (enter, moves, then a drop or a leave), with the data and the
// action the drag proposes (a real drag proposes a move, a copy with Ctrl
// held). Qt hands moves, drops and leaves only to the widget that accepted
// the enter, so a drop without a hover before it enters first. Points are in the widget's coordinates.
// Holds a pointer to the widget, which must outlive it.
//
// Also kittest::ScopedDragDriver: while alive, Ctrl::DoDragAndDrop calls the
// given driver instead of Qt's drag loop.
#include <QMimeData>
#include <QPoint>
#include <QWidget>

#include "Ctrl.h"

namespace kittest {

class DragInput {
 public:
  explicit DragInput(QWidget& target) : target_(&target) {}

  // An enter (the first time) or a move at p; true when the widget accepted.
  bool Hover(QPoint p, const QMimeData& data, Qt::DropAction proposed = Qt::MoveAction);
  // The drop at p; the action the widget took, IgnoreAction when refused.
  Qt::DropAction Drop(QPoint p, const QMimeData& data, Qt::DropAction proposed = Qt::MoveAction);
  void Leave();

 private:
  QWidget* target_;
  bool entered_ = false;
};

// The control base's action code for a Qt drop action.
Upp::dword DropActionCode(Qt::DropAction a);

class ScopedDragDriver {
 public:
  explicit ScopedDragDriver(Upp::Ctrl::DragDriver d) : previous_(Upp::Ctrl::SetDragDriver(std::move(d))) {}
  ~ScopedDragDriver() { Upp::Ctrl::SetDragDriver(std::move(previous_)); }
  ScopedDragDriver(const ScopedDragDriver&) = delete;
  ScopedDragDriver& operator=(const ScopedDragDriver&) = delete;

 private:
  Upp::Ctrl::DragDriver previous_;
};

}  // namespace kittest
