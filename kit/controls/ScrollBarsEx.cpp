/*
 * Pairs a horizontal and a vertical kit scroll bar as one frame. Both bars auto-hide and forward
 * their scroll and click events to the pair's own. FrameAdd joins the bars and the corner box to
 * the owner as frame children. FrameLayout then places them at the edges of the owner's view each
 * time the owner lays out.
 */
#include "ScrollBarsEx.h"

#include <cstdint>

namespace GUI_EX {

namespace {
constexpr int kBarThickness = 16;
}

void ScrollBarsEx::Box::Paint(Upp::Draw& w) {
  w.DrawRect(QRect(QPoint(0, 0), GetSize()), QColor(102, 102, 102));
}

ScrollBarsEx::ScrollBarsEx() : box_(&ownBox_) {
  x.WhenScroll = [this] { WhenScroll(); };
  y.WhenScroll = [this] { WhenScroll(); };
  x.WhenLeftClick = [this] { WhenLeftClick(); };
  y.WhenLeftClick = [this] { WhenLeftClick(); };
  x.AutoHide();
  y.AutoHide();
}

ScrollBarsEx::~ScrollBarsEx() = default;

void ScrollBarsEx::SetLine(int lx, int ly) {
  x.SetLine(lx);
  y.SetLine(ly);
}

void ScrollBarsEx::SetPage(int cx, int cy) {
  x.SetPage(cx);
  y.SetPage(cy);
}

void ScrollBarsEx::SetTotal(int cx, int cy) {
  x.SetTotal(cx);
  y.SetTotal(cy);
}

void ScrollBarsEx::Set(int px, int py) {
  x.Set(px);
  y.Set(py);
}

void ScrollBarsEx::AutoHide(bool b) {
  x.AutoHide(b);
  y.AutoHide(b);
}

bool ScrollBarsEx::ScrollInto(int px, int py) {
  const bool mx = x.ScrollInto(px);
  const bool my = y.ScrollInto(py);
  return mx || my;
}

void ScrollBarsEx::NoBox() {
  boxType_ = NO_BOX;
  // Reruns the owner's layout, where FrameLayout reads the box type.
  if (parent_) parent_->SyncLayout();
}

QSize ScrollBarsEx::GetViewSize() const { return QSize(y.GetViewSize().width(), x.GetViewSize().height()); }

void ScrollBarsEx::FrameLayout(QRect& r) {
  // h is the strip a shown vertical bar takes from the right, v the strip a shown horizontal bar
  // takes from the bottom. With both shown and BOX_WHEN_BOTH, each bar stops 16 pixels short of
  // the corner, leaving the box its square.
  const int h = y.IsShown() ? kBarThickness : 0;
  const int v = x.IsShown() ? kBarThickness : 0;
  const int a = h && v ? kBarThickness : 0;
  const int k = boxType_ == ALWAYS_BOX ? kBarThickness : boxType_ == BOX_WHEN_BOTH ? a : 0;
  const int right = r.x() + r.width(), bottom = r.y() + r.height();
  y.SetFrameRect(right - h, r.y(), h, r.height() - k);
  x.SetFrameRect(r.x(), bottom - v, r.width() - a, v);
  if (box_) {
    box_->Show(k > 0);
    box_->SetFrameRect(right - k, bottom - k, k, k);
  }
  // Only the strips of the bars actually shown are taken from the owner's view.
  r.setWidth(r.width() - h);
  r.setHeight(r.height() - v);
}

void ScrollBarsEx::FrameAddSize(QSize& sz) {
  sz.rwidth() += y.IsShown() ? kBarThickness : 0;
  sz.rheight() += x.IsShown() ? kBarThickness : 0;
}

void ScrollBarsEx::FramePaint(Upp::Draw& w, const QRect& r) {
  if (x.IsShown() && y.IsShown() && !box_)
    w.DrawRect(r.x() + r.width() - kBarThickness, r.y() + r.height() - kBarThickness, kBarThickness,
               kBarThickness, QColor(76, 76, 76));
}

void ScrollBarsEx::FrameAdd(Upp::Ctrl& parent) {
  parent_ = &parent;
  parent.AddFrameChild(x);
  parent.AddFrameChild(y);
  if (box_) parent.AddFrameChild(*box_);
}

void ScrollBarsEx::FrameRemove() {
  x.Remove();
  y.Remove();
  if (box_) box_->Remove();
  parent_ = nullptr;
}

void ScrollBarsEx::Serialize(Upp::Stream& s) {
  std::int32_t px = x.Get(), py = y.Get();
  s % px % py;
  if (s.IsLoading() && !s.IsError()) {
    y.Set(py);
    x.Set(px);
  }
}

}  // namespace GUI_EX
