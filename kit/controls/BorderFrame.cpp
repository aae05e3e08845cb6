/*
 * Draws the border image nine-slice at `width` pixels and provides the two shared frames. A frame
 * built from a skin index fetches its image from GUI_EX_O2010B at each paint instead of keeping a
 * copy.
 */
#include "BorderFrame.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

BorderFrame BorderFrame::FromSkin(int skinIndex, int width) {
  BorderFrame f;
  f.skinIndex_ = skinIndex;
  f.width = width;
  return f;
}

QImage BorderFrame::Image() const { return skinIndex_ >= 0 ? GUI_EX_O2010B::Get(skinIndex_) : image_; }

void BorderFrame::FrameLayout(QRect& r) {
  const int n = width;
  // For example, width 2 on a 3x10 rectangle leaves it whole, because 3 is less than 4.
  if (r.width() >= 2 * n && r.height() >= 2 * n) r.adjust(n, n, -n, -n);
}

void BorderFrame::FrameAddSize(QSize& sz) { sz += QSize(width, width); }

void BorderFrame::FramePaint(Upp::Draw& w, const QRect& r) {
  if (width != 0) DrawImageMargins(w, r.x(), r.y(), r.width(), r.height(), Image(), width);
}

BorderFrame& PopUpBorderFrame() {
  static BorderFrame f = BorderFrame::FromSkin(GUI_EX_O2010B::I_PopUpBorder, 2);
  return f;
}

BorderFrame& Border2Frame() {
  static BorderFrame f = BorderFrame::FromSkin(GUI_EX_O2010B::I_Border2, 1);
  return f;
}

}  // namespace GUI_EX
