/*
 * Plays a drag into one widget as Qt events: Hover sends an enter once and then a move, Drop
 * enters first when needed and ends the drag, and Leave also ends it; entered_ records whether an
 * enter went out.
 */
#include "DragInput.h"

#include <QApplication>
#include <QDragEnterEvent>

namespace kittest {

namespace {
// Offering both copy and move means the proposed action, either one, is always among the allowed
// ones.
const Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction;
}

bool DragInput::Hover(QPoint p, const QMimeData& data, Qt::DropAction proposed) {
  if (!entered_) {
    entered_ = true;
    QDragEnterEvent e(p, kOffered, &data, Qt::LeftButton, {});
    e.setDropAction(proposed);
    QApplication::sendEvent(target_, &e);
    // Qt sends a move right after an accepted enter; so does this.
    if (!e.isAccepted()) return false;
  }
  QDragMoveEvent e(p, kOffered, &data, Qt::LeftButton, {});
  e.setDropAction(proposed);
  QApplication::sendEvent(target_, &e);
  return e.isAccepted();
}

Qt::DropAction DragInput::Drop(QPoint p, const QMimeData& data, Qt::DropAction proposed) {
  // When the enter is refused no drop is sent; otherwise entered_ is reset so the next Hover
  // starts a new drag with an enter.
  if (!entered_ && !Hover(p, data, proposed)) return Qt::IgnoreAction;
  entered_ = false;
  QDropEvent e(p, kOffered, &data, Qt::LeftButton, {});
  e.setDropAction(proposed);
  QApplication::sendEvent(target_, &e);
  return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
}

void DragInput::Leave() {
  entered_ = false;
  QDragLeaveEvent e;
  QApplication::sendEvent(target_, &e);
}

Upp::dword DropActionCode(Qt::DropAction a) {
  // Any other action, a link included, maps to DND_NONE.
  return a == Qt::MoveAction ? Upp::DND_MOVE : a == Qt::CopyAction ? Upp::DND_COPY : Upp::DND_NONE;
}

}  // namespace kittest
