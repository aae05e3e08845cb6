#pragma once
// ORV::ColorGridDisplay: the cell painter of the Colors page's "View Color"
// column: the whole cell filled with the colour of its value, no text. The
// value is the cell's text, an integer 0xRRGGBB in decimal (or with 0x).
// Stateless; any number of tables may share one.
#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

namespace Upp {
class Draw;
}

namespace ORV {

class ColorGridDisplay {
 public:
  // Red from bits 16..23, green from 8..15, blue from 0..7.
  static QColor ValueColor(std::uint32_t value);
  void Paint(Upp::Draw& w, const QRect& cell, const QString& value) const;
  void operator()(Upp::Draw& w, const QRect& cell, const QString& value) const { Paint(w, cell, value); }
};

}  // namespace ORV
