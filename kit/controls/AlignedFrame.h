#pragma once
// GUI_EX::AlignedFrame: a control that is its own frame, docked to one side of
// its owner with a thickness (`size`) and an inset (`margin`) of the area
// left inside. The ribbon, its panels, the outlook bar's tool strip, the
// status bar and the top window's borders derive from it. Held by value by
// its owner, which adds it with AddFrame.
#include "FrameCtrl.h"

namespace GUI_EX {

class AlignedFrame : public Upp::FrameCtrl<Upp::Ctrl> {
 public:
  enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

  int side = TOP;
  int size = 0;
  int margin = 0;

  AlignedFrame& SetSize(int n, bool relayout = true);
  AlignedFrame& SetAlign(int s);

  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;
  // With a margin, the standard view frame around the area left inside.
  void FramePaint(Upp::Draw& w, const QRect& r) override;

  // Called by SetAlign before the owner is laid out again.
  virtual void AlignChanged() {}
};

}  // namespace GUI_EX
