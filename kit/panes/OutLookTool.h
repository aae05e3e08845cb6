#pragma once
// GUI_EX::OutLookTool: the tool strip docked at the bottom of the outlook
// bar. It shows the rows that do not fit into the bar as small buttons,
// right-aligned next to its menu button, and opens the strip's menu from
// that button. The bar holds the strip by value and adds it as a frame; the
// strip owns its tool buttons, its menu button and its menu.
#include <QString>
#include <memory>
#include <vector>

#include "AlignedFrame.h"
#include "ContextMenu.h"
#include "LabelEx.h"
#include "OutLookButton.h"

namespace GUI_EX {

class OutLookTool : public AlignedFrame {
 public:
  static constexpr int kButtonWidth = 24;

  OutLookTool();

  std::vector<std::unique_ptr<OutLookButton>> buttons;
  OutLookButton menuButton;
  ContextMenu menu;

  // Appends a tool button showing the label's image, with its text as the
  // tip; `push` runs when the button goes down.
  void Add(const LabelEx& label, std::function<void()> push);
  void Clear();
  int GetCount() const { return int(buttons.size()); }
  // Makes the button at `index` the only selected one.
  void SelectButton(int index);
  // The screen point the menu opens at: the menu button's top right.
  QPoint MenuPoint() const;

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  void Layout() override;

 private:
  void OpenMenu();
};

}  // namespace GUI_EX
