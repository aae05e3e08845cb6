/*
 * Sizes a button from its normal skin and turns presses into a value: 1 while held, or a flip in
 * option mode. Draws the matching skin stretched over the rectangle, with the label centred.
 */
#include "GUIButton.h"

#include "GuiPainter.h"

GUIButton::GUIButton(GuiPainter& painter) : GUI(painter) {
  const SkinSize size = SkinSizeOf(Skin::ButtonNormal);
  SetSize(size.width, size.height);
}

// Option mode turns 0 into 1 and any nonzero value into 0; push mode always sets 1.
void GUIButton::MouseDown(GuiPoint) { value_ = option_ ? value_ == 0 : 1; }

void GUIButton::MouseUp(GuiPoint) {
  // A toggle keeps its value through the release.
  if (!option_) value_ = 0;
}

void GUIButton::Draw() {
  const float x1 = originX_ + rect_.x1, y1 = originY_ + rect_.y1;
  painter_.DrawSkinOver(value_ != 0 ? Skin::ButtonPressed : Skin::ButtonNormal, x1, y1, originX_ + rect_.x2,
                        originY_ + rect_.y2, kGuiSkinColour);
  if (label_.empty()) return;
  // Both halves use integer division, so a 51-pixel label gives 25 and odd sizes sit half a pixel
  // off centre.
  const int halfWidth = painter_.TextWidth(label_.c_str()) / 2;
  const int halfHeight = painter_.TextHeight() / 2;
  painter_.DrawText(x1 + rect_.Width() * 0.5f - static_cast<float>(halfWidth),
                    y1 + rect_.Height() * 0.5f - static_cast<float>(halfHeight), label_.c_str(),
                    kGuiTextColour);
}
