#include "GUIProgress.h"

#include <algorithm>

#include "base/FloatToInt.h"
#include "GuiPainter.h"

GUIProgress::GUIProgress(GuiPainter& painter) : GUI(painter) {
  const SkinSize fill = SkinSizeOf(Skin::ProgressFill);
  SetSize(fill.width, fill.height);
}

void GUIProgress::SetRect(GuiRect rect) {
  GUI::SetRect(rect);
  step_ = static_cast<float>(FloatToInt(rect_.Width())) / static_cast<float>(kMaximum);
}

void GUIProgress::SetValue(int units) {
  // A bar wider than its maximum still fills at the maximum: cap at the width.
  // Compared before truncation, so that units far beyond the maximum give a
  // full bar rather than a number without an int value.
  const int cap = std::max(kMaximum, FloatToInt(rect_.Width()));
  const float pixels = step_ * static_cast<float>(units);
  value_ = pixels >= static_cast<float>(cap) ? cap : FloatToInt(pixels);
}

void GUIProgress::Draw() {
  const float x = originX_ + rect_.x1, y = originY_ + rect_.y1;
  // Only the fill image's own texels: a position beyond it or below 0 (units
  // outside 0 ... maximum) shows a full or an empty bar.
  const float shown = std::clamp(static_cast<float>(value_), 0.f, SkinSizeOf(Skin::ProgressFill).width);
  painter_.DrawSkinPart(Skin::ProgressFill, shown, x, y);
  painter_.DrawSkin(Skin::ProgressFrame, x, y);
}
