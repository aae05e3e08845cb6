/*
 * Runs the text through the optional format filter when a value is set or focus leaves, and paints
 * the grey hint over an empty field.
 */
#include "OtherSymbolsField.h"

#include <QFontMetrics>

#include "Font.h"

namespace ORV::FONT {

void OtherSymbolsField::SetValue(const QString& text) { SetText(Formatted(text)); }

void OtherSymbolsField::Paint(Upp::Draw& w) {
  EditString::Paint(w);
  if (!GetText().isEmpty() || hint.isEmpty()) return;
  const QFont font = Upp::StdFont();
  const int y = (GetSize().height() - QFontMetrics(font).height()) / 2;
  w.DrawText(4, y, hint, font, hintInk);
}

void OtherSymbolsField::LostFocus() {
  EditString::LostFocus();
  const QString shown = Formatted(GetText());
  // Unchanged text returns before WhenReformat fires.
  if (shown == GetText()) return;
  SetText(shown);
  WhenReformat();
}

}  // namespace ORV::FONT
