// A progress bar: `position` pixels of the fill image shown under the
// frame image. Scripts set it in units (the maximum is 333 units); the
// value read back is the position in pixels.
#pragma once

#include "GUI.h"

class GUIProgress : public GUI {
 public:
  static constexpr int kMaximum = 333;

  explicit GUIProgress(GuiPainter& painter);

  // The base rule, then the pixels per unit follow the new width.
  void SetRect(GuiRect rect) override;
  // position = trunc(step x units), at most the larger of the maximum and the
  // bar's width.
  void SetValue(int units) override;
  int GetMax() const { return kMaximum; }

  void Draw() override;

 private:
  float step_ = 0;  // pixels per unit: the bar's whole width at the maximum
};
