/*
 * Lists the gallery's twenty-three effects in gallery order. Each entry holds its command number,
 * its label, a second name, and how it asks before running. It also holds either an effect kind
 * for the parameter dialog or a function that makes the result or the preview. PaintEffectOf finds
 * an entry by its command number, and the painter dispatches on the entry's Ask value.
 */
#include "PaintEffects.h"

#include <Qt>

#include "PixelFilters.h"
#include "Sharpen.h"

namespace ORV {

namespace {

using PAINTVIEW::EffectKind;
using PaintEffectAsk = PaintEffect::Ask;

// What "Shadow" shows before it is confirmed: the shape in black.
QImage PaintEffectShadowPreview(const QImage& img) { return FillRgbKeepAlpha(Sharpen(img, -250), Qt::black); }

// Binding the colour rotation's integer as a template argument gives a plain function whose
// address fits the table's function field.
template <int Kind>
QImage PaintEffectRotateColor(const QImage& img) {
  return RotateColor(img, Kind);
}

}  // namespace

const std::array<PaintEffect, kPaintEffectCount>& PaintEffects() {
  // Built once, on the first call. Parameters entries carry a kind and no function, and the Shadow
  // entry's function only makes the preview, since the painter draws the shadow itself. Numbers 23
  // and 24 are skipped because the painter's rotation commands use them.
  static const std::array<PaintEffect, kPaintEffectCount> effects = {{
      {16, "Contrast", "ResizeCanvas", PaintEffectAsk::Parameters, EffectKind::Contrast},
      {17, "Etched", "ResizeImage", PaintEffectAsk::Confirm, {}, &Etched},
      {18, "Blur", "ImageCrop", PaintEffectAsk::Parameters, EffectKind::Sharpen},
      {19, "Invert", "Rotate", PaintEffectAsk::Confirm, {}, &InvertColors},
      {20, "Equalight", "Scale", PaintEffectAsk::Parameters, EffectKind::Equalight},
      {21, "Shadow", "Scale", PaintEffectAsk::Shadow, {}, &PaintEffectShadowPreview},
      {22, "Colorise", "Scale", PaintEffectAsk::Parameters, EffectKind::Colorize},
      {27, "RGB->RBG", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<0>},
      {28, "RGB->BGR", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<1>},
      {29, "RGB->BRG", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<2>},
      {30, "RGB->GRB", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<3>},
      {31, "RGB->GBR", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<4>},
      {32, "RGB->RED", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<5>},
      {33, "RGB->GREEN", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<6>},
      {34, "RGB->BLUE", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<7>},
      {35, "RGB->ALPHA", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<8>},
      {36, "RGB->GRAY", "Skew", PaintEffectAsk::Confirm, {}, &PaintEffectRotateColor<9>},
      {37, "min max color", "Skew", PaintEffectAsk::Parameters, EffectKind::MinMaxColor},
      {38, "Max RGB", "Skew", PaintEffectAsk::Parameters, EffectKind::MaxRgb},
      {39, "Color To Alpha", "Skew", PaintEffectAsk::Parameters, EffectKind::ColorToAlpha},
      {40, "Value Invert", "Skew", PaintEffectAsk::Nothing, {}, &ValueInvert},
      {41, "Posterize", "Skew", PaintEffectAsk::Parameters, EffectKind::Posterize},
      {42, "Sepia", "Skew", PaintEffectAsk::Parameters, EffectKind::Sepia},
  }};
  return effects;
}

std::optional<PaintEffect> PaintEffectOf(int command) {
  // A linear search that returns a copy of the first match; an unknown command, such as any of the
  // painter's fixed command numbers, gives nullopt.
  for (const PaintEffect& e : PaintEffects())
    if (e.command == command) return e;
  return std::nullopt;
}

}  // namespace ORV
