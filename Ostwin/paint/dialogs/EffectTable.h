#pragma once
// The painter's effects with parameters as one table: each row gives the
// dialog's title and height, its parameter controls (label, range, initial
// value, top) and the image operation the parameters feed. The effect
// dialog is built from a row, and the painter applies the chosen effect to
// the whole image through the same row, so preview and result cannot
// disagree. No widgets.
#include <QImage>
#include <QString>
#include <vector>

namespace ORV::PAINTVIEW {

enum class EffectKind {
  Contrast,
  Sharpen,
  Equalight,
  Colorize,
  MinMaxColor,
  MaxRgb,
  ColorToAlpha,
  Posterize,
  Sepia
};

struct EffectParam {
  QString label;
  int min, max, initial;
  int top;              // in the dialog's client area
  bool option = false;  // an on/off option (1/0) instead of a slider row
};

struct EffectSpec {
  EffectKind kind;
  QString title;
  int height;  // the dialog's, the caption included; the width is Standard's
  std::vector<EffectParam> params;
};

const std::vector<EffectSpec>& EffectTable();
const EffectSpec& SpecOf(EffectKind kind);

// The parameters of an effect as the dialog ended with them, one value per
// row of its spec, in order.
struct EffectChoice {
  EffectKind kind;
  std::vector<int> values;
};

// The spec's initial values.
EffectChoice InitialChoice(EffectKind kind);
// The effect on the image; each value is clamped into its row's range and
// missing values count as the row's initial value.
QImage ApplyEffect(const EffectChoice& choice, const QImage& image);

}  // namespace ORV::PAINTVIEW
