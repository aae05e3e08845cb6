/*
 * Turns SVG path data into segments of a QPainterPath. ParseSvgPathData walks the string and keeps
 * the current point, the start of the subpath and the last cubic and quadratic control points. It
 * reads each command's arguments with ReadSvgNumber, and ReadFlag for the arc flags, before it
 * appends anything. A faulty command therefore adds no segment. Arcs go through ArcTo, which finds
 * the ellipse's centre and emits one to four cubic segments.
 */
#include "SvgPathData.h"

#include <cmath>
#include <optional>

#include "SvgNumber.h"

namespace ORV {

namespace {

bool IsPathBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Reads exactly one '0' or '1' character, so flags may be written together: in "a5 5 0 115 5" the
// flags are 1 and 1, then 5 is x. On failure i is unchanged.
std::optional<bool> ReadFlag(QStringView d, qsizetype& i) {
  qsizetype j = i;
  while (j < d.size() && IsPathBlank(d[j])) ++j;
  if (j < d.size() && d[j] == u',') ++j;
  while (j < d.size() && IsPathBlank(d[j])) ++j;
  if (j >= d.size() || (d[j] != u'0' && d[j] != u'1')) return std::nullopt;
  i = j + 1;
  return d[j] == u'1';
}

// Signed angle from u to v, in (-pi, pi], from the atan2 of their cross and dot products.
double Angle(double ux, double uy, double vx, double vy) {
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The endpoint arc of SVG from the current point to p1, as cubic segments.
void ArcTo(QPainterPath& path, QPointF p0, double rx, double ry, double phiDeg, bool large, bool sweep,
           QPointF p1) {
  if (p0 == p1) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    path.lineTo(p1);
    return;
  }
  const double phi = phiDeg * M_PI / 180.0, cp = std::cos(phi), sp = std::sin(phi);
  const double dx2 = (p0.x() - p1.x()) / 2, dy2 = (p0.y() - p1.y()) / 2;
  const double x1p = cp * dx2 + sp * dy2, y1p = -sp * dx2 + cp * dy2;
  const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
  // Radii too small to reach p1 are scaled up together until the ellipse just fits. For example,
  // rx = ry = 1 from (0,0) to (4,0) gives x1p = -2, lambda = 4 and radii of 2.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // The max absorbs a slightly negative num from rounding when the radii were just scaled to fit.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Of the two possible centres, equal flags take the one on the other side.
  if (large == sweep) coef = -coef;
  const double cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
  const double cx = cp * cxp - sp * cyp + (p0.x() + p1.x()) / 2;
  const double cy = sp * cxp + cp * cyp + (p0.y() + p1.y()) / 2;
  const double theta1 = Angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = Angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // A sweep flag of 0 needs a negative turn and a flag of 1 a positive one, so delta is moved by a
  // full turn when its sign disagrees.
  if (!sweep && delta > 0) delta -= 2 * M_PI;
  if (sweep && delta < 0) delta += 2 * M_PI;
  // A quarter turn a segment; delta lies within one turn, or is NaN when the
  // end points overflowed, which the clamp keeps from the conversion.
  const double quarters = std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9);
  // For example, delta = 3pi/4 gives 1.5 and so 2 segments. The 1e-9 keeps an exact quarter turn
  // at 1 segment, and a NaN fails both comparisons and gets 1.
  const int segments = quarters >= 1 && quarters <= 4 ? static_cast<int>(quarters) : quarters > 4 ? 4 : 1;
  // Each segment's control points lie 4/3 tan(step/4) along the ellipse's tangents at its ends.
  const double step = delta / segments, alpha = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double t) {
    return QPointF(cx + rx * cp * std::cos(t) - ry * sp * std::sin(t),
                   cy + rx * sp * std::cos(t) + ry * cp * std::sin(t));
  };
  auto tangent = [&](double t) {
    return QPointF(-rx * cp * std::sin(t) - ry * sp * std::cos(t),
                   -rx * sp * std::sin(t) + ry * cp * std::cos(t));
  };
  for (int k = 0; k < segments; ++k) {
    const double a = theta1 + k * step, b = a + step;
    // The last segment ends exactly at p1, so no rounding drift is left for the next command.
    const QPointF end = k + 1 == segments ? p1 : point(b);
    path.cubicTo(point(a) + alpha * tangent(a), point(b) - alpha * tangent(b), end);
  }
}

