/*
 * Holds the process-wide seam pointer and the Qt-backed default that GetWindowSystem falls back
 * to.
 */
#include "WindowSystem.h"

#include <QWindow>

namespace Upp {
namespace {

class QtWindowSystem final : public WindowSystem {
 public:
  void StartMove(QWidget& top) override {
    // A widget that has no native window yet has no handle, and the request is dropped.
    if (QWindow* w = top.windowHandle()) w->startSystemMove();
  }
  void StartResize(QWidget& top, Qt::Edges edges) override {
    if (QWindow* w = top.windowHandle()) w->startSystemResize(edges);
  }
};

WindowSystem* installed = nullptr;

}  // namespace

WindowSystem& GetWindowSystem() {
  static QtWindowSystem real;
  return installed ? *installed : real;
}

WindowSystem* SetWindowSystem(WindowSystem* seam) {
  WindowSystem* previous = installed;
  // The caller keeps the returned seam so that it can restore it.
  installed = seam;
  return previous;
}

}  // namespace Upp
