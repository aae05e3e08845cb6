#include "SliderEdit.h"

#include <algorithm>

namespace GUI_EX {

SliderEdit::SliderEdit() {
  Transparent();
  NoWantFocus();
  label.Label().ink = Qt::black;
  Add(label);
  Add(slider);
  Add(edit);
  label.LeftPos(kLabelLeft, kLabelWidth).TopPos(0, kRowHeight);
  slider.HSizePos(kSliderLeft, kSliderRight).TopPos(0, kRowHeight);
  edit.RightPos(kEditRight, kEditWidth).TopPos(0, kRowHeight);
  slider.step = 1;
  slider.round_step = true;
  slider.WhenAction = [this] { SliderToEdit(); };
  slider.WhenSlideEnd = [this] { SliderToEdit(); };
  edit.WhenAction = [this] { EditToSlider(); };
  edit.WhenEnter = [this] { EditToSlider(); };
  MinMax(min, max);
  SetData(0);
}

SliderEdit& SliderEdit::MinMax(int mn, int mx) {
  min = mn;
  max = mx;
  slider.MinMax(mn, mx);
  edit.MinMax(std::min(mn, mx), std::max(mn, mx));
  return *this;
}

SliderEdit& SliderEdit::SetLabel(const QString& text) {
  label.SetText(text);
  // The label keeps its right edge where the slider begins.
  const int w = std::min(kLabelWidth, label.Label().textWidth);
  label.LeftPos(kLabelLeft + kLabelWidth - w, w);
  return *this;
}

void SliderEdit::SetData(const Upp::Value& v) {
  slider.SetData(v);
  edit.SetData(v);
}

Upp::Value SliderEdit::GetData() const { return slider.GetData(); }

void SliderEdit::SliderToEdit() {
  edit.SetData(slider.value);
  edit.SetFocus();
  Action();
}

void SliderEdit::EditToSlider() {
  // A text with no value (rejected, or empty while being typed) leaves the
  // slider at the last accepted value, which is the row's data.
  const Upp::Value v = edit.GetData();
  if (!Upp::IsNull(v)) slider.SetData(v);
  edit.SetFocus();
  Action();
}

void SliderEdit::Serialize(Upp::Stream& s) {
  std::int32_t v = slider.value, mn = min, mx = max;
  s % v % mn % mx;
  // A short read keeps the row as it was.
  if (s.IsLoading() && !s.IsError()) {
    MinMax(mn, mx);
    SetData(v);
  }
}

}  // namespace GUI_EX
