/*
 * Computes popup rectangles against a screen work area, which a ScopedWorkArea can replace
 * process-wide through the function that Injected holds.
 */
#include "Popup.h"

#include <QGuiApplication>
#include <QScreen>

namespace Upp {
namespace {

std::function<QRect(QPoint)>& Injected() {
  static std::function<QRect(QPoint)> area;
  return area;
}

}  // namespace

QRect GetWorkArea(QPoint p) {
  if (Injected()) return Injected()(p);
  QScreen* s = QGuiApplication::screenAt(p);
  if (!s) s = QGuiApplication::primaryScreen();
  // With no screen at all the area falls back to a 65536-pixel square at the origin.
  return s ? s->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
}

ScopedWorkArea::ScopedWorkArea(const QRect& area) : previous_(Injected()) {
  Injected() = [area](QPoint) { return area; };
}

ScopedWorkArea::~ScopedWorkArea() { Injected() = previous_; }

QRect PlacePopup(int x, int ownerTop, int ownerBottom, QSize sz, const QRect& work) {
  QRect r(x, ownerBottom, sz.width(), sz.height());
  // Only the bottom edge is checked: with the work bottom at 600, an owner spanning 540..580 and a
  // height of 40, the bottom would be 620, so the top moves to 540 - 40 = 500.
  if (r.y() + r.height() > work.y() + work.height()) r.moveTop(ownerTop - sz.height());
  return r;
}

QRect PlacePopupUnder(const QRect& owner, QSize sz) {
  return PlacePopup(owner.x(), owner.y(), owner.y() + owner.height(), sz, GetWorkArea(owner.topLeft()));
}

}  // namespace Upp
