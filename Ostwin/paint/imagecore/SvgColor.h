#pragma once
// SVG colour values: the keyword table of SVG 1.1 and the "#" forms.
#include <QColor>
#include <QStringView>

#include <optional>

namespace ORV {

// A parsed "fill" or "stroke" value. Unset: nothing usable, the property is
// ignored; None: "none", which removes an inherited fill or stroke.
struct SvgPaint {
  enum class Kind { Unset, None, Color };
  Kind kind = Kind::Unset;
  QColor color;
};

// The keyword's colour (exact lower-case name), nothing for an unknown name.
std::optional<QColor> SvgColorByName(QStringView name);
// A colour value, case-insensitive: "none", "#rgb", "#rrggbb" or a keyword.
SvgPaint ParseSvgPaint(QStringView text);

}  // namespace ORV
