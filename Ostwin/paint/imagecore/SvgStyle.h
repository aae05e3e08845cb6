#pragma once
// The drawing style an SVG element inherits and overrides with its "style"
// attribute. Passed by value down the element tree.
#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace ORV {

struct SvgStyle {
  double strokeWidth = 1;      // no stroke at 0
  std::optional<QColor> fill;  // none: no fill
  std::optional<QColor> stroke = QColor(0, 0, 0);
  double opacity = 1.0;  // 0..1
  QString fontFamily;    // as written
  double fontSize = 12;  // pixels, text only
};

// Applies a "style" attribute: declarations split on ';', each a name and a
// value split at the first ':' and trimmed; the names stroke, stroke-width,
// fill, opacity, font-family and font-size are matched exactly, others are
// ignored. A colour value that does not parse leaves its property as it was;
// "none" removes it. A number that does not parse is ignored.
void SvgParseStyle(SvgStyle& style, QStringView text);

}  // namespace ORV
