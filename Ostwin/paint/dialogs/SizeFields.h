#pragma once
// ORV::PAINTVIEW::SizeFields: the width and height fields of the two resize
// dialogs with their labels and the "&" keep-proportions toggle. While the
// toggle is on, a change of one field sets the other from the starting size
// (rounded, clamped to the fields' range and to at least 1); a starting side
// of 0 turns the rule off rather than divide by it.
//
// Ownership: the controls are members; Attach puts them into the dialog's
// child list, so the helper lives as long as its dialog (a member of it).
#include <QSize>

#include "ButtonOptionEx.h"
#include "EditIntExt.h"
#include "LabelCtrl.h"

namespace ORV::PAINTVIEW {

class SizeFields {
 public:
  static constexpr int kMax = 10000;

  GUI_EX::LabelCtrl widthLabel, heightLabel;
  GUI_EX::EditIntExt width, height;
  GUI_EX::ButtonOptionEx keep;

  // Places the controls (the height field too; a dialog may move it) and
  // adds them to the dialog; the fields start at `start`.
  void Attach(Upp::Ctrl& dialog, QSize start);
  // The fields' size (FieldResult), each side at least 1 and at most kMax;
  // the starting side for a field that never held a number.
  QSize Result() const;

 private:
  void Follow(const GUI_EX::EditIntExt& changed, GUI_EX::EditIntExt& other, int startChanged, int startOther);
  QSize start_;
};

}  // namespace ORV::PAINTVIEW
