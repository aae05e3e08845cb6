#pragma once
// The painter's effects gallery as one table: per effect its command number
// (16..22, then 27..42, in gallery order), its label (also the title of its
// confirmation), its gallery picture, and what choosing it does. The gallery
// is built from the table and a command is carried out through the same row,
// so an effect's number, label and operation are written once. No widgets.
#include <QImage>

#include <array>
#include <optional>

#include "EffectTable.h"

namespace ORV {

struct PaintEffect {
  enum class Ask {
    Nothing,     // applied at once
    Confirm,     // a before-and-after picture to confirm; `apply` does it
    Parameters,  // the effect dialog of `kind`
    Shadow,      // confirmed, then the image grows by its shadow
  };
  int command;
  const char* label;
  const char* image;  // the PaintImg picture's name
  Ask ask;
  PAINTVIEW::EffectKind kind = PAINTVIEW::EffectKind::Contrast;  // for Parameters
  QImage (*apply)(const QImage&) = nullptr;                      // for Nothing, Confirm and Shadow's preview
};

inline constexpr std::size_t kPaintEffectCount = 23;

const std::array<PaintEffect, kPaintEffectCount>& PaintEffects();
// The row of a command; nothing for a command that is no effect.
std::optional<PaintEffect> PaintEffectOf(int command);

}  // namespace ORV
