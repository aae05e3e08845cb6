#pragma once
// GUI_EX::Header: a dark title strip with a label, used at the top of panes
// directly or as a top frame (Upp::FrameTop<GUI_EX::Header>). Held by value
// by its owner.
#include "Ctrl.h"
#include "LabelEx.h"

namespace GUI_EX {

class Header : public Upp::Ctrl {
 public:
  Header();

  Upp::Event<> WhenClick;
  LabelEx label;

  void Paint(Upp::Draw& w) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
};

}  // namespace GUI_EX
