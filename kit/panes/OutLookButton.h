#pragma once
// GUI_EX::OutLookButton: a small image button of the outlook bar's tool
// strip (a row that did not fit into the bar, or the strip's menu button).
// It paints a skin background for its hot, pressed and selected states and
// its label over it. Owned by the strip (its tool buttons) or a member of it
// (the menu button).
#include "Ctrl.h"
#include "LabelEx.h"

namespace GUI_EX {

class OutLookButton : public Upp::Ctrl {
 public:
  OutLookButton();

  Upp::Event<> WhenRelease;  // the left button went up on it
  Upp::Event<> WhenPush;     // the left button went down on it

  bool hot = false;
  bool selected = false;
  bool pressed = false;
  LabelEx label;  // centred both ways

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;

 private:
  bool Active() const { return IsEnabled() && IsEditable(); }
};

}  // namespace GUI_EX
