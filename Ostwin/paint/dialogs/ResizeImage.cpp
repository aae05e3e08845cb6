/*
 * Implements the plain resize dialog: SizeFields supplies the controls, and Ok copies their
 * clamped size into width and height.
 */
#include "ResizeImage.h"

namespace ORV::PAINTVIEW {

ResizeImage::ResizeImage(int w, int h) : width(w), height(h) {
  size.Attach(*this, QSize(w, h));
  ok.LeftPos(24, 100).BottomPos(9, 23);
  cancel.RightPos(16, 100).BottomPos(9, 23);
  SetUp("Resize", 260, 149);
}

void ResizeImage::OnOk() {
  const QSize s = size.Result();
  width = s.width();
  height = s.height();
  PaintDialog::OnOk();
}

}  // namespace ORV::PAINTVIEW
