/*
 * Stacks the tool box panes and keeps the one scroll bar in step. LayoutPanes puts each pane at
 * the sum of the heights above it minus the scroll position and resets the bar's total, and it
 * runs on layout, on scrolling, on adding a pane and on every slide step of any pane.
 */
#include "ToolBox.h"

namespace GUI_EX {

ToolBox::ToolBox() {
  scroll.Vert().AutoHide().SetLine(16);
  scroll.SetTotal(0);
  scroll.WhenScroll = [this] { LayoutPanes(); };
  AddFrame(scroll);
}

ToolBoxPane& ToolBox::AddPane() {
  const int i = GetPaneCount();
  panes.push_back(std::make_unique<ToolBoxPane>());
  ToolBoxPane& pane = *panes.back();
  Add(pane);
  // i is the new pane's index, which the handlers keep as the active pane.
  pane.WhenToolSelected = [this, i] {
    activePane = i;
    WhenSelect();
  };
  pane.WhenToolDouble = [this, i] {
    activePane = i;
    WhenDouble();
  };
  // The stack follows a sliding pane at every step.
  pane.WhenCollapseStep = pane.WhenExpandStep = [this] {
    LayoutPanes();
    Refresh();
  };
  LayoutPanes();
  Refresh();
  return pane;
}

int ToolBox::GetCursor() const {
  if (activePane < 0 || activePane >= GetPaneCount()) return -1;
  return panes[size_t(activePane)]->list.GetCursor();
}

void ToolBox::Paint(Upp::Draw& w) {
  if (!IsTransparent()) w.DrawRect(QRect(QPoint(0, 0), GetSize()), Qt::white);
}

void ToolBox::ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) {
  // The bar handles a wheel over itself; over a pane the wheel scrolls the
  // whole stack.
  const bool fromBar = child == &scroll || scroll.HasChildDeep(child);
  // A wheel over a pane scrolls the whole stack by kWheelLines lines.
  if (!fromBar && zdelta != 0) scroll.Wheel(zdelta, kWheelLines);
  Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void ToolBox::Layout() { LayoutPanes(); }

void ToolBox::LayoutPanes() {
  const int width = GetSize().width();
  int y = 0;
  for (auto& pane : panes) {
    // With pane heights 20 and 86 and a scroll position of 10, the panes land at -10 and 10, and
    // the total becomes 106.
    pane->SetRect(0, y - scroll.Get(), width, pane->height);
    y += pane->height;
  }
  scroll.Set(scroll.Get(), GetSize().height(), y);
}

}  // namespace GUI_EX
