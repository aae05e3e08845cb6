// A knob on a track choosing a whole number from 0 to 100 (scripts cannot
// change the range or the step of 1). A press left or right of the knob
// steps, a press on the knob drags it until the release.
#pragma once

#include <cstdint>

#include "GUI.h"

class GUISlider : public GUI {
 public:
  static constexpr int kMinimum = 0, kMaximum = 100, kStep = 1;

  explicit GUISlider(GuiPainter& painter);

  void Draw() override;
  void MouseDown(GuiPoint p) override { Press(p); }
  // The manager calls it right after MouseDown in the frame of the press.
  void MouseHeld(GuiPoint p) override;
  void MouseUp(GuiPoint) override { dragging_ = false; }
  void MouseMove(GuiPoint p) override;

  // Pixels the knob can travel: the width less the knob's, 0 when none.
  int Track() const;
  // The knob's left edge relative to x1, for the value clamped to the range.
  int KnobPixel() const;
  bool Dragging() const { return dragging_; }

 private:
  void Press(GuiPoint p);
  // The point's x relative to x1, truncated.
  int64_t MouseOffset(GuiPoint p) const;

  bool dragging_ = false;
};
