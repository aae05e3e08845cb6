/*
 * Holds the painter's effect table and turns a chosen effect with its values into a processed
 * image. Each row gives a kind, the dialog's title and height, and for each parameter a label,
 * minimum, maximum, initial value and top position, plus an option flag on one row. SpecOf finds a
 * kind's row, InitialChoice collects its initial values, and ApplyEffect clamps values into the
 * row's ranges before calling the matching filter.
 */
#include "EffectTable.h"

#include <QColor>
#include <algorithm>

#include "ImageAdjust.h"
#include "PixelFilters.h"
#include "Sharpen.h"

namespace ORV::PAINTVIEW {

const std::vector<EffectSpec>& EffectTable() {
  // Parameter rows start at a top of 80 and sit 32 apart, with one slider or option each.
  static const std::vector<EffectSpec> table = {
      {EffectKind::Contrast, "Contrast", 193, {{"Contrast:", 0, 1024, 256, 80}}},
      {EffectKind::Sharpen, "Blur/Sharpen", 233, {{"Blur:", -256, 256, 0, 80}, {"Lever:", 1, 10, 1, 112}}},
      {EffectKind::Equalight, "Equalight", 193, {{"Equalight:", 0, 254, 0, 80}}},
      {EffectKind::Colorize,
       "Colorize",
       281,
       {{"Red:", 0, 255, 255, 80},
        {"Green:", 0, 255, 255, 112},
        {"Blue:", 0, 255, 255, 144},
        {"Alpha:", 0, 100, 100, 176}}},
      {EffectKind::MinMaxColor, "Min Max Color", 233, {{"Min:", 0, 255, 0, 80}, {"Max:", 0, 255, 255, 112}}},
      {EffectKind::MaxRgb, "Max RGB Color", 213, {{"Keep the largest channels", 0, 1, 0, 80, true}}},
      {EffectKind::ColorToAlpha,
       "Color to Alpha",
       249,
       {{"Red:", 0, 255, 255, 80}, {"Green:", 0, 255, 255, 112}, {"Blue:", 0, 255, 255, 144}}},
      {EffectKind::Posterize, "Posterize", 193, {{"Lever:", 2, 256, 256, 80}}},
      {EffectKind::Sepia, "Sepia", 193, {{"Lever:", 20, 40, 20, 80}}},
  };
  return table;
}

const EffectSpec& SpecOf(EffectKind kind) {
  const auto& table = EffectTable();
  // Finds the kind's row by a linear search over the table.
  return *std::find_if(table.begin(), table.end(), [kind](const EffectSpec& s) { return s.kind == kind; });
}

EffectChoice InitialChoice(EffectKind kind) {
  EffectChoice c{kind, {}};
  for (const EffectParam& p : SpecOf(kind).params) c.values.push_back(p.initial);
  return c;
}

QImage ApplyEffect(const EffectChoice& choice, const QImage& image) {
  const EffectSpec& spec = SpecOf(choice.kind);
  std::vector<int> v;
  for (size_t i = 0; i < spec.params.size(); ++i) {
    const EffectParam& p = spec.params[i];
    // Clamps out-of-range values and fills missing ones with the initial value. For example,
    // Contrast with value 2000 gives 1024, and Sharpen with values {40} gives {40, 1}.
    v.push_back(i < choice.values.size() ? std::clamp(choice.values[i], p.min, p.max) : p.initial);
  }
  switch (choice.kind) {
    case EffectKind::Contrast:
      return Contrast(image, v[0]);
    case EffectKind::Sharpen:
      // The lever is squared before it is passed, so a lever of 3 passes 9.
      return BlurPasses(image, v[0], v[1] * v[1]);
    case EffectKind::Equalight:
      return Equalight(image, v[0]);
    case EffectKind::Colorize:
      return Colorize(image, QColor(v[0], v[1], v[2]), v[3]);
    case EffectKind::MinMaxColor:
      return MinMaxRgb(image, v[0], v[1]);
    case EffectKind::MaxRgb:
      return MaxRgb(image, v[0]);
    case EffectKind::ColorToAlpha:
      return ColorToAlpha(image, QColor(v[0], v[1], v[2]));
    case EffectKind::Posterize:
      return Posterize(image, v[0]);
    case EffectKind::Sepia:
      return Sepia(image, v[0]);
  }
  // A kind outside the switch returns the image unchanged.
  return image;
}

}  // namespace ORV::PAINTVIEW
