#pragma once
// ORV::PAINTVIEW::Standard: the painter's before-and-after dialog: the
// "before" and "after" pictures above "Ok" and "Cancel". The effects
// without parameters use it as it is (the caller sets both pictures); the
// effect dialogs with parameters and the rotation dialog derive from it and
// recompute the "after" picture from `source` at every change.
//
// Ownership: built on the caller's stack; pictures and labels are members in
// its child list. `source` is the dialog's own (shared) copy of the preview.
#include <QImage>

#include "PaintDialog.h"
#include "StaticImage.h"

namespace ORV::PAINTVIEW {

class Standard : public PaintDialog {
 public:
  static constexpr int kWidth = 328, kHeight = 157;
  static constexpr int kLabelGap = 4;  // between a label and its picture

  Standard();

  // The image becomes the source and both pictures.
  void SetBefore(const QImage& image);
  void SetAfter(const QImage& image);
  const QImage& GetBefore() const { return before.GetImage(); }
  const QImage& GetAfter() const { return after.GetImage(); }

  QImage source;
  StaticImage before, after;
  GUI_EX::LabelCtrl beforeLabel, afterLabel;
};

}  // namespace ORV::PAINTVIEW
