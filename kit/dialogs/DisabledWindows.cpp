/*
 * Take disables the other top-level windows and remembers them and the focus widget; Restore
 * undoes exactly that.
 */
#include "DisabledWindows.h"

#include <QApplication>

namespace GUI_EX {

void DisabledWindows::Take(const QWidget& keep) {
  // A second Take first gives back what the first one took.
  Restore();
  focus_ = QApplication::focusWidget();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Windows that are already disabled are skipped, so Restore never enables a window that
    // something else disabled.
    if (w == &keep || !w->isVisible() || !w->isEnabled()) continue;
    w->setEnabled(false);
    windows_.emplace_back(w);
  }
}

void DisabledWindows::Restore() {
  for (const QPointer<QWidget>& w : windows_)
    if (w) w->setEnabled(true);
  windows_.clear();
  if (focus_) focus_->setFocus();
  focus_.clear();
}

}  // namespace GUI_EX
