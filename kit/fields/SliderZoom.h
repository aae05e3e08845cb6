#pragma once
// GUI_EX::SliderZoom: a slider with a zoom-out button on its left and a
// zoom-in button on its right (32 pixels wide each, taking no focus), held
// as frames of the slider; a click or a held button steps the slider. The
// resource lists choose their icon size with one. Held by value by its
// window; the buttons are its members.
#include "Button2.h"
#include "FrameCtrl.h"
#include "Slider.h"

namespace GUI_EX {

class SliderZoom : public Slider {
 public:
  static constexpr int kButtonWidth = 32;

  Upp::FrameLeft<Button2> zoomout;
  Upp::FrameRight<Button2> zoomin;

  SliderZoom();
};

}  // namespace GUI_EX
