#pragma once
// GUI_EX::Rule: one measuring ruler, 20 pixels thick, along the top of a
// view (horizontal) or its left edge (vertical). It can stand alone as a
// frame of a control or be placed by GUI_EX::Rules. Held by value; takes no
// focus and no input.
//
// It draws a tick every `step` pixels from `offset` on, a medium tick at the
// fourth and a long one at the ninth of every period of nine, and at the
// start of each period the image coordinate there: (p - offset) / zoom.
#include "Ctrl.h"
#include "FrameCtrl.h"

namespace GUI_EX {

class Rule : public Upp::FrameCtrl<Upp::Ctrl> {
 public:
  static constexpr int kThickness = 20;
  static constexpr int kTicksPerPeriod = 9;

  bool vertical = false;
  int step = 5;
  int length = 800;
  float zoom = 1.0f;
  // Screen position of the first numbered tick (minus the view's scroll).
  int offset = 0;

  Rule();

  // The starts of the periods that can show in an extent of `extent` pixels.
  std::vector<long long> PeriodStarts(int extent) const;
  // The number shown at the period starting at p.
  QString NumberAt(long long p) const;

  void Paint(Upp::Draw& w) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;
};

}  // namespace GUI_EX
