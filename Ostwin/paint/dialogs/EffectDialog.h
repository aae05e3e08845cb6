#pragma once
// ORV::PAINTVIEW::EffectDialog: the one before-and-after dialog with
// parameters, built from a row of the effect table: a slider row (or, for
// "Max RGB Color", an option) per parameter across the window's width. Every
// change of a control recomputes the "after" picture from the source with
// the controls' values; the values of the last recomputation are kept (the
// initial values before the first) and are what the caller applies after
// "Ok". A field left empty or out of its range keeps the last values.
//
// The nine effect dialogs are this dialog under their own names (below).
//
// Ownership: built on the caller's stack; the parameter controls are owned
// by the dialog (one per row, in the child list in row order).
#include <memory>
#include <vector>

#include "EffectTable.h"
#include "OptionEx.h"
#include "SliderEdit.h"
#include "Standard.h"

namespace ORV::PAINTVIEW {

class EffectDialog : public Standard {
 public:
  EffectDialog(EffectKind kind, const QImage& preview);

  EffectKind Kind() const { return choice_.kind; }
  // The values of the last recomputation, in the table's row order.
  const EffectChoice& Choice() const { return choice_; }
  int Value(int row) const { return choice_.values[size_t(row)]; }

  // The control of a row: the slider row (null for the option) and the
  // option (null for a slider row).
  GUI_EX::SliderEdit* SliderRow(int row) const;
  GUI_EX::OptionEx* Option(int row) const;

  // The first parameter's value, as the dialog's own value.
  Upp::Value GetData() const override;

  // Reads the controls, keeps their values and shows the effect on the
  // source.
  void Recompute();

 private:
  EffectChoice choice_;
  std::vector<std::unique_ptr<Upp::Ctrl>> controls_;
};

// The nine effect dialogs of the painter, each a row of the effect table.
template <EffectKind K>
class EffectDialogOf : public EffectDialog {
 public:
  explicit EffectDialogOf(const QImage& preview) : EffectDialog(K, preview) {}
};
using ImageContrast = EffectDialogOf<EffectKind::Contrast>;
using ImageSharpen = EffectDialogOf<EffectKind::Sharpen>;
using ImageEqualight = EffectDialogOf<EffectKind::Equalight>;
using ImageColorize = EffectDialogOf<EffectKind::Colorize>;
using ImageMinMaxColor = EffectDialogOf<EffectKind::MinMaxColor>;
using ImageMaxRGB = EffectDialogOf<EffectKind::MaxRgb>;
using ImageColorToAlpha = EffectDialogOf<EffectKind::ColorToAlpha>;
using ImagePosterize = EffectDialogOf<EffectKind::Posterize>;
using ImageSepia = EffectDialogOf<EffectKind::Sepia>;

}  // namespace ORV::PAINTVIEW
