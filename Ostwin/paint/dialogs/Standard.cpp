/*
 * Lays out the before-and-after pictures with labels aligned to their right edge. SetBefore also
 * keeps the image as `source`, from which derived dialogs recompute.
 */
#include "Standard.h"

namespace ORV::PAINTVIEW {

Standard::Standard() {
  SetUpLabel(beforeLabel, "Before:");
  SetUpLabel(afterLabel, "After:");
  // Each label ends just before its picture, however wide its text is.
  const auto beside = [](GUI_EX::LabelCtrl& label, int pictureLeft) {
    // Example: a label 40 pixels wide beside the picture at 68 starts at 68 - 4 - 40 = 24.
    const int w = label.Label().textWidth;
    label.LeftPos(pictureLeft - kLabelGap - w, w).TopPos(4, 24);
  };
  beside(beforeLabel, 68);
  before.LeftPos(68, 66).TopPos(4, 66);
  beside(afterLabel, 216);
  after.LeftPos(216, 66).TopPos(4, 66);
  ok.LeftPos(32, 100).BottomPos(13, 23);
  cancel.RightPos(28, 100).BottomPos(13, 23);
  Add(beforeLabel);
  Add(before);
  Add(afterLabel);
  Add(after);
  SetUp(QString(), kWidth, kHeight);
}

void Standard::SetBefore(const QImage& image) {
  source = image;
  before.SetImage(image);
  // The "after" picture shows the unchanged image until SetAfter replaces it.
  after.SetImage(image);
}

void Standard::SetAfter(const QImage& image) { after.SetImage(image); }

}  // namespace ORV::PAINTVIEW
