// Upp::WindowSystem: the seam through which the kit's own caption, border
// frames and size grip hand a move or a resize to the window manager.
//
// The kit draws its windows without the system's decoration, so the window
// manager learns of a drag only when we ask it to carry one out. The real
// seam calls QWindow::startSystemMove / startSystemResize on the top-level
// window; tests install a recording one. The installed seam is not owned by
// the kit: whoever installs it keeps it alive until it is replaced.
#pragma once

#include <QWidget>

namespace Upp {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Starts an interactive move of `top` (a top-level widget).
  virtual void StartMove(QWidget& top) = 0;
  // Starts an interactive resize of `top` along `edges`.
  virtual void StartResize(QWidget& top, Qt::Edges edges) = 0;
};

// The seam in use: the installed one, else the real one.
WindowSystem& GetWindowSystem();
// Installs `seam` (nullptr restores the real one); returns the previous
// installed seam (nullptr when the real one was in use).
WindowSystem* SetWindowSystem(WindowSystem* seam);

}  // namespace Upp
