#pragma once
// Upp::FrameCtrl<T>: a control that is its own frame, added to its owner's
// frame chain with AddFrame and placed by its FrameLayout as a frame child
// (widget coordinates). FrameLeft/Right/Top/Bottom<T> put it on one side with
// a fixed thickness. The owner's chain holds it by pointer; it is normally a
// member of the owner.
#include "Ctrl.h"

namespace Upp {

// A control that is also a frame: FrameAdd adds it to the owner as a frame
// child, FrameRemove takes it out.
template <class T>
class FrameCtrl : public T, public CtrlFrame {
 public:
  using T::T;
  void FrameAdd(Ctrl& parent) override { parent.AddFrameChild(*this); }
  void FrameRemove() override { this->Remove(); }
};

// A control on one side of its owner, `size` pixels thick (0: its std size).
template <class T, int Side>
class FrameSide : public FrameCtrl<T> {
 public:
  using FrameCtrl<T>::FrameCtrl;
  FrameSide& Height(int n) {
    size_ = n;
    this->RefreshParentLayout();
    return *this;
  }
  FrameSide& Width(int n) { return Height(n); }
  int GetFrameSize() const {
    return size_ > 0 ? size_ : Side < 2 ? this->GetStdSize().width() : this->GetStdSize().height();
  }
  void FrameLayout(QRect& r) override {
    int n = GetFrameSize();
    if (Side == 0) LayoutFrameLeft(r, this, n);
    if (Side == 1) LayoutFrameRight(r, this, n);
    if (Side == 2) LayoutFrameTop(r, this, n);
    if (Side == 3) LayoutFrameBottom(r, this, n);
  }
  void FrameAddSize(QSize& sz) override {
    if (!this->IsShown()) return;
    if (Side < 2)
      sz.rwidth() += GetFrameSize();
    else
      sz.rheight() += GetFrameSize();
  }

 private:
  int size_ = 0;
};
template <class T>
using FrameLeft = FrameSide<T, 0>;
template <class T>
using FrameRight = FrameSide<T, 1>;
template <class T>
using FrameTop = FrameSide<T, 2>;
template <class T>
using FrameBottom = FrameSide<T, 3>;

}  // namespace Upp
