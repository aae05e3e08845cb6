#pragma once
// ORV::ColorChooser: how an editor window asks the user for a colour (the
// map editor's background). The desktop's is QtColorChooser; tests put a
// scripted one in its place, so nothing waits for a person. Owned by main
// (or the test) and outliving every window that uses it.
#include <QColor>

class QWidget;

namespace ORV {

class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  // The colour the user chose, starting from `initial`; `initial` itself
  // when the user cancels. `owner` (may be null) is the window the chooser
  // stays above.
  virtual QColor Choose(const QColor& initial, QWidget* owner) = 0;
};

}  // namespace ORV
