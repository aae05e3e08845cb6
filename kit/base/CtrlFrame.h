#pragma once
// Upp::CtrlFrame: one link of a control's frame chain. A control holds its
// frames by pointer in order, outermost first; it does not own them (the
// frame is normally a member of the control or of its window) and a frame
// must outlive its place in the chain or be removed first.
//
// Layout runs the chain from the outside in: each frame takes the rectangle
// left by the one outside it (widget coordinates) and shrinks it; what the
// innermost leaves is the control's view. FrameAddSize grows a view size by
// the frame, for minimum/standard sizes. FramePaint gets the same rectangle
// FrameLayout got. FrameAdd and FrameRemove tell a frame that it joined or
// left a control's chain (frames made of controls add them there).
//
// Also here: the empty frame, a plain one-pixel view frame, and the layout
// helpers that cut a strip off one side (FrameCtrl.h has controls that are
// their own frames).
#include <QColor>
#include <QRect>
#include <QSize>

namespace Upp {

class Ctrl;
class Draw;

class CtrlFrame {
 public:
  virtual ~CtrlFrame() = default;
  virtual void FrameLayout(QRect& r) = 0;
  virtual void FrameAddSize(QSize& sz) = 0;
  virtual void FramePaint(Draw& w, const QRect& r);
  virtual void FrameAdd(Ctrl& parent);
  virtual void FrameRemove();
  // Pixels the frame may paint over its children (not supported: Qt paints
  // children after the parent; kept for the kit's frame signatures).
  virtual int OverPaint() const { return 0; }
};

// The frame that takes nothing.
class NullFrameClass : public CtrlFrame {
 public:
  void FrameLayout(QRect&) override {}
  void FrameAddSize(QSize&) override {}
};
CtrlFrame& NullFrame();

// A one-pixel outline in a fixed colour: the standard edge of a view.
class ViewFrameClass : public CtrlFrame {
 public:
  void FrameLayout(QRect& r) override;
  void FrameAddSize(QSize& sz) override { sz += QSize(2, 2); }
  void FramePaint(Draw& w, const QRect& r) override;
  static QColor Colour() { return QColor(160, 160, 160); }
};
CtrlFrame& ViewFrame();

// Cut a strip of `size` pixels off one side of r and give it to ctrl as its
// frame rectangle (nothing is placed when ctrl is hidden). Strips never pass
// the rectangle's other edge.
void LayoutFrameLeft(QRect& r, Ctrl* ctrl, int size);
void LayoutFrameRight(QRect& r, Ctrl* ctrl, int size);
void LayoutFrameTop(QRect& r, Ctrl* ctrl, int size);
void LayoutFrameBottom(QRect& r, Ctrl* ctrl, int size);

}  // namespace Upp
