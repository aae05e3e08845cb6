/*
 * Builds the outlook bar's bottom tool strip, lays its buttons out right to left from the menu
 * button, keeps at most one button selected and opens the strip's menu. Add appends a button whose
 * press runs the caller's callback and whose release selects it by index, then lays the strip out
 * again.
 */
#include "OutLookTool.h"

#include <utility>

#include "GUI_EX_O2010B.h"

namespace GUI_EX {

OutLookTool::OutLookTool() {
  SetAlign(BOTTOM);
  // The strip is exactly as high as the bar's skin image.
  SetSize(GUI_EX_O2010B::List().SizeOf(GUI_EX_O2010B::I_OUTLOOCK_BAR).height());
  NoWantFocus();
  menuButton.label.SetImage(GUI_EX_O2010B::OUTLOCK_Button());
  menuButton.Tip("ToolBar Options");
  menuButton.WhenPush = [this] { OpenMenu(); };
  Ctrl::Add(menuButton);
  menuButton.RightPos(0, kButtonWidth).VSizePos(0, 0);
}

void OutLookTool::Add(const LabelEx& label, std::function<void()> push) {
  // The index is the button's position in `buttons`, which stays fixed because buttons are removed
  // only all at once by Clear.
  const int index = int(buttons.size());
  auto button = std::make_unique<OutLookButton>();
  button->label.SetImage(label.image);
  button->Tip(label.text);
  button->WhenRelease = [this, index] { SelectButton(index); };
  button->WhenPush = std::move(push);
  Ctrl::Add(*button);
  buttons.push_back(std::move(button));
  Layout();
}

void OutLookTool::Clear() {
  buttons.clear();
  Refresh();
}

void OutLookTool::SelectButton(int index) {
  for (auto& b : buttons) {
    b->selected = false;
    b->Refresh();
  }
  // An index out of range, such as -1, leaves every button unselected.
  if (index >= 0 && index < GetCount()) {
    buttons[size_t(index)]->selected = true;
    buttons[size_t(index)]->Refresh();
  }
  Refresh();
}

QPoint OutLookTool::MenuPoint() const {
  const QRect r = menuButton.GetScreenRect();
  return QPoint(r.x() + r.width(), r.y());
}

void OutLookTool::OpenMenu() {
  // Set on each opening, so the menu button loses its selected look whenever the menu hides.
  menu.WhenHide = [this] {
    menuButton.selected = false;
    menuButton.Refresh();
  };
  menu.PopUp(MenuPoint(), [](BarEx& bar) {
    bar.Add("Show More Buttons", [] {});
    bar.Add("Show Fever Buttons", [] {});
    bar.Add("Navigation Pane Options", [] {});
  });
}

void OutLookTool::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawImage(0, 0, sz.width(), sz.height(), GUI_EX_O2010B::OUTLOOCK_BAR());
}

void OutLookTool::MouseMove(QPoint, Upp::dword) { Refresh(); }
void OutLookTool::LeftDown(QPoint, Upp::dword) { Refresh(); }
void OutLookTool::LeftUp(QPoint, Upp::dword) { Refresh(); }
void OutLookTool::RightUp(QPoint, Upp::dword) { Refresh(); }
void OutLookTool::MouseLeave() { Refresh(); }

void OutLookTool::Layout() {
  // The last button sits left of the menu button, each earlier one a button
  // further left; a button that would be cut off by the strip's left edge
  // is not shown.
  const int n = GetCount();
  const int right = GetSize().width() - kButtonWidth;
  for (int i = 0; i < n; ++i) {
    // With a width of 140 and seven buttons, right is 116; button 6 lands at 92 and button 0 at
    // 116 - 7 x 24 = -52, so button 0 is hidden.
    const int x = right - (n - i) * kButtonWidth;
    buttons[size_t(i)]->SetRect(x, 0, kButtonWidth, GetSize().height());
    buttons[size_t(i)]->Show(x >= 0);
  }
}

}  // namespace GUI_EX
