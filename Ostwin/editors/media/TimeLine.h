#pragma once
// ORV::ANIMATION::TimeLine: the animation window's frame ruler: a tick every
// 8 pixels from x 15, a longer tick and the frame number every sixth frame,
// and a red line at the current frame, which a press or a drag moves to the
// nearest tick. Nothing else reads the current frame. Held by value by the
// animation window, docked at its bottom.
#include "Ctrl.h"

namespace ORV::ANIMATION {

class TimeLine : public Upp::Ctrl {
 public:
  int current = 0;

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightDown(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
};

}  // namespace ORV::ANIMATION
