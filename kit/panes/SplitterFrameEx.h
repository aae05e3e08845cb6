#pragma once
// GUI_EX::SplitterFrameEx: docks one control along one side of its owner as a
// frame, with a 5-pixel grip on the control's inner edge. Dragging the grip
// resizes the docked area; a click on the middle of the grip slides it
// closed or open in 10-pixel steps on timed callbacks.
//
// It is both a frame (the owner holds it in its frame chain with AddFrame)
// and a control, the holder: a frame child of the owner that holds the docked
// control and paints the grip. The owner keeps the splitter (normally as a
// member) and the docked control; the splitter owns neither.
//
// Sizes are along the axis (width for sides 0 and 2, height for 1 and 3).
// `size` is the docked size: the owner's through Set, the user's after a
// drag, moved by the slides. `givenSize` is what the owner last gave; a
// drag cannot go below it (or below `size` when that is smaller, as when the
// area was closed), and an opening slide with nothing to return to opens to
// it. The area shown is never narrower than the grip.
#include <QPoint>
#include <QSize>

#include "Ctrl.h"

namespace GUI_EX {

class SplitterFrameEx : public Upp::CtrlFrame, public Upp::Ctrl {
 public:
  enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };
  static constexpr int kGrip = 5;
  static constexpr int kSlideStep = 10;
  static constexpr int kVersion = 2;

  SplitterFrameEx();

  Upp::Event<> WhenOpen;   // an opening slide has finished
  Upp::Event<> WhenClose;  // a closing slide has finished

  QPoint downPoint;  // screen point of the last press on the grip
  QSize extent;      // the frame rectangle at the last frame layout
  int side = LEFT;
  int draggedSize = 0;  // what the running drag asks for; 0 when none runs
  int reserve = 0;      // the part of the extent the docked area leaves free
  int size = 5;
  int givenSize = 5;
  int dragStartSize = 5;
  int slideSize = 0;
  int slideTarget = 0;
  bool sliding = false;
  bool open = true;
  bool dragging = false;  // the mouse moved while the button was down

  SplitterFrameEx& Set(Upp::Ctrl& ctrl, int size, int side);
  SplitterFrameEx& Left(Upp::Ctrl& ctrl, int n) { return Set(ctrl, n, LEFT); }
  SplitterFrameEx& Top(Upp::Ctrl& ctrl, int n) { return Set(ctrl, n, TOP); }
  SplitterFrameEx& Right(Upp::Ctrl& ctrl, int n) { return Set(ctrl, n, RIGHT); }
  SplitterFrameEx& Bottom(Upp::Ctrl& ctrl, int n) { return Set(ctrl, n, BOTTOM); }
  // Starts a slide; ignored while one runs.
  void SlideOpen(bool open);
  void SlideClose() { SlideOpen(false); }
  bool IsOpen() const { return open; }
  // The docked size (not the holder's widget size, which GetView gives).
  int GetDockedSize() const { return size; }
  // The thickness of the holder as laid out now.
  int GetVisibleSize() const;

  // Frame.
  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;
  void FrameAdd(Upp::Ctrl& parent) override;
  void FrameRemove() override;

  // Holder.
  // Version byte 2 (packed), the size as a signed 32-bit integer, the shown
  // byte.
  void Serialize(Upp::Stream& s) override;
  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;

 private:
  bool Vertical() const { return side == LEFT || side == RIGHT; }
  // The grip's middle zone, across the axis: the release point there is a
  // click.
  bool InMiddle(QPoint p) const;
  void CloseStep();
  void OpenStep();
};

}  // namespace GUI_EX
