#pragma once
// The rules that the kit's popups (drop-down list, gallery popup, application
// menu, context menu) share: where a popup goes, the work area it must stay
// in, and one popup open at a time. A control opens itself as a popup with
// `Ctrl::PopUp`; this file holds the placement and the screen seam.
//
// Placement: the popup's target rectangle lies under the owner; when its
// bottom passes the bottom of the work area that holds (x, ownerTop) it is
// flipped above the owner, its bottom at the owner's top.
//
// The work area comes from the screen under the point unless a test has
// injected its own (ScopedWorkArea); the injection is process-wide while it
// lives and is not owned by any control.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

namespace Upp {

class Ctrl;

// The work area (screen minus panels) that holds p.
QRect GetWorkArea(QPoint p);

// While alive, GetWorkArea answers `area` for every point.
class ScopedWorkArea {
 public:
  explicit ScopedWorkArea(const QRect& area);
  ~ScopedWorkArea();
  ScopedWorkArea(const ScopedWorkArea&) = delete;
  ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;

 private:
  std::function<QRect(QPoint)> previous_;
};

// The target from x, ownerBottom, size sz; flipped to end at ownerTop when
// it would pass the bottom of `work`.
QRect PlacePopup(int x, int ownerTop, int ownerBottom, QSize sz, const QRect& work);
// The same under an owner's screen rectangle, taking the work area at the
// owner's left and top.
QRect PlacePopupUnder(const QRect& ownerScreenRect, QSize sz);

// The control open as a popup, or null.
Ctrl* GetOpenPopup();

}  // namespace Upp
