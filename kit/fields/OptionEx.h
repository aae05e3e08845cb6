#pragma once
// GUI_EX::OptionEx: a check box drawn from the skin's eight option images,
// with its text in a label beside the box; the press is PressButton's. Held
// by value by its window; the owner sets and reads `checked` directly. Transparent, takes the focus on a
// click. Stored as one byte: 1 checked, 0 not; any non-zero byte loads as
// checked, a short read keeps the state.
#include "LabelEx.h"
#include "PressButton.h"

namespace GUI_EX {

class OptionEx : public PressButton {
 public:
  static constexpr int kTextLeft = 17;  // the box (13) and a gap of 4

  // The user toggled the box (the action runs right after).
  Upp::Event<> WhenChange;

  bool checked = false;
  LabelEx label;

  OptionEx();

  // The skin image for the current state.
  QImage BoxImage() const;

  Upp::Value GetData() const override;
  void Serialize(Upp::Stream& s) override;
  void Paint(Upp::Draw& w) override;
  // Enter toggles a focused option and still goes on to the parent.
  bool Key(Upp::dword key, int count) override;
  void GotFocus() override;
  void LostFocus() override;
  QSize GetMinSize() const override;

 protected:
  // A click takes the focus and toggles.
  void Released() override { SetFocus(); }
  void Click() override { Toggle(); }

 private:
  void Toggle();
};

}  // namespace GUI_EX
