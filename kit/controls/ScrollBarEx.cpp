/*
 * Implements the kit scroll bar. Arrow buttons docked as frames step the position by a line, and
 * the track maps the page position onto a thumb. Set clamps pagepos and recomputes the thumb from
 * the page, the total and the track length. A thumb drag runs the mapping the other way: Position
 * turns thumbpos back into pagepos. Step-based moves (lines, pages, wheel, Begin, End) run Action
 * only when Set reports a change. Set(pos, page, total) must run before the thumb means anything,
 * since an inactive bar's thumb fills the track.
 */
#include "ScrollBarEx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

namespace {
constexpr int kThickness = 16;

// Arrow buttons never take the focus, so clicking one leaves the focus with the owner.
void SetupArrow(ButtonEx& b, const QImage& image) {
  b.look = ButtonEx::Look::Ribbon;
  b.focusOnClick = false;
  b.NoWantFocus();
  b.SetImage(image);
}
}  // namespace

ScrollBarEx::ScrollBarEx() {
  SetupArrow(left, GUI_EX_O2010B::ArrayLeft());
  SetupArrow(right, GUI_EX_O2010B::ArrayRight());
  SetupArrow(up, GUI_EX_O2010B::ArrayUp());
  SetupArrow(down, GUI_EX_O2010B::ArrayDown());
  left.Width(kThickness);
  right.Width(kThickness);
  up.Height(kThickness);
  down.Height(kThickness);
  AddFrame(left);
  AddFrame(right);
  AddFrame(up);
  AddFrame(down);
  // WhenRepeat shares the click's handler, so holding an arrow down keeps stepping a line at a
  // time.
  left.WhenClick = left.WhenRepeat = [this] { PrevLine(); };
  up.WhenClick = up.WhenRepeat = [this] { PrevLine(); };
  right.WhenClick = right.WhenRepeat = [this] { NextLine(); };
  down.WhenClick = down.WhenRepeat = [this] { NextLine(); };
  ShowButtons();
}

// Only the arrow pair along the bar's direction shows; Horz and Layout rerun this after a change.
void ScrollBarEx::ShowButtons() {
  left.Show(horz);
  right.Show(horz);
  up.Show(!horz);
  down.Show(!horz);
}

int ScrollBarEx::TrackLength() const { return horz ? GetSize().width() : GetSize().height(); }

// Clamps the size to the track and then the start, so the thumb ends inside the track; it repaints
// only when either value changed.
void ScrollBarEx::SetThumb(int pos, int size) {
  const int L = TrackLength();
  size = std::min(size, L);
  pos = std::max(std::min(pos, L - size), 0);
  if (pos != thumbpos || size != thumbsize) {
    thumbpos = pos;
    thumbsize = size;
    Refresh();
  }
}

bool ScrollBarEx::Set(int pos) {
  const int old = pagepos;
  // Clamped to the range 0 to max(total - page, 0). With page 30 and total 100, Set(90) gives 70;
  // with page >= total every pos gives 0.
  pagepos = std::max(std::min(pos, totalsize - pagesize), 0);
  const int mint = std::max(minthumb, thumbmin);
  const int L = TrackLength();
  if (totalsize <= 0 || !IsActive()) {
    // Nothing to scroll (no page, or everything fits): the thumb fills the
    // track.
    SetThumb(0, L);
  } else {
    // The thumb's share of the track equals the page's share of the total. With L 200, page 50 and
    // total 400, ts is 25; pagepos 100 then puts the thumb at 200*100/400 = 50.
    const double ts = double(L) * pagesize / totalsize;
    // What double rounding leaves of L*page after ts*total; it is added to the position numerator
    // below.
    const double rest = double(L) * pagesize - ts * totalsize;
    double thumbPos, thumbLen;
    if (ts >= L || ts < 0) {
      thumbPos = 0;
      thumbLen = L;
    } else if (ts <= mint) {
      // A thumb shorter than mint is held at mint, and the remaining track L - mint spans the
      // scrollable range. With L 200, mint 16, page 10, total 400 and pagepos 195, the position is
      // 184*195/390 = 92.
      thumbPos = ((L - mint) * double(pagepos) + rest) / (totalsize - pagesize);
      thumbLen = mint;
    } else {
      thumbPos = (L * double(pagepos) + rest) / totalsize;
      thumbLen = ts;
    }
    // The start is floored and the length rounded up, so a fractional thumb covers every pixel it
    // touches.
    SetThumb(int(std::floor(thumbPos)), int(std::ceil(thumbLen)));
  }
  // An unchanged position fires no WhenScroll and adds no paint, even if the thumb itself moved.
  if (pagepos == old) return false;
  Refresh();
  WhenScroll();
  return true;
}

void ScrollBarEx::Set(int pos, int page, int total) {
  pagesize = page;
  totalsize = total;
  // With autohide the bar shows exactly while it has something to scroll. In a frame the owner's
  // layout is redone so its view gains or loses the strip.
  if (autohide && IsActive() != IsShown()) {
    Show(IsActive());
    if (InFrame()) RefreshParentLayout();
    WhenVisibility();
  }
  // The bar draws its thumb only: Set repaints it when the thumb moves, so
  // an owner may set the same values as often as it likes without a paint.
  Set(pos);
}

