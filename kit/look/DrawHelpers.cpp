#include "DrawHelpers.h"

#include <QFontMetrics>
#include <algorithm>

#include "Look.h"

namespace GUI_EX {

int GetTextWidth(const QFont& font, const QString& text) {
  QFontMetrics fm(font);
  int width = 0;
  for (char32_t cp : text.toUcs4()) width += fm.horizontalAdvance(QString::fromUcs4(&cp, 1));
  return width;
}

void DrawRectFrame(Upp::Draw& w, int x, int y, int cx, int cy, QColor color, int width) {
  w.DrawRect(x, y, cx - width, width, color);
  w.DrawRect(x, y, width, cy - width, color);
  w.DrawRect(x + cx - width, y, width, cy, color);
  w.DrawRect(x, y + cy - width, cx, width, color);
}

void DrawDottedRect(Upp::Draw& w, int x, int y, int cx, int cy) {
  const QColor light = QColor::fromRgb(Look::FocusDotLight), dark = QColor::fromRgb(Look::FocusDotDark);
  if (cx > 0)
    for (int k = 0; k < (cx + 1) / 2; ++k)
      for (int row : {y, y + cy}) {
        w.DrawRect(x + 2 * k, row, 1, 1, light);
        w.DrawRect(x + 2 * k + 1, row, 1, 1, dark);
      }
  if (cy > 0)
    for (int k = 0; k < (cy + 1) / 2; ++k)
      for (int col : {x, x + cx}) {
        w.DrawRect(col, y + 2 * k, 1, 1, light);
        w.DrawRect(col, y + 2 * k + 1, 1, 1, dark);
      }
}

namespace {

// True when the rectangle of a small image is fully transparent. A border
// image's clear middle then needs no draw: stretched over a whole view it
// would be the largest blend of the paint, for nothing. Larger middles are
// not scanned (they are drawn).
bool ClearMiddle(const QImage& img, const QRect& r) {
  if (qint64(r.width()) * r.height() > 4096 || !img.hasAlphaChannel()) return false;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qAlpha(img.pixel(x, y)) != 0) return false;
  return true;
}

}  // namespace

void DrawImageMargins(Upp::Draw& w, int x, int y, int cx, int cy, const QImage& img, int n) {
  if (img.isNull()) return;
  if (n <= 0) {
    if (cx > 0 && cy > 0) w.DrawImage(x, y, cx, cy, img);
    return;
  }
  const int iw = img.width(), ih = img.height();
  const int midW = std::max(cx - 2 * n, 0), midH = std::max(cy - 2 * n, 0);
  const int srcW = iw - 2 * n, srcH = ih - 2 * n;  // the image's own middle
  // Draws only what has area at both ends; a part of nothing is no call.
  auto part = [&](int dx, int dy, int dw, int dh, QRect src) {
    if (dw > 0 && dh > 0 && src.width() > 0 && src.height() > 0) w.DrawImage(dx, dy, dw, dh, img, src);
  };
  part(x, y, n, n, QRect(0, 0, n, n));
  part(x + cx - n, y, n, n, QRect(iw - n, 0, n, n));
  part(x, y + cy - n, n, n, QRect(0, ih - n, n, n));
  part(x + cx - n, y + cy - n, n, n, QRect(iw - n, ih - n, n, n));
  part(x, y + n, n, midH, QRect(0, n, n, srcH));
  part(x + cx - n, y + n, n, midH, QRect(iw - n, n, n, srcH));
  part(x + n, y, midW, n, QRect(n, 0, srcW, n));
  part(x + n, y + cy - n, midW, n, QRect(n, ih - n, srcW, n));
  if (!ClearMiddle(img, QRect(n, n, srcW, srcH))) part(x + n, y + n, midW, midH, QRect(n, n, srcW, srcH));
}

}  // namespace GUI_EX
