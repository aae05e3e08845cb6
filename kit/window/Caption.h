#pragma once
// GUI_EX::Caption: the caption of a GUI_EX::TopWindowEx, a control that is
// its own top frame. It paints the skin's caption strip and the centred
// title (one wider than the caption from its start, between the buttons),
// holds the close, maximise, minimise and system-menu buttons, starts
// a move of the window on a press and maximises it on a double click. Its
// children besides the buttons are the window's own small caption controls,
// placed in caption coordinates and owned by the window that adds them.
// Held by value by its window, the first frame of the window's chain;
// `owner` points back to that window.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "Button2.h"
#include "FrameCtrl.h"

namespace GUI_EX {

class TopWindowEx;

class Caption : public Upp::FrameCtrl<Upp::Ctrl> {
 public:
  Caption();

  QString title;
  QImage image;
  QFont font;
  QColor ink;
  Button2 closeButton;
  Button2 minimizeButton;
  Button2 maximizeButton;
  Button2 sysMenuButton;
  int height = 30;
  TopWindowEx* owner = nullptr;

  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;
  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
};

}  // namespace GUI_EX
