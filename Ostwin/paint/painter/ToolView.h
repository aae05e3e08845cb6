#pragma once
// ORV::PAINTVIEW::ToolView: the painter's tool box, seventeen 24 x 24 toggle
// buttons with the tools' pictures and tips (PaintTool.h) over the skin's
// panel "B"; exactly one is on, the selected tool. Held by value by the
// painter, which docks it on the left in a splitter frame; the buttons are
// its members.
#include <array>

#include "ButtonOptionEx.h"
#include "Ctrl.h"
#include "PaintTool.h"

namespace ORV::PAINTVIEW {

class ToolView : public Upp::Ctrl {
 public:
  ToolView();

  std::array<GUI_EX::ButtonOptionEx, kToolCount> buttons;
  int selected = 0;

  // Turns every button off and `index` on, stores it and runs the action.
  void SetTool(int index);

  void Paint(Upp::Draw& w) override;
};

}  // namespace ORV::PAINTVIEW
