/*
 * Drives the rotation preview. The three buttons and the slider row all lead to Recompute, which
 * turns `source` rather than the last "after" picture, so successive angles do not compound.
 */
#include "ImageRotate.h"

#include "Rotate.h"

namespace ORV::PAINTVIEW {

ImageRotate::ImageRotate(const QImage& preview) {
  SetBefore(preview);
  struct Turn {
    GUI_EX::ButtonEx& button;
    const char* text;
    int left, degrees;
  } turns[] = {
      {turn90, "90 Degrees", 16, 90}, {turn180, "180 Degrees", 126, 180}, {turn270, "270 Degrees", 236, 270}};
  for (const Turn& t : turns) {
    t.button.SetLabel(t.text);
    t.button.LeftPos(t.left, 100).BottomPos(57, 23);
    // Each button captures its own angle by value, not a reference into the loop.
    t.button.WhenClick = [this, d = t.degrees] { SetAngle(d); };
    Add(t.button);
  }
  angleRow.MinMax(0, 360).SetLabel("Angle:");
  angleRow.HSizePos(0, 0).TopPos(80, GUI_EX::SliderEdit::kRowHeight);
  angleRow.WhenAction = [this] { Recompute(); };
  Add(angleRow);
  SetUp("Rotate Image", 352, 229);
  // Fills the "after" picture before the dialog is first shown.
  Recompute();
}

void ImageRotate::SetAngle(int degrees) {
  angleRow.SetData(degrees);
  Recompute();
}

void ImageRotate::Recompute() {
  const Upp::Value v = angleRow.GetData();
  if (Upp::IsNull(v)) return;  // an empty or rejected field: keep the last angle
  angle_ = v.ToInt();
  // Angle() reports this stored value, so Ok answers with the angle last previewed.
  SetAfter(Rotate(source, angle_ * 10));
  Refresh();
}

}  // namespace ORV::PAINTVIEW
