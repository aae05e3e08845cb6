#pragma once
// The part of an SVG "transform" that is honoured: translate and scale,
// composed as affine maps. A point p lands at (sx px + tx, sy py + ty).
#include <QStringView>
#include <QTransform>

namespace ORV {

struct SvgTransform {
  double sx = 1, sy = 1, tx = 0, ty = 0;

  // This map applied after `inner` (a parent after its child's own map).
  SvgTransform Then(const SvgTransform& inner) const {
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
  }
  QTransform ToQTransform() const { return QTransform(sx, 0, 0, sy, tx, ty); }
  bool operator==(const SvgTransform&) const = default;
};

// The map of a "transform" attribute: its translate(tx [ty]) and
// scale(sx [sy]) functions composed in document order (the first written is
// applied last, as SVG has it). A missing ty is 0, a missing sy equals sx.
// Other functions (rotate, matrix, skewX, skewY) are skipped; a function
// whose arguments do not parse ends the reading.
SvgTransform ParseSvgTransform(QStringView text);

}  // namespace ORV
