// Drag and drop of the control base: Qt's drag events turned into the
// control's DragAndDrop, DragRepeat and DragLeave, and DoDragAndDrop on
// QDrag. While an accepted drag hovers, a repeating timed callback calls
// DragRepeat at the drag's last point (Qt sends no events while the mouse
// rests, yet a text held near an edge must keep scrolling).
#include <QDrag>
#include <QDropEvent>
#include <QPixmap>
#include <algorithm>

#include "Ctrl.h"

namespace Upp {
namespace {

constexpr int kDragRepeatTimerId = Ctrl::kInternalTimerId + 2;

// The control whose DoDragAndDrop runs; a drop on it is a drop on itself.
QPointer<Ctrl> g_dragSource;
Ctrl::DragDriver g_dragDriver;

dword FromQt(Qt::DropAction a) {
  switch (a) {
    case Qt::CopyAction:
      return DND_COPY;
    case Qt::MoveAction:
      return DND_MOVE;
    default:
      return DND_NONE;
  }
}

Qt::DropAction ToQt(dword a) {
  return a == DND_MOVE ? Qt::MoveAction : a == DND_COPY ? Qt::CopyAction : Qt::IgnoreAction;
}

// One step for every 4 pixels into the band along one axis.
int EdgeStep(int at, int size, int max) {
  const int band = std::min(size / 6, 16);
  int d = 0;
  if (at < band) d = -((band - at + 3) / 4);
  if (at >= size - band) d = (at - (size - band)) / 4 + 1;
  return std::clamp(d, -max, max);
}

}  // namespace

bool AcceptText(PasteClip& d) {
  if (!d.IsAvailableText()) return false;
  d.Accept();
  return d.IsPaste();
}

QPoint GetDragScroll(const Ctrl& ctrl, QPoint p, int max) {
  const QSize sz = ctrl.GetSize();
  if (!QRect(QPoint(), sz).contains(p)) return QPoint();
  return QPoint(EdgeStep(p.x(), sz.width(), max), EdgeStep(p.y(), sz.height(), max));
}

void Ctrl::DragAndDrop(QPoint, PasteClip&) {}
void Ctrl::DragRepeat(QPoint) {}
void Ctrl::DragLeave() {}

Ctrl::DragDriver Ctrl::SetDragDriver(DragDriver driver) {
  DragDriver previous = std::move(g_dragDriver);
  g_dragDriver = std::move(driver);
  return previous;
}

dword Ctrl::DoDragAndDrop(QMimeData* data, const QImage& sample, dword actions) {
  QPointer<Ctrl> previous = g_dragSource;
  g_dragSource = this;
  dword result = DND_NONE;
  if (g_dragDriver) {
    result = g_dragDriver(*this, *data, actions);
    delete data;
  } else {
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (!sample.isNull()) drag->setPixmap(QPixmap::fromImage(sample));
    Qt::DropActions offered;
    if (actions & DND_COPY) offered |= Qt::CopyAction;
    if (actions & DND_MOVE) offered |= Qt::MoveAction;
    result = FromQt(drag->exec(offered, actions & DND_MOVE ? Qt::MoveAction : Qt::CopyAction));
  }
  g_dragSource = previous;
  return result;
}

bool Ctrl::DeliverDrag(QDropEvent* e, bool paste) {
  const QPoint p = e->position().toPoint() - view_.topLeft();
  PasteClip clip(e->mimeData(), paste, FromQt(e->dropAction()), g_dragSource == this);
  QPointer<Ctrl> self(this);
  DragAndDrop(p, clip);
  if (!self) return false;
  if (!clip.IsAccepted() || clip.GetAction() == DND_NONE) {
    e->ignore();
    return false;
  }
  e->setDropAction(ToQt(clip.GetAction()));
  e->accept();
  if (!paste)
    SetTimeCallback(
        -kDragRepeatMs, [this, p] { DragRepeat(p); }, kDragRepeatTimerId);
  return true;
}

void Ctrl::dragEnterEvent(QDragEnterEvent* e) { DeliverDrag(e, false); }

void Ctrl::dragMoveEvent(QDragMoveEvent* e) {
  if (!DeliverDrag(e, false)) KillTimeCallback(kDragRepeatTimerId);
}

void Ctrl::dragLeaveEvent(QDragLeaveEvent* e) {
  e->accept();
  KillTimeCallback(kDragRepeatTimerId);
  DragLeave();
}

void Ctrl::dropEvent(QDropEvent* e) {
  KillTimeCallback(kDragRepeatTimerId);
  QPointer<Ctrl> self(this);
  DeliverDrag(e, true);
  if (self) DragLeave();
}

}  // namespace Upp