void ScrollBarEx::Step(int pos) {
  // Action runs only on a real change, so stepping past either end does nothing.
  if (Set(pos)) Action();
}

void ScrollBarEx::PrevPage() { Step(pagepos - std::max(pagesize - linesize, 1)); }
void ScrollBarEx::NextPage() { Step(pagepos + std::max(pagesize - linesize, 1)); }
// A wheel notch is 120. zdelta 120 with three lines and line size 1 moves the position 3 toward 0.
void ScrollBarEx::Wheel(int zdelta, int lines) { Step(pagepos - zdelta * linesize * lines / 120); }
void ScrollBarEx::End() { Step(std::max(totalsize - pagesize, 0)); }

bool ScrollBarEx::ScrollInto(int pos) {
  int to = pagepos;
  if (pos > pagepos + pagesize - linesize) to = pos - pagesize + linesize;
  if (pos < to) to = pos;
  return Set(to);
}

ScrollBarEx& ScrollBarEx::Horz(bool b) {
  horz = b;
  ShowButtons();
  Refresh();
  if (GetParent()) RefreshParentLayout();
  return *this;
}

// Turning autohide off shows the bar for good; turning it on resyncs the visibility and the thumb.
// WhenVisibility fires in both cases.
ScrollBarEx& ScrollBarEx::AutoHide(bool b) {
  autohide = b;
  if (b) {
    if (IsActive() != IsShown()) {
      Show(IsActive());
      if (InFrame()) RefreshParentLayout();
    }
    Set(pagepos);
  } else if (!IsShown()) {
    Show();
    if (InFrame()) RefreshParentLayout();
  }
  WhenVisibility();
  return *this;
}

// When the bar is hidden its strip is subtracted, so the result is the owner's view as if the bar
// were shown.
QSize ScrollBarEx::GetViewSize() const {
  const Upp::Ctrl* parent = GetParent();
  if (!parent || !InFrame()) return QSize(0, 0);
  QSize sz = parent->GetSize();
  if (!IsShown()) {
    if (horz)
      sz.rheight() -= kThickness;
    else
      sz.rwidth() -= kThickness;
  }
  return sz;
}

bool ScrollBarEx::StepKey(Upp::dword key, Upp::dword prev, Upp::dword next) {
  if (!IsEnabled()) return false;
  if (key == prev)
    PrevLine();
  else if (key == next)
    NextLine();
  else if (key == Upp::K_PAGEUP)
    PrevPage();
  else if (key == Upp::K_PAGEDOWN)
    NextPage();
  else if (key == Upp::K_HOME)
    Begin();
  else if (key == Upp::K_END)
    End();
  else
    return false;
  return true;
}

bool ScrollBarEx::VertKey(Upp::dword key) { return StepKey(key, Upp::K_UP, Upp::K_DOWN); }
bool ScrollBarEx::HorzKey(Upp::dword key) { return StepKey(key, Upp::K_LEFT, Upp::K_RIGHT); }

bool ScrollBarEx::Key(Upp::dword key, int) {
  // Only an editable bar takes keys, and the bar's direction picks the line keys: Up and Down when
  // vertical, Left and Right when horizontal.
  if (!IsEditable()) return false;
  return horz ? HorzKey(key) : VertKey(key);
}

// Parts 0 and 1 meet at the thumb's middle, so both overlap the thumb; GetMousePart tests the
// thumb first so it wins there. For example, thumbpos 50 with size 24 and overthumb 0 gives part 0
// as 0..62 and the thumb as 50..74.
QRect ScrollBarEx::GetPartRect(int part) const {
  const int L = TrackLength();
  const int ts = thumbsize < thumbmin ? 0 : thumbsize;
  int from = 0, to = L;
  switch (part) {
    case 0:
      to = thumbpos + ts / 2 - overthumb;
      break;
    case 1:
      from = thumbpos + ts / 2 + overthumb;
      break;
    case 2:
      from = thumbpos - overthumb;
      to = thumbpos + ts + overthumb;
      break;
    default:
      return QRect();
  }
  const QSize sz = GetSize();
  return horz ? QRect(from, 0, to - from, sz.height()) : QRect(0, from, sz.width(), to - from);
}

int ScrollBarEx::GetMousePart(QPoint p) const {
  for (int part : {2, 1, 0})
    if (GetPartRect(part).contains(p)) return part;
  return -1;
}

void ScrollBarEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const QImage back = horz ? GUI_EX_O2010B::SBBc2() : GUI_EX_O2010B::SBBc();
  // Each track half is clipped and drawn with the whole background image, and the thumb is painted
  // over the middle afterwards.
  for (int part : {0, 1}) {
    w.Clip(GetPartRect(part));
    DrawImageMargins(w, 0, 0, sz.width(), sz.height(), back, 2);
    w.End();
  }
  if (thumbsize >= thumbmin) {
    QImage thumb;
    // The thumb shows the pressed image while it is held for a drag, the hot image while the mouse
    // is over it, and the plain image otherwise.
    if (HasCapture() && push == 2 && IsEnabled())
      thumb = horz ? GUI_EX_O2010B::SBButton32() : GUI_EX_O2010B::SBButton3();
    else if (mouseIn_ && GetMousePart(mouse_) == 2)
      thumb = horz ? GUI_EX_O2010B::SBButton22() : GUI_EX_O2010B::SBButton2();
    else
      thumb = horz ? GUI_EX_O2010B::SBButton12() : GUI_EX_O2010B::SBButton1();
    const QRect t = GetPartRect(2);
    DrawImageMargins(w, t.x(), t.y(), t.width(), t.height(), thumb, 2);
    const QImage grip = horz ? GUI_EX_O2010B::SBGripper2() : GUI_EX_O2010B::SBGripper();
    w.DrawImage(t.x() + t.width() / 2 - 4, t.y() + t.height() / 2 - 4, grip);
  }
  // Records the part this paint lit; MouseMove repaints only when the part under the mouse differs
  // from it.
  light = mouseIn_ ? GetMousePart(mouse_) : -1;
}

void ScrollBarEx::CancelMode() { push = light = -1; }

void ScrollBarEx::MouseEnter(QPoint p, Upp::dword) {
  mouseIn_ = true;
  mouse_ = p;
  Refresh();
}

void ScrollBarEx::MouseLeave() {
  mouseIn_ = false;
  Refresh();
}

void ScrollBarEx::Drag(QPoint p) {
  const int old = thumbpos;
  // delta is the grab offset inside the thumb, so the thumb keeps that offset to the mouse. With
  // track on, the position follows live; otherwise LeftUp sets it.
  SetThumb(std::max(Along(p) - delta, 0), thumbsize);
  if (thumbpos != old && track) Position();
}

// Inverts Set's mapping. A thumb at the track's end maps exactly to total - page, and a mint-long
// thumb uses L - mint. With L 200, mint 16, page 10, total 400 and thumbpos 92, the position is
// 92*390/184 = 195. The 64-bit product keeps the multiplication from overflowing.
void ScrollBarEx::Position() {
  const int mint = std::max(minthumb, thumbmin);
  const int L = TrackLength();
  int result = 0;
  if (L >= mint && pagesize < totalsize) {
    result = totalsize - pagesize;
    if (thumbpos != L - thumbsize) {
      if (thumbsize == mint)
        result = int(std::int64_t(thumbpos) * (totalsize - pagesize) / (L - mint));
      else
        result = int(std::int64_t(thumbpos) * totalsize / L);
    }
  }
  pagepos = result;
  Action();
  WhenScroll();
}

void ScrollBarEx::LeftDown(QPoint p, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  // A press on the thumb starts a drag. With jump on, the thumb centres on the mouse at once.
  // Otherwise a press after the thumb steps a page down, any other press a page up, and LeftRepeat
  // keeps stepping while the button is held.
  push = GetMousePart(p);
  if (push == 2) {
    delta = Along(p) - thumbpos;
  } else if (jump) {
    delta = thumbsize / 2;
    Drag(p);
  } else if (push == 1) {
    NextPage();
  } else {
    PrevPage();
  }
  SetCapture();
  Refresh();
  WhenLeftClick();
}

void ScrollBarEx::MouseMove(QPoint p, Upp::dword) {
  mouse_ = p;
  if (HasCapture() && push == 2)
    Drag(p);
  else if (GetMousePart(p) != light)
    Refresh();
}

void ScrollBarEx::LeftRepeat(QPoint, Upp::dword) {
  if (jump || push < 0 || push == 2) return;
  if (push == 1)
    NextPage();
  else
    PrevPage();
  Refresh();
}

void ScrollBarEx::LeftUp(QPoint, Upp::dword) {
  ReleaseCapture();
  // Without track, the drag only moved the thumb, so the position is taken here on release.
  if (!track) Position();
  Refresh();
  push = -1;
}

void ScrollBarEx::MouseWheel(QPoint, int zdelta, Upp::dword) {
  if (IsEnabled() && IsEditable()) Wheel(zdelta, 3);
}

void ScrollBarEx::Layout() {
  ShowButtons();
  Set(pagepos);
  Refresh();
}

void ScrollBarEx::Serialize(Upp::Stream& s) {
  std::uint8_t b = std::uint8_t(pagepos);
  s % b;
  if (s.IsLoading() && !s.IsError()) Set(b);
}

void ScrollBarEx::FrameLayout(QRect& r) {
  // Takes a 16-pixel strip off the owner's rectangle: the bottom when horizontal, the right when
  // vertical.
  if (horz)
    Upp::LayoutFrameBottom(r, this, kThickness);
  else
    Upp::LayoutFrameRight(r, this, kThickness);
}

void ScrollBarEx::FrameAddSize(QSize& sz) {
  if (horz)
    sz.rheight() += kThickness;
  else
    sz.rwidth() += kThickness;
}

}  // namespace GUI_EX
