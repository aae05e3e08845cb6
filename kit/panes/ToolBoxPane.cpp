#include "ToolBoxPane.h"

#include <algorithm>

#include "GUI_EX_O2010B.h"

namespace GUI_EX {

ToolBoxPane::ToolBoxPane() {
  list.SetLineCy(kRowHeight);
  list.NoScrollBar();
  list.cursor = -1;
  list.WhenLeftDown = [this] { WhenToolSelected(); };
  list.WhenLeftDouble = [this] { WhenToolDouble(); };
  list.HSizePos(0, 0).VSizePos(kTitleHeight, 0);
  list.Hide();
  Ctrl::Add(list);
  title.HSizePos(0, 0).TopPos(0, kTitleHeight);
  title.WhenClick = [this] { Toggle(); };
  title.label.SetImage(GUI_EX_O2010B::ArrayDown2());
  Ctrl::Add(title);
}

void ToolBoxPane::Add(const QString& text) { list.Add(text); }

void ToolBoxPane::SetTitle(const QString& text) {
  title.label.SetText(text);
  title.Refresh();
  Refresh();
}

void ToolBoxPane::Toggle() {
  expanded = !expanded;
  title.label.SetImage(expanded ? GUI_EX_O2010B::ArrayUp2() : GUI_EX_O2010B::ArrayDown2());
  title.Refresh();
  if (sliding) return;
  sliding = true;
  Schedule();
}

void ToolBoxPane::Schedule() {
  if (expanded)
    SetTimeCallback(1, [this] { ExpandStep(); });
  else
    SetTimeCallback(1, [this] { CollapseStep(); });
}

// Each step narrows the pane by 10 pixels and a pixel per tool, so long
// lists close in about as many steps as short ones. The owner hears of the
// new height at once, so that the stack follows the pane step by step.
void ToolBoxPane::CollapseStep() {
  if (height > kTitleHeight) {
    height = std::max(height - 10 - GetCount(), int(kTitleHeight));
    SetTimeCallback(1, [this] { CollapseStep(); });
    WhenCollapseStep();
    return;
  }
  KillTimeCallback();
  sliding = false;
  height = kTitleHeight;
  list.Hide();
  WhenCollapseStep();
}

void ToolBoxPane::ExpandStep() {
  const int open = OpenHeight();
  if (height < open) {
    list.Show();
    height = std::min(height + GetCount() + 10, open);
    SetTimeCallback(1, [this] { ExpandStep(); });
    WhenExpandStep();
    return;
  }
  KillTimeCallback();
  sliding = false;
  height = open;
  list.Show();
  SetFocus();
  WhenExpandStep();
}

void ToolBoxPane::Paint(Upp::Draw& w) { w.DrawRect(QRect(QPoint(0, 0), GetSize()), Qt::black); }

void ToolBoxPane::Layout() {
  title.label.SetImage(expanded ? GUI_EX_O2010B::ArrayUp2() : GUI_EX_O2010B::ArrayDown2());
}

}  // namespace GUI_EX