// Numbers per command; -1 marks a letter that is no command (Z is handled before this is asked).
int ArgCount(QChar upper) {
  switch (upper.unicode()) {
    case u'M':
    case u'L':
    case u'T':
      return 2;
    case u'H':
    case u'V':
      return 1;
    case u'C':
      return 6;
    case u'S':
    case u'Q':
      return 4;
    case u'A':
      return 7;
    default:
      return -1;
  }
}

}  // namespace

bool ParseSvgPathData(QStringView d, QPainterPath& path) {
  // Starting from the path's current position lets the data continue a path already begun.
  QPointF cur = path.currentPosition(), start = cur, lastCubic = cur, lastQuad = cur;
  QChar cmd, prev;
  qsizetype i = 0;
  const qsizetype n = d.size();
  while (true) {
    while (i < n && (IsPathBlank(d[i]) || d[i] == u',')) ++i;
    if (i >= n) return true;
    if (d[i].isLetter()) {
      cmd = d[i++];
      // Z takes no arguments and returns the current point to the start of the subpath. It also
      // becomes prev, so a following S or T does not reflect.
      if (cmd == u'Z' || cmd == u'z') {
        path.closeSubpath();
        cur = start;
        prev = cmd;
        continue;
      }
      if (ArgCount(cmd.toUpper()) < 0) return false;
    } else if (cmd.isNull() || cmd == u'Z' || cmd == u'z') {
      return false;  // a number without a command
    }
    const QChar up = cmd.toUpper();
    const bool rel = cmd != up;
    double a[7];
    const int count = ArgCount(up);
    for (int k = 0; k < count; ++k) {
      if (up == u'A' && (k == 3 || k == 4)) {
        auto f = ReadFlag(d, i);
        if (!f) return false;
        a[k] = *f ? 1 : 0;
        continue;
      }
      auto v = ReadSvgNumber(d, i);
      if (!v) return false;
      a[k] = *v;
    }
    // Relative points are all offset by the current point at the start of the command, so a
    // relative C's three points share one origin.
    const QPointF o = rel ? cur : QPointF(0, 0);
    auto pt = [&](int k) { return QPointF(a[k], a[k + 1]) + o; };
    const QChar prevUp = prev.toUpper();
    switch (up.unicode()) {
      case u'M':
        cur = start = pt(0);
        path.moveTo(cur);
        cmd = rel ? u'l' : u'L';  // further pairs are lines
        break;
      case u'L':
        cur = pt(0);
        path.lineTo(cur);
        break;
      case u'H':
        cur.setX(a[0] + (rel ? cur.x() : 0));
        path.lineTo(cur);
        break;
      case u'V':
        cur.setY(a[0] + (rel ? cur.y() : 0));
        path.lineTo(cur);
        break;
      case u'C':
        lastCubic = pt(2);
        cur = pt(4);
        path.cubicTo(pt(0), lastCubic, cur);
        break;
      case u'S': {
        // The first control point is the last one reflected about the current point, but only
        // after C or S. For example, cur (10,0) and lastCubic (8,2) give (12,-2).
        const QPointF c1 = (prevUp == u'C' || prevUp == u'S') ? 2 * cur - lastCubic : cur;
        lastCubic = pt(0);
        cur = pt(2);
        path.cubicTo(c1, lastCubic, cur);
        break;
      }
      case u'Q':
        lastQuad = pt(0);
        cur = pt(2);
        path.quadTo(lastQuad, cur);
        break;
      case u'T':
        // Likewise for T, whose reflection only follows Q or T; otherwise the control point is the
        // current point.
        lastQuad = (prevUp == u'Q' || prevUp == u'T') ? 2 * cur - lastQuad : cur;
        cur = pt(0);
        path.quadTo(lastQuad, cur);
        break;
      case u'A': {
        const QPointF end = pt(5);
        ArcTo(path, cur, a[0], a[1], a[2], a[3] != 0, a[4] != 0, end);
        cur = end;
        break;
      }
    }
    prev = up;
  }
}

}  // namespace ORV
