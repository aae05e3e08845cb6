/*
 * Centres a window, keeping its size, over its owner's top-level window, or on the primary
 * screen's work area when there is no owner.
 */
#include "CentreWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace GUI_EX {

void CentreWindow(Upp::Ctrl& window, const QWidget* over) {
  QRect area;
  if (over)
    area = over->window()->geometry();
  else if (const QScreen* s = QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  // With no owner and no screen, the window stays where it is.
  if (!area.isValid()) return;
  QRect r(QPoint(0, 0), window.geometry().size());
  r.moveCenter(area.center());
  window.SetRect(r);
}

}  // namespace GUI_EX
