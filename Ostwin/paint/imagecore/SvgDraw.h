#pragma once
// Our SVG loader: draws a small subset of SVG (rect, ellipse, line, polygon,
// polyline, path, image, text and g, with "style" and "transform") onto a
// QPainter. Reads with QXmlStreamReader; holds no state beyond one call.
//
// Drawing conventions: non-zero fill, then a stroke with butt caps and miter
// joins (none at width 0); polygons and polylines are open paths; text is
// placed by the top of its line at (x, y - font size). Element nesting
// deeper than kMaxSvgDepth is skipped with all its content.
#include <QByteArray>
#include <QPainter>
#include <QString>

namespace ORV {

inline constexpr int kMaxSvgDepth = 64;

struct SvgResult {
  bool ok = true;  // false on an XML error or when the root is no "svg"
  QString error;   // the parser's message when not ok
};

// Draws the document onto the painter (which must be active). Relative image
// names are looked up in `folder` (empty: the current directory); only
// regular files are read. The painter's state is the same after the call
// as before it, also on an error; what was drawn before the error stays.
SvgResult DrawSvg(QPainter& painter, const QByteArray& svg, const QString& folder);

}  // namespace ORV
