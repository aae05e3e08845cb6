#include "FindField.h"

#include <QFontMetrics>

#include "Font.h"

namespace ORV {

void FindField::Paint(Upp::Draw& w) {
  EditString::Paint(w);
  if (!GetText().isEmpty() || hint.isEmpty()) return;
  const QFont font = Upp::StdFont();
  const int y = (GetSize().height() - QFontMetrics(font).height()) / 2;
  // Past the caret, which the field draws at its left edge.
  w.DrawText(4, y, hint, font, hintInk);
}

bool FindField::Key(Upp::dword key, int count) {
  if (key == Upp::K_ENTER && IsEnabled() && IsEditable()) {
    WhenEnter();
    return true;
  }
  return EditString::Key(key, count);
}

}  // namespace ORV
