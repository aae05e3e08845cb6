#pragma once
// ORV::QtColorChooser: the colour chooser on the desktop, Qt's colour dialog
// in place of the system's. Qt keeps the dialog's 16 custom colours for the
// whole run, so a colour mixed once is offered again at the next call. Main
// owns one for the editor's run.
#include "ColorChooser.h"

namespace ORV {

class QtColorChooser final : public ColorChooser {
 public:
  QColor Choose(const QColor& initial, QWidget* owner) override;
};

}  // namespace ORV
