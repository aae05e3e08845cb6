#pragma once
// ORV::GUIEDITOR::Center: the GUI designer's canvas. It shows the current
// manager as a white page on grey with its grid and its controls as the
// player draws them, and turns the mouse and the keys into the design's
// edits through the pointer rules (creation by clicking, selection, the eight
// edge zones, moving and resizing with grid and snap, Ctrl+click). It works
// on the page's design, which outlives it, and owns its pointer rules and
// its scroll bars (a frame, held by value). It tells the page through
// WhenCommand (the page's command numbers) and WhenModify.
#include <QCursor>

#include "Ctrl.h"
#include "Event.h"
#include "GuiDesign.h"
#include "GuiPointer.h"
#include "ScrollBarsEx.h"

namespace ORV::GUIEDITOR {

class Center : public Upp::Ctrl {
 public:
  static constexpr int kScrollLine = 16;
  static constexpr int kPageMargin = 20;  // scrollable room right and below the page
  static constexpr int kWheelLines = 3;
  inline static const QColor kBackground{204, 204, 204};
  inline static const QColor kGridDot{127, 127, 127};

  explicit Center(GuiDesign& design);

  Upp::Event<int> WhenCommand;
  Upp::Event<> WhenModify;

  GuiPointer& Pointer() { return pointer_; }
  GUI_EX::ScrollBarsEx& ScrollBars() { return scroll_; }
  QPoint Scroll() const { return scroll_.Get(); }
  // The scroll range follows the current manager's size and the view's;
  // the paint calls it too, so it changes the bars only when those changed.
  void UpdateScroll();
  // The drag mode's cursor (-1: the ordinary arrow).
  static Qt::CursorShape ModeCursor(int mode);

  void Paint(Upp::Draw& w) override;
  void Layout() override { UpdateScroll(); }
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightDown(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override { Refresh(); }
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;

 private:
  QPoint ToPage(QPoint p) const { return p + Scroll(); }
  void PaintGrid(Upp::Draw& w, const GuiManagerRecord& m, QPoint scroll);
  void Modified() { WhenModify(); }

  GuiDesign& design_;
  GuiPointer pointer_;
  GUI_EX::ScrollBarsEx scroll_;
  // The total and page last given to the bars (none yet: invalid sizes).
  QSize scrollTotal_{-1, -1}, scrollPage_{-1, -1};
};

}  // namespace ORV::GUIEDITOR
