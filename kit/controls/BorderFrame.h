#pragma once
// GUI_EX::BorderFrame: a plain frame drawing a skin image nine-slice around a
// control at a fixed width. Installed as a control's outermost frame (the
// chain holds it by pointer, it is not owned there). Two shared instances,
// built on first use and living for the process: the popup border (2 pixels)
// and the thin border (1 pixel).
//
// The image is either a fixed one or a skin image taken by index at each
// paint, so that a swap of the skin (the test skin) reaches the shared
// frames too.
#include <QImage>

#include "CtrlFrame.h"

namespace GUI_EX {

class BorderFrame : public Upp::CtrlFrame {
 public:
  BorderFrame() = default;
  BorderFrame(const QImage& image, int width) : image_(image), width(width) {}
  // The skin image at `skinIndex` of GUI_EX_O2010B.
  static BorderFrame FromSkin(int skinIndex, int width);

  // Shrinks the rectangle by n on every side when it is at least 2n in both
  // directions, else leaves it whole.
  void FrameLayout(QRect& r) override;
  // Adds n (not 2n) to both directions.
  void FrameAddSize(QSize& sz) override;
  void FramePaint(Upp::Draw& w, const QRect& r) override;

  QImage Image() const;

 private:
  QImage image_;
  int skinIndex_ = -1;

 public:
  int width = 0;
};

// The 2-pixel border of popups (PopUpBorder image).
BorderFrame& PopUpBorderFrame();
// The 1-pixel thin border (Border2 image).
BorderFrame& Border2Frame();

}  // namespace GUI_EX
