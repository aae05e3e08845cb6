#pragma once
// GUI_EX::RibbonGroupBox: the titled box that groups related commands on a
// ribbon page: a skinned frame as high as the page (a 1-pixel gap below), the
// title centred along the bottom, vertical separators, and a hot look while
// the mouse is over the box or any control in it. The window sets `width`
// before adding the box to a page; the page lines boxes up by that width.
//
// Ownership: the box is a member of its window; its controls are the
// window's too and sit in the box's child list (not owned by it), placed by
// the rectangles the window gives them. The box keeps the mouse events of
// its controls to itself: the page under it never sees them, so a wheel over
// a button does not switch the ribbon's tab.
//
// Disabling the box disables every control in it (they keep their own enabled
// state underneath, which returns when the box is enabled again).
#include <QString>
#include <vector>

#include "Ctrl.h"

namespace GUI_EX {

class RibbonGroupBox : public Upp::Ctrl {
 public:
  // The separators' top, from the box's top.
  static constexpr int kSeparatorTop = 10;
  // The title's top is this far above the box's bottom less a font height.
  static constexpr int kTitleBottom = 5;

  RibbonGroupBox();

  // The box's width on its page; Null (INT_MIN) reports no size.
  int width = 0;
  // Drawn along the bottom; owners may set it directly and refresh.
  QString title;
  bool hot = false;

  RibbonGroupBox& SetTitle(const QString& text);
  const QString& GetTitle() const { return title; }
  RibbonGroupBox& AddSeparator(int x);
  const std::vector<int>& GetSeparators() const { return separators_; }
  // Adds a control as a child; it keeps the rectangle set on it.
  RibbonGroupBox& Add(Upp::Ctrl& ctrl);

  virtual void Enable(bool enable = true);
  virtual void Disable() { Enable(false); }

  void Paint(Upp::Draw& w) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;
  QSize GetMinSize() const override;

 private:
  std::vector<int> separators_;
};

}  // namespace GUI_EX
