#pragma once
// GUI_EX::RibbonPanel: one page of the ribbon, under its tab. It lines the
// controls added to it (group boxes) up from the left by the widths they
// report, paints the page background, and hands the mouse wheel, its own and
// that of its direct children's backgrounds, to the tab strip so that the
// wheel over a page steps through the tabs.
//
// Ownership: owned by its ribbon's page array; the controls added are the
// window's, held in the page's child list only. `tabBar` points at the
// ribbon's strip, which outlives the page.
#include "AlignedFrame.h"

namespace GUI_EX {

class RibbonTabBar;

class RibbonPanel : public AlignedFrame {
 public:
  RibbonPanel();

  // Where the next control goes.
  int nextX = 0;
  RibbonTabBar* tabBar = nullptr;

  // Places ctrl at the running x with the width of its minimum size; its
  // vertical placement is its own.
  virtual void Add(Upp::Ctrl& ctrl);

  void Paint(Upp::Draw& w) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;
};

}  // namespace GUI_EX
