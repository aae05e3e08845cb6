#pragma once
// GUI_EX::LabelCtrl: a control that is just a label (text and image aligned
// left, centred vertically, no gap). Held by value by its window. The label's
// fields are reached through Label() (QWidget's own font() and rect() would
// otherwise be ambiguous with the label's fields).
#include "Ctrl.h"
#include "LabelEx.h"

namespace GUI_EX {

class LabelCtrl : public LabelEx, public Upp::Ctrl {
 public:
  LabelCtrl();

  LabelEx& Label() { return *this; }
  const LabelEx& Label() const { return *this; }
  // Sets and measures the text, repaints; returns the label for its fields.
  LabelEx& SetText(const QString& t);

  void Paint(Upp::Draw& w) override;
};

}  // namespace GUI_EX
