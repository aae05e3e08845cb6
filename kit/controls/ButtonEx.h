#pragma once
// GUI_EX::ButtonEx: the kit's push button: a skin state image drawn nine-slice
// behind a LabelEx (text and image), in one of three looks (normal, flat,
// ribbon). The scroll bars' arrows, the ribbon's buttons and the question
// box's buttons are ButtonEx. The press is PressButton's. Held by value by
// its window (or its scroll bar) and placed in the owner's child list.
//
// Invariants: the button shows itself pushed while it is pressed or
// `pushed` is set; the button's enabled flag is its own (Enable/Disable) and
// is reported only while the widget itself is enabled too.
#include <QImage>
#include <QSize>
#include <QString>

#include "LabelEx.h"
#include "PressButton.h"

namespace GUI_EX {

class ButtonEx : public PressButton {
 public:
  // What the button draws behind its label: the normal look's image in
  // every state, the flat look's only when hot or pushed, the ribbon's
  // likewise with the ribbon images.
  enum class Look { Normal, Flat, Ribbon };

  ButtonEx();

  Upp::Event<> WhenClick;
  Upp::Event<> WhenRepeat;  // auto-repeat while the left button is held on it

  LabelEx label;
  // Held down by its owner (a push button) or on (a toggle button).
  bool pushed = false;
  Look look = Look::Normal;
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
  void LeftRepeat(QPoint p, Upp::dword keyflags) override;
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
  // The state the look shows and the byte stores: a push button is pushed
  // while pressed or held.
  virtual bool ShowsPushed() const { return pushed || IsPressed(); }

 protected:
  bool Active() const override { return IsEnabled() && IsEditable(); }
  void Released() override;
  void Click() override { WhenClick(); }

 private:
  bool enabled_ = true;
};

}  // namespace GUI_EX
