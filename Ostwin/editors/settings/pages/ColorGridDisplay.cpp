/*
 * Fills a table cell with the RGB colour packed into the integer in its text.
 */
#include "ColorGridDisplay.h"

#include "Draw.h"

namespace ORV {

QColor ColorGridDisplay::ValueColor(std::uint32_t v) {
  return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

void ColorGridDisplay::Paint(Upp::Draw& w, const QRect& cell, const QString& value) const {
  // Base 0 accepts a 0x prefix. Text that does not parse gives 0, which is black.
  w.DrawRect(cell, ValueColor(value.toUInt(nullptr, 0)));
}

}  // namespace ORV
