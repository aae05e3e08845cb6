/*
 * Builds one toggle button per row of the tool table, taking each button's picture, tip and place
 * from that row, and paints the skin's panel behind the buttons; a click selects its tool and runs
 * the control's action.
 */
#include "ToolView.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "PaintImg.h"

namespace ORV::PAINTVIEW {

ToolView::ToolView() {
  for (int i = 0; i < kToolCount; ++i) {
    const ToolSpec& spec = ToolTable()[std::size_t(i)];
    GUI_EX::ButtonOptionEx& b = buttons[std::size_t(i)];
    b.SetImage(PaintImg::Get(spec.image));
    b.Tip(QString::fromLatin1(spec.tip));
    b.NoWantFocus();
    b.SetRect(spec.pos.x(), spec.pos.y(), 24, 24);
    // Each lambda captures its own index i, so a click selects the row the button was built from.
    b.WhenClick = [this, i] { SetTool(i); };
    Add(b);
  }
  // Runs the action once during construction as well.
  SetTool(kMoveSelection);
}

void ToolView::SetTool(int index) {
  for (auto& b : buttons) {
    b.pushed = false;
    b.Refresh();
  }
  // An out-of-range index leaves every button off and `selected` unchanged, yet the action still
  // runs.
  if (index >= 0 && index < kToolCount) {
    buttons[std::size_t(index)].pushed = true;
    selected = index;
  }
  Action();
}

void ToolView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  GUI_EX::DrawImageMargins(w, 0, 0, sz.width(), sz.height(), GUI_EX::SkinImg::B(), 1);
}

}  // namespace ORV::PAINTVIEW
