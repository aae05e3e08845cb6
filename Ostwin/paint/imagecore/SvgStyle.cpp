/*
 * Applies the declarations of a "style" attribute to an SvgStyle. Each declaration is dispatched
 * by name. Colours go through ApplyPaint, which builds on ParseSvgPaint. Numbers go through
 * ApplyNumber, which clamps them to a range fitting each property.
 */
#include "SvgStyle.h"

#include <algorithm>

#include "SvgColor.h"
#include "SvgNumber.h"

namespace ORV {

namespace {

// A paint of any kind other than None or Color leaves the target as it was.
void ApplyPaint(std::optional<QColor>& target, QStringView value) {
  SvgPaint paint = ParseSvgPaint(value);
  if (paint.kind == SvgPaint::Kind::None) target.reset();
  if (paint.kind == SvgPaint::Kind::Color) target = paint.color;
}

void ApplyNumber(double& target, QStringView value, double min, double max) {
  qsizetype pos = 0;
  // Only the leading number is read, so units are ignored ("2px" gives 2). An out-of-range value
  // is clamped, so a stroke width of -3 becomes 0.
  if (auto v = ReadSvgNumber(value, pos)) target = std::clamp(*v, min, max);
}

}  // namespace

void SvgParseStyle(SvgStyle& style, QStringView text) {
  // Declarations apply in order, so a later one of the same name wins.
  for (QStringView decl : text.split(u';')) {
    const qsizetype colon = decl.indexOf(u':');
    if (colon < 0) continue;
    const QStringView name = decl.left(colon).trimmed(), value = decl.mid(colon + 1).trimmed();
    if (name == u"stroke") {
      ApplyPaint(style.stroke, value);
    } else if (name == u"fill") {
      ApplyPaint(style.fill, value);
    } else if (name == u"stroke-width") {
      ApplyNumber(style.strokeWidth, value, 0, 1e6);
    } else if (name == u"opacity") {
      ApplyNumber(style.opacity, value, 0, 1);
    } else if (name == u"font-family") {
      style.fontFamily = value.toString();
    } else if (name == u"font-size") {
      double size = 0;
      ApplyNumber(size, value, 0, 1e4);
      // size starts at 0, so an unreadable size or one clamped to 0 keeps the inherited font size.
      if (size > 0) style.fontSize = size;
    }
  }
}

}  // namespace ORV
