#pragma once
// What the ribbon tests share: a window with a ribbon docked at its top and
// two tabs of group boxes, each box with a small and a big button, and a
// record of the callbacks the ribbon ran.
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "MouseInput.h"
#include "PixelProbe.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"

namespace ribbontest {

// A plain top-level window at (50, 50) holding a ribbon as its top frame.
class RibbonWindow : public Upp::Ctrl {
 public:
  explicit RibbonWindow(QSize size = QSize(640, 240)) {
    SetRect(QRect(QPoint(50, 50), size));
    AddFrame(ribbon);
  }
  void ShowNow() {
    show();
    SyncLayout();
  }
  void Paint(Upp::Draw& w) override { w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(43, 42, 42)); }

  GUI_EX::Ribbon ribbon;
};

// Two tabs ("Home", "View"), two boxes on the first (158 and 262 wide) and
// one on the second; each box holds a small button at (4, 4) and a big one
// at (110, 4).
struct TwoTabs {
  explicit TwoTabs(GUI_EX::Ribbon& r) {
    r.AddTab(QStringLiteral("Home"));
    r.AddTab(QStringLiteral("View"));
    const int widths[] = {158, 262, 200};
    const char* titles[] = {"Actions", "Language", "Variable"};
    for (int i = 0; i < 3; ++i) {
      Box& b = *boxes.emplace_back(std::make_unique<Box>());
      b.box.width = widths[i];
      b.box.SetTitle(QString::fromLatin1(titles[i]));
      b.small.SetLabel(QStringLiteral("Small %1").arg(i));
      b.small.SetRect(4, 4, 100, 20);
      b.big.SetLabel(QStringLiteral("Big"));
      b.big.SetBig();
      b.big.SetRect(110, 4, 42, 66);
      b.box.Add(b.small);
      b.box.Add(b.big);
      b.box.AddSeparator(106);
      r.Add(i < 2 ? 0 : 1, b.box);
    }
  }
  struct Box {
    GUI_EX::RibbonGroupBox box;
    GUI_EX::RibbonButton small;
    GUI_EX::RibbonButton big;
  };
  Box& operator[](int i) { return *boxes[size_t(i)]; }
  std::vector<std::unique_ptr<Box>> boxes;
};

// A shown window with the two tabs, recording the tab after each WhenTab.
struct ShownTwoTabs {
  ShownTwoTabs() {
    win.ShowNow();
    win.ribbon.WhenTab = [this] { shown.push_back(win.ribbon.GetTab()); };
  }
  RibbonWindow win;
  TwoTabs tabs{win.ribbon};
  std::vector<int> shown;
};

// A point of a control in its top window's coordinates.
inline QPoint InTop(Upp::Ctrl& c, QPoint p) { return c.mapTo(c.window(), p + c.GetView().topLeft()); }

}  // namespace ribbontest
