#pragma once
// GUI_EX::ScrollBarsEx: a frame pairing a horizontal and a vertical kit scroll
// bar with a corner box, forwarding page sizes, totals and positions to both.
// Held by value by its owner (which adds it with AddFrame); it owns both bars
// and its own box, which join the owner as frame children while the frame is
// in the owner's chain.
#include "HScrollBarEx.h"
#include "VScrollBarEx.h"

namespace GUI_EX {

class ScrollBarsEx : public Upp::CtrlFrame {
 public:
  // The corner: 0 none, 1 a box only when both bars are shown, 2 always.
  enum BoxType { NO_BOX = 0, BOX_WHEN_BOTH = 1, ALWAYS_BOX = 2 };

  ScrollBarsEx();
  ~ScrollBarsEx() override;

  HScrollBarEx x;  // horizontal bar
  VScrollBarEx y;  // vertical bar
  Upp::Event<> WhenScroll;
  Upp::Event<> WhenLeftClick;

  void SetLine(int lx, int ly);
  void SetPage(int cx, int cy);
  void SetTotal(int cx, int cy);
  void Set(int px, int py);
  QPoint Get() const { return QPoint(x.Get(), y.Get()); }
  void AutoHide(bool b = true);
  bool ScrollInto(int px, int py);
  void NoBox();
  int GetBoxType() const { return boxType_; }
  QSize GetViewSize() const;

  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override;
  // The corner in RGB(76,76,76) when both bars show and there is no box.
  void FramePaint(Upp::Draw& w, const QRect& r) override;
  void FrameAdd(Upp::Ctrl& parent) override;
  void FrameRemove() override;

  // Two signed 32-bit positions: horizontal, then vertical.
  virtual void Serialize(Upp::Stream& s);

 private:
  class Box : public Upp::Ctrl {
   public:
    void Paint(Upp::Draw& w) override;
  };
  Upp::Ctrl* box_;  // the corner control (the own box), or null
  Box ownBox_;
  int boxType_ = BOX_WHEN_BOTH;
  Upp::Ctrl* parent_ = nullptr;
};

}  // namespace GUI_EX
