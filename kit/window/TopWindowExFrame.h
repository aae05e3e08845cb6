#pragma once
// GUI_EX::TopWindowExFrame: one of the 4-pixel left, right and bottom borders
// of a GUI_EX::TopWindowEx. It paints its part of the caption image and, on a
// sizeable window that is not maximised, shows the size cursors and starts a
// resize through the window-system seam. Held by value by its window, in the
// window's frame chain after the caption; `owner` points back to that window.
#include <QImage>

#include "AlignedFrame.h"

namespace GUI_EX {

class TopWindowEx;

class TopWindowExFrame : public AlignedFrame {
 public:
  QImage image;
  TopWindowEx* owner = nullptr;

  // Whether p (frame coordinates) lies in the frame's lowest 4 pixels, the
  // bottom corner of a side frame.
  bool InCorner(QPoint p) const;
  // The edges a press at p resizes.
  Qt::Edges EdgesAt(QPoint p) const;

  void FrameAddSize(QSize& sz) override;
  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;

 private:
  // Sizing is on: a sizeable window that is not maximised.
  bool Sizing() const;
};

}  // namespace GUI_EX
