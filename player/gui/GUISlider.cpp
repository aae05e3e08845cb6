#include "GUISlider.h"

#include <algorithm>

#include "base/FloatToInt.h"
#include "GuiPainter.h"

namespace {

constexpr SkinSize kKnob = SkinSizeOf(Skin::SliderKnob);
constexpr int kKnobWidth = static_cast<int>(kKnob.width);
// The track image starts this far left of the rectangle.
constexpr float kTrackInset = 5;

// Values are kept in 64 bits so that any value a script set directly, or any
// pointer far outside the window, neither overflows nor wraps.
int ClampToRange(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, GUISlider::kMinimum, GUISlider::kMaximum));
}

}  // namespace

GUISlider::GUISlider(GuiPainter& painter) : GUI(painter) {
  value_ = 1;
  SetSize(kKnob.width, kKnob.height);
}

int GUISlider::Track() const { return std::max(0, FloatToInt(rect_.Width() - kKnob.width)); }

int GUISlider::KnobPixel() const {
  return static_cast<int>(int64_t{ClampToRange(value_) - kMinimum} * Track() / (kMaximum - kMinimum));
}

int64_t GUISlider::MouseOffset(GuiPoint p) const {
  // Points are already relative to the origin; only x1 is taken off (a
  // slider on a tab page would otherwise lose its origin twice).
  return FloatToInt(double{p.x} - rect_.x1);
}

void GUISlider::Draw() {
  const float x = originX_ + rect_.x1, y = originY_ + rect_.y1;
  painter_.DrawSkin(Skin::SliderTrack, x - kTrackInset, y);
  painter_.DrawSkin(Skin::SliderKnob, x + static_cast<float>(KnobPixel()), y);
}

void GUISlider::Press(GuiPoint p) {
  const int64_t mx = MouseOffset(p);
  const int knob = KnobPixel();
  if (mx >= knob && mx < knob + kKnobWidth) {
    dragging_ = true;
  } else if (mx < knob) {
    value_ = static_cast<int>(std::max<int64_t>(kMinimum, int64_t{value_} - kStep));
  } else {
    value_ = static_cast<int>(std::min<int64_t>(kMaximum, int64_t{value_} + kStep));
  }
}

void GUISlider::MouseHeld(GuiPoint p) {
  if (!dragging_) Press(p);
}

void GUISlider::MouseMove(GuiPoint p) {
  // Without a track (a slider no wider than its knob) there is nothing to
  // drag along.
  const int track = Track();
  if (!dragging_ || track == 0) return;
  const int64_t px = MouseOffset(p) - kKnobWidth / 2;
  value_ = ClampToRange(kMinimum + px * (kMaximum - kMinimum) / track);
}
