#pragma once
// Our reader of SVG path data ("d"): every command of SVG 1.1 in absolute
// and relative form (M L H V C S Q T A Z), implicit repetition, and elliptical
// arcs converted to cubic Bezier segments of at most a quarter turn each.
#include <QPainterPath>
#include <QStringView>

namespace ORV {

// Appends the path data to `path`. On an error the path keeps everything
// before the faulty command (as SVG renders up to the error) and the result
// is false.
bool ParseSvgPathData(QStringView d, QPainterPath& path);

}  // namespace ORV
