#pragma once
// GUI_EX::StatusBarEx: the skinned strip docked at the bottom of a window, on
// which the window places its own status controls (as children). Its
// bottom-right corner is a size grip: pressing it hands a resize from the
// bottom-right edges to the window system (Upp::WindowSystem), since the
// kit's windows have no system frame to grab. Held by value by its window,
// which adds it with AddFrame; it owns nothing.
#include "AlignedFrame.h"

namespace GUI_EX {

class StatusBarEx : public AlignedFrame {
 public:
  static constexpr int kHeight = 30;

  StatusBarEx();

  bool grip = true;

  // The grip flag is set and the bar's top-level window is a kit window
  // that says it is sizeable and is neither maximised nor full screen.
  bool IsGripActive() const;
  // The grip's corner, in view coordinates.
  QRect GripRect() const;

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightDown(QPoint p, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;

 private:
  bool OnGrip(QPoint p) const;
};

}  // namespace GUI_EX
