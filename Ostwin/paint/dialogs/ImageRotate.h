#pragma once
// ORV::PAINTVIEW::ImageRotate: the "Rotate Image" dialog: an angle of 0 to
// 360 degrees on a slider row, three buttons for the quarter and half
// turns, and the preview turned by the angle (always from the source).
// Built on the caller's stack; its controls are members.
#include "SliderEdit.h"
#include "Standard.h"

namespace ORV::PAINTVIEW {

class ImageRotate : public Standard {
 public:
  explicit ImageRotate(const QImage& preview);

  GUI_EX::ButtonEx turn90, turn180, turn270;
  GUI_EX::SliderEdit angleRow;

  // The angle of the last recomputation, in degrees.
  int Angle() const { return angle_; }
  void SetAngle(int degrees);

 private:
  void Recompute();
  int angle_ = 0;
};

}  // namespace ORV::PAINTVIEW
