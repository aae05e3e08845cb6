#pragma once
// Probes for the kit's controls under the test skin (every skin image a solid
// colour coding its index): which skin image covers a pixel of a rendered
// control, and a host window that places one control for mouse tests.
#include <QImage>
#include <QTest>
#include <string>

#include "Ctrl.h"
#include "GUI_EX_O2010B.h"
#include "PixelProbe.h"

namespace kittest {

// The index of the skin image whose test colour the pixel has, -1 for none.
inline int SkinAt(const QImage& img, int x, int y) {
  if (!img.rect().contains(x, y)) return -1;
  return GUI_EX_O2010B::List().TestIndexOf(img.pixel(x, y));
}
inline int SkinAt(const QImage& img, QPoint p) { return SkinAt(img, p.x(), p.y()); }

// A plain top-level control of the given size holding the control under
// test at `r`, shown on the offscreen screen.
class Host : public Upp::Ctrl {
 public:
  explicit Host(QSize size = QSize(300, 200)) { SetRect(QRect(QPoint(50, 50), size)); }
  void Place(Upp::Ctrl& c, const QRect& r) {
    Add(c);
    c.SetRect(r);
    show();
    SyncLayout();
  }
  // Makes the window the active one, so that a control in it can hold the
  // focus.
  bool Activate() {
    activateWindow();
    return QTest::qWaitForWindowActive(this, 1000);
  }
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(1, 2, 3)); }
};

}  // namespace kittest
