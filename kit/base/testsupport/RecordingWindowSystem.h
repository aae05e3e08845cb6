#pragma once
// kittest::RecordingWindowSystem: a window-system seam that records the moves
// and resizes the kit asks for instead of handing them to the window manager.
// kittest::ScopedWindowSystem installs a seam for its lifetime (the seam is
// not owned and must outlive the scope), then restores the previous one.
#include <QPointer>
#include <vector>

#include "WindowSystem.h"

namespace kittest {

class RecordingWindowSystem : public Upp::WindowSystem {
 public:
  struct Call {
    bool resize = false;  // false: a move
    QPointer<QWidget> top;
    Qt::Edges edges;  // empty for a move
  };

  std::vector<Call> calls;

  void StartMove(QWidget& top) override { calls.push_back({false, &top, {}}); }
  void StartResize(QWidget& top, Qt::Edges edges) override { calls.push_back({true, &top, edges}); }

  int Moves() const { return Count(false); }
  int Resizes() const { return Count(true); }

 private:
  int Count(bool resize) const {
    int n = 0;
    for (const Call& c : calls) n += c.resize == resize;
    return n;
  }
};

class ScopedWindowSystem {
 public:
  explicit ScopedWindowSystem(Upp::WindowSystem& seam) : previous_(Upp::SetWindowSystem(&seam)) {}
  ~ScopedWindowSystem() { Upp::SetWindowSystem(previous_); }
  ScopedWindowSystem(const ScopedWindowSystem&) = delete;
  ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;

 private:
  Upp::WindowSystem* previous_;
};

}  // namespace kittest
