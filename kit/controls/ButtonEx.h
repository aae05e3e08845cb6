#pragma once
// GUI_EX::ButtonEx: the kit's push button: a skin state image drawn nine-slice
// behind a LabelEx (text and image), in one of three looks (normal, flat,
// ribbon). The scroll bars' arrows, the ribbon's buttons and the question
// box's buttons are ButtonEx. Held by value by its window (or its scroll bar)
// and placed in the owner's child list.
//
// Invariants: `pushed` of a push button is set only between press and
// release; the button's enabled flag is its own (Enable/Disable) and is
// reported only while the widget itself is enabled too.
#include <QImage>
#include <QSize>
#include <QString>

#include "Ctrl.h"
#include "LabelEx.h"

namespace GUI_EX {

class ButtonEx : public Upp::Ctrl {
 public:
  ButtonEx();

  Upp::Event<> WhenClick;
  Upp::Event<> WhenRepeat;  // auto-repeat while the left button is held on it

  LabelEx label;
  bool pushed = false;  // pressed (push button) or on (toggle button)
  bool hot = false;     // the mouse is over the button
  bool flatLook = false;
  bool ribbonLook = false;
  bool normalLook = true;
  bool focusOnClick = true;
  QSize minSize{20, 20};

  ButtonEx& SetLabel(const QString& text);
  ButtonEx& SetImage(const QImage& image);
  // 0 left or 2 centre, for both text and image.
  ButtonEx& SetHAlign(int a);

  Upp::Value GetData() const override;
  // One byte: 1 when pushed.
  void Serialize(Upp::Stream& s) override;
  void Paint(Upp::Draw& w) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftRepeat(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  // An interrupted press leaves the button as it was before it.
  void CancelMode() override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void GotFocus() override;
  void LostFocus() override;
  QSize GetMinSize() const override;

  virtual void Enable(bool b = true);
  virtual void Disable() { Enable(false); }
  virtual bool IsEnabled() const;
  virtual void SetMinSize(int cx, int cy);

  // The skin image the look draws in the current state; null for none.
  QImage StateImage() const;

 protected:
  bool Active() const { return IsEnabled() && IsEditable(); }
  // The release point lies strictly inside the button.
  bool Inside(QPoint p) const;

 private:
  bool enabled_ = true;
};

}  // namespace GUI_EX
