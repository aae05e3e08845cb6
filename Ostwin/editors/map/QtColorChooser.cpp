/*
 * Asks Qt's colour dialog for a colour; a cancelled dialog yields the initial colour unchanged.
 */
#include "QtColorChooser.h"

#include <QColorDialog>

namespace ORV {

QColor QtColorChooser::Choose(const QColor& initial, QWidget* owner) {
  const QColor chosen = QColorDialog::getColor(initial, owner, QStringLiteral("Color"));
  return chosen.isValid() ? chosen : initial;
}

}  // namespace ORV
