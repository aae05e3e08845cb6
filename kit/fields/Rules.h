#pragma once
// GUI_EX::Rules: a frame that puts a horizontal ruler along the top and a
// vertical one along the left of the control it frames, with a grey corner
// square where they meet (the image painter's canvas). Held by value by the
// owner, which adds it with AddFrame; the two rulers and the corner are its
// members, added to the framed control as frame children while it is in the
// chain. The frame always takes its 20-pixel strips, also while the rulers
// are hidden; the corner stays.
#include "Ctrl.h"
#include "Rule.h"

namespace GUI_EX {

// The corner square: a plain opaque fill.
class RulesCorner : public Upp::Ctrl {
 public:
  void Paint(Upp::Draw& w) override;
};

class Rules : public Upp::CtrlFrame {
 public:
  Rule horz, vert;
  RulesCorner corner;

  Rules();

  // The origins of the two rulers (minus the view's scroll position).
  void SetOffset(int x, int y);
  void SetZoom(float z);
  void Show(bool b = true);
  void Hide() { Show(false); }

  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;
  void FrameAdd(Upp::Ctrl& parent) override;
  void FrameRemove() override;
};

}  // namespace GUI_EX
