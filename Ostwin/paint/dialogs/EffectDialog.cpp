/*
 * Builds an effect's before-and-after dialog from its table row and keeps the chosen values in
 * step with its controls. The constructor creates one control per parameter in table order, so a
 * control's index is also its value's index. Each control's change calls Recompute, which reads
 * every control, stores the values in choice_ and redraws the "after" picture.
 */
#include "EffectDialog.h"

namespace ORV::PAINTVIEW {

namespace {
constexpr int kOptionMargin = 8;
}  // namespace

// choice_ starts at the table's initial values, so Choice() is valid even when no control is ever
// touched.
EffectDialog::EffectDialog(EffectKind kind, const QImage& preview) : choice_(InitialChoice(kind)) {
  const EffectSpec& spec = SpecOf(kind);
  SetBefore(preview);
  SetUp(spec.title, kWidth, spec.height);
  for (const EffectParam& p : spec.params) {
    if (p.option) {
      auto option = std::make_unique<GUI_EX::OptionEx>();
      option->checked = p.initial != 0;
      option->label.SetText(p.label);
      option->HSizePos(kOptionMargin, kOptionMargin).TopPos(p.top, GUI_EX::SliderEdit::kRowHeight);
      option->WhenAction = [this] { Recompute(); };
      Add(*option);
      controls_.push_back(std::move(option));
      continue;
    }
    auto row = std::make_unique<GUI_EX::SliderEdit>();
    row->MinMax(p.min, p.max).SetLabel(p.label);
    row->SetData(p.initial);
    row->HSizePos(0, 0).TopPos(p.top, GUI_EX::SliderEdit::kRowHeight);
    row->WhenAction = [this] { Recompute(); };
    Add(*row);
    controls_.push_back(std::move(row));
  }
  // Draws the first "after" picture from the initial values.
  Recompute();
}

GUI_EX::SliderEdit* EffectDialog::SliderRow(int row) const {
  return dynamic_cast<GUI_EX::SliderEdit*>(controls_.at(size_t(row)).get());
}

GUI_EX::OptionEx* EffectDialog::Option(int row) const {
  return dynamic_cast<GUI_EX::OptionEx*>(controls_.at(size_t(row)).get());
}

Upp::Value EffectDialog::GetData() const { return Value(0); }

void EffectDialog::Recompute() {
  std::vector<int> values;
  for (size_t i = 0; i < controls_.size(); ++i) {
    // The cast to an option is null on slider rows, so each index is read by exactly one of the
    // two branches.
    if (const GUI_EX::OptionEx* option = Option(int(i))) {
      values.push_back(option->checked ? 1 : 0);
      continue;
    }
    const Upp::Value v = SliderRow(int(i))->GetData();
    if (Upp::IsNull(v)) return;  // an empty or rejected field: keep the last values
    values.push_back(v.ToInt());
  }
  // Values replace choice_ only after every control was read; a single null field leaves all
  // previous values in place.
  choice_.values = std::move(values);
  SetAfter(ApplyEffect(choice_, source));
  Refresh();
}

}  // namespace ORV::PAINTVIEW
