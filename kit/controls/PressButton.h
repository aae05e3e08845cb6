#pragma once
// GUI_EX::PressButton: the press every kit button shares (ButtonEx and its
// toggle form, Button2, OptionEx). A left press on an active button takes the
// mouse and shows the button pressed; the release ends the press, and only a
// release strictly inside the button is its click. A press that is
// interrupted (CancelMode) or ends outside clicks nothing. The mouse over the
// button makes it hot. The derived button draws from IsPressed and IsHot and
// says what its click does.
//
// Invariants: pressed only between an own press and its release or cancel,
// and only while the button holds the capture; hot from the mouse's enter to
// its leave. Both change only through the mouse virtuals here.
#include <QPoint>

#include "Ctrl.h"

namespace GUI_EX {

class PressButton : public Upp::Ctrl {
 public:
  bool IsPressed() const { return pressed_; }
  bool IsHot() const { return hot_; }

  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void CancelMode() override;

 protected:
  // Whether the button takes a press: enabled and editable.
  virtual bool Active() const { return IsEnabled() && IsEditable(); }
  // Runs at every release of an own press, before a click: the focus the
  // button takes.
  virtual void Released() {}
  // The press ended inside the button.
  virtual void Click() = 0;
  // The point lies strictly inside the button.
  bool Inside(QPoint p) const;

 private:
  bool pressed_ = false;
  bool hot_ = false;
};

}  // namespace GUI_EX
