#pragma once
// GUI_EX::SliderEdit: a row of a label, a slider and an integer field kept
// in step (the painter's and the font dialog's settings). Held by value by
// its window; the three parts are its members and children.
//
// Invariants: `min` and `max` are the range last given to MinMax (0 and 100
// until then, the slider's own default) and are the range of both parts.
// The row is transparent and takes no focus itself. The slider holds the
// row's value: the last value the field accepted (a text that gives none
// leaves it), or what SetData gave. Stored as twelve bytes: that value,
// `min`, `max`, each a signed 32-bit integer.
#include "EditIntExt.h"
#include "LabelCtrl.h"
#include "Slider.h"

namespace GUI_EX {

class SliderEdit : public Upp::Ctrl {
 public:
  static constexpr int kLabelLeft = 4, kLabelWidth = 88;
  static constexpr int kSliderLeft = 100, kSliderRight = 76;
  static constexpr int kEditRight = 12, kEditWidth = 56;
  static constexpr int kRowHeight = 24;

  Slider slider;
  EditIntExt edit;
  LabelCtrl label;
  int min = 0, max = 100;

  SliderEdit();

  SliderEdit& MinMax(int mn, int mx);
  // The label's text, right-aligned before the slider.
  SliderEdit& SetLabel(const QString& text);

  // Both parts; Null hides the thumb and empties the field.
  void SetData(const Upp::Value& v) override;
  Upp::Value GetData() const override;
  void Serialize(Upp::Stream& s) override;

 private:
  void SliderToEdit();
  void EditToSlider();
};

}  // namespace GUI_EX
