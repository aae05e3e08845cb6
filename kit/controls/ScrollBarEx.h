#pragma once
// GUI_EX::ScrollBarEx: the kit's image-drawn scroll bar, a control that is its
// own frame: it docks 16 pixels thick to the bottom (horizontal) or right
// (vertical) of its owner, with two 16-pixel arrow buttons (frames of the bar,
// outside its track) and a thumb on the track. Positions, page and total are
// in the owner's unit. Held by value by its owner (which adds it with
// AddFrame); it owns its four arrow buttons.
//
// Invariants: 0 <= pagepos <= max(totalsize - pagesize, 0) after every Set;
// the thumb lies inside the track (0 <= thumbpos, thumbpos + thumbsize <= L).
// Track parts: 0 before the thumb, 1 after it, 2 the thumb; -1 none.
#include "ButtonEx.h"
#include "FrameCtrl.h"

namespace GUI_EX {

class ScrollBarEx : public Upp::FrameCtrl<Upp::Ctrl> {
 public:
  ScrollBarEx();

  // Look values.
  int thumbmin = 8;   // a thumb shorter than this is not drawn
  int overthumb = 0;  // how far the thumb's area extends beyond it

  int thumbpos = 0, thumbsize = 16;
  bool horz = false, jump = true, track = true;
  int delta = 0;  // grab offset inside the thumb
  int push = -1, light = -1;
  int pagepos = 0, pagesize = 0, totalsize = 0, linesize = 1, minthumb = 16;
  bool autohide = false;

  Upp::Event<> WhenScroll;      // the page position changed
  Upp::Event<> WhenVisibility;  // the bar may have been shown or hidden
  Upp::Event<> WhenLeftClick;   // a left press on the bar

  Upp::FrameTop<ButtonEx> up;
  Upp::FrameBottom<ButtonEx> down;
  Upp::FrameLeft<ButtonEx> left;
  Upp::FrameRight<ButtonEx> right;

  // Clamps and sets the position; true when it changed. Neither Set asks
  // for a paint unless the thumb or the position moved, or the bar was shown
  // or hidden.
  bool Set(int pos);
  void Set(int pos, int page, int total);
  void SetPage(int n) { Set(pagepos, n, totalsize); }
  void SetTotal(int n) { Set(pagepos, pagesize, n); }
  ScrollBarEx& SetLine(int n) {
    linesize = n;
    return *this;
  }
  int Get() const { return pagepos; }
  int GetPage() const { return pagesize; }
  int GetTotal() const { return totalsize; }
  int GetLine() const { return linesize; }
  // 0 < page < total.
  bool IsActive() const { return pagesize > 0 && pagesize < totalsize; }

  // Each runs the action callback when the position changed.
  void PrevLine() { Step(pagepos - linesize); }
  void NextLine() { Step(pagepos + linesize); }
  void PrevPage();
  void NextPage();
  void Wheel(int zdelta, int lines);
  void Begin() { Step(0); }
  void End();
  // Moves just enough to show pos; true when it moved.
  bool ScrollInto(int pos);

  ScrollBarEx& Horz(bool b = true);
  ScrollBarEx& Vert() { return Horz(false); }
  ScrollBarEx& AutoHide(bool b = true);
  ScrollBarEx& Jump(bool b = true) {
    jump = b;
    return *this;
  }
  ScrollBarEx& Track(bool b = true) {
    track = b;
    return *this;
  }
  // The owner's view size as if the bar were shown (0 x 0 outside a frame).
  QSize GetViewSize() const;

  // Line keys along the bar, page keys, Home and End; true when the key is
  // one of them.
  bool VertKey(Upp::dword key);
  bool HorzKey(Upp::dword key);

  // The part at a point of the track, and a part's rectangle.
  int GetMousePart(QPoint p) const;
  QRect GetPartRect(int part) const;
  // Track length: the view's width (horizontal) or height.
  int TrackLength() const;

  // One byte: the low eight bits of the position.
  void Serialize(Upp::Stream& s) override;
  void Paint(Upp::Draw& w) override;
  void CancelMode() override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftRepeat(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void Layout() override;
  QSize GetStdSize() const override { return QSize(16, 16); }

  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;

 private:
  void Step(int pos);
  // Line keys `prev` and `next`, page keys, Home and End.
  bool StepKey(Upp::dword key, Upp::dword prev, Upp::dword next);
  void SetThumb(int pos, int size);
  void Drag(QPoint p);
  void Position();
  void ShowButtons();
  int Along(QPoint p) const { return horz ? p.x() : p.y(); }

  bool mouseIn_ = false;
  QPoint mouse_;  // the last point the mouse was seen at, view coordinates
};

}  // namespace GUI_EX
