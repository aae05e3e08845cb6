/*
 * Sizes a check option from its box skin plus the label's width, then draws the on or off box with
 * the label vertically centred to its right.
 */
#include "GUIOption.h"

#include <algorithm>

#include "GuiPainter.h"

GUIOption::GUIOption(GuiPainter& painter) : GUI(painter) { Resize(); }

void GUIOption::SetLabel(const char* text) {
  label_ = text;
  Resize();
}

void GUIOption::Resize() {
  const SkinSize box = SkinSizeOf(Skin::OptionOff);
  // Example: the label "Sound" measures only "d", and a three-character label measures the empty
  // string at its end.
  const char* measured = label_.c_str() + std::min<size_t>(4, label_.size());
  SetSize(box.width + box.height + static_cast<float>(painter_.TextWidth(measured)), box.height);
}

void GUIOption::Draw() {
  const float x = originX_ + rect_.x1, y = originY_ + rect_.y1;
  painter_.DrawSkin(value_ != 0 ? Skin::OptionOn : Skin::OptionOff, x, y);
  if (label_.empty()) return;
  const int halfHeight = painter_.TextHeight() / 2;
  // The label starts 2 pixels past the box image, not at the box-plus-height offset that Resize
  // adds to the width.
  painter_.DrawText(x + SkinSizeOf(Skin::OptionOff).width + 2,
                    y + rect_.Height() * 0.5f - static_cast<float>(halfHeight), label_.c_str(),
                    kGuiTextColour);
}
