#pragma once
// Our SVG loader: draws a small subset of SVG (rect, ellipse, line, polygon,
// polyline, path, image, text and g, with "style" and "transform") onto a
// QPainter. Reads with QXmlStreamReader; holds no state beyond one call.
//
// Drawing conventions: non-zero fill, then a stroke with butt caps and miter
// joins (none at width 0); polygons and polylines are open paths; text is
// placed by the top of its line at (x, y - font size). Element nesting
// deeper than kMaxSvgDepth is skipped with all its content.
//
// The work follows the painter's device, not the coordinates written in the
// document: an element wholly outside the device is skipped, one that
// reaches far beyond it is clipped to it before it is filled or stroked, a
// referenced image file is read and decoded once, and the drawing stops once
// its work passes a budget tied to the device's size.
#include <QByteArray>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <functional>

namespace ORV {

inline constexpr int kMaxSvgDepth = 64;
// The work a drawing may do, in device-sized passes: every element drawn
// costs its path's length in elements plus the pixels it covers on the
// device, every image its decoded pixels.
inline constexpr std::int64_t kSvgBudgetPasses = 256;

struct SvgLimits {
  // Work units allowed (see kSvgBudgetPasses); 0: kSvgBudgetPasses times
  // the device's pixels, plus a million.
  std::int64_t budget = 0;
  // Asked before every element; false stops the drawing (cancelled).
  std::function<bool()> keepGoing;
};

struct SvgResult {
  enum class Stop { None, Budget, Cancelled };
  bool ok = true;             // false on an XML error or when the root is no "svg"
  QString error;              // the parser's message when not ok
  Stop stopped = Stop::None;  // why the drawing ended early (ok stays true)
  std::int64_t work = 0;      // work units spent
};

// Draws the document onto the painter (which must be active). Relative image
// names are looked up in `folder` (empty: the current directory); only
// regular files are read. The painter's state is the same after the call
// as before it, also on an error; what was drawn before the error stays.
SvgResult DrawSvg(QPainter& painter, const QByteArray& svg, const QString& folder,
                  const SvgLimits& limits = {});

}  // namespace ORV
