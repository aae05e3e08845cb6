/*
 * Paints a grey hint over the edit while it is empty and unfocused, and sends Enter to WhenEnter.
 */
#include "SearchField.h"

#include <QFontMetrics>

#include "Font.h"

namespace ORV {

void SearchField::Paint(Upp::Draw& w) {
  Upp::EditString::Paint(w);
  if (GetText().isEmpty() && !HasFocus())
    w.DrawText(3, (GetSize().height() - QFontMetrics(Upp::StdFont()).height()) / 2, hint, Upp::StdFont(),
               QColor(128, 128, 128));
}

bool SearchField::Key(Upp::dword key, int count) {
  // Enter is consumed here, so the base edit never sees it.
  if (key == Upp::K_ENTER) {
    WhenEnter();
    return true;
  }
  return Upp::EditString::Key(key, count);
}

}  // namespace ORV
