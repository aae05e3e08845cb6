// The control base: lifetime, state, geometry, frames, layout, painting,
// data and timed callbacks. Children are in CtrlChildren.cpp, mouse and keys
// in CtrlMouse.cpp and CtrlKeys.cpp, windows, popups and loops in
// CtrlWindow.cpp.
#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

#include "Ctrl.h"
#include "CtrlGlobals.h"
#include "Scheduler.h"

namespace Upp {

// The chain starts with one null frame, so index 0 always exists. Mouse tracking makes Qt deliver
// moves even when no button is held.
Ctrl::Ctrl() {
  frames_.push_back({&NullFrame(), QRect()});
  setGeometry(0, 0, 0, 0);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

Ctrl::~Ctrl() {
  // Set first, so that any SyncLayout reached while children and parent are detached below returns
  // at once.
  dying_ = true;
  Scheduler::Forget(this);
  CtrlGlobals::Forget(this);
  // Each event loop still running for this control is ended with the current exit code, so no loop
  // keeps waiting on a destroyed control.
  for (QEventLoop* loop : loops_) loop->exit(exitcode_);
  // Children are not owned: let go of them before QWidget would delete them.
  std::vector<Ctrl*> children = children_;
  // This walks a copy, because detaching a child changes children_.
  for (Ctrl* c : children) Detach(c);
  if (parent_) parent_->Detach(this);
}

// --- State ---

Ctrl& Ctrl::Show(bool show) {
  if (shown_ == show) return *this;
  shown_ = show;
  // A parentless control that was never opened only records shown_. In Qt, setVisible(true) on it
  // would open it as a window. Hiding always reaches Qt.
  if (parentWidget() || opened_ || IsOpen() || !show) setVisible(show);
  if (parent_ && inframe_) parent_->SyncLayout();  // a frame control takes or gives back its strip
  return *this;
}

Ctrl& Ctrl::Enable(bool enable) {
  setEnabled(enable);
  return *this;
}

Ctrl& Ctrl::SetEditable(bool editable) {
  if (editable_ != editable) {
    editable_ = editable;
    Refresh();
  }
  return *this;
}

Ctrl& Ctrl::WantFocus(bool want) {
  wantfocus_ = want;
  setFocusPolicy(want ? Qt::StrongFocus : Qt::NoFocus);
  setAttribute(Qt::WA_InputMethodEnabled, want);
  return *this;
}

bool Ctrl::SetFocus() {
  // A true result only means focus was asked for. Qt may still decline, for example under the
  // NoFocus policy.
  if (!isEnabled()) return false;
  setFocus(Qt::OtherFocusReason);
  return true;
}

bool Ctrl::HasFocus() const { return QApplication::focusWidget() == this; }

bool Ctrl::HasFocusDeep() const {
  QWidget* f = QApplication::focusWidget();
  return f && (f == this || isAncestorOf(f));
}

Ctrl* Ctrl::GetFocusCtrl() { return dynamic_cast<Ctrl*>(QApplication::focusWidget()); }

Ctrl& Ctrl::IgnoreMouse(bool ignore) {
  setAttribute(Qt::WA_TransparentForMouseEvents, ignore);
  return *this;
}

Ctrl& Ctrl::Tip(const QString& text) {
  setToolTip(text);
  return *this;
}

void Ctrl::Refresh() { update(); }

// viewRect is in view coordinates and is shifted into widget coordinates. With the view at (2, 2),
// the rect (0, 0, 10, 10) repaints (2, 2, 10, 10).
void Ctrl::Refresh(const QRect& viewRect) { update(viewRect.translated(view_.topLeft())); }

bool Ctrl::IsModified() const {
  // This is a deep check: the first modified descendant ends the walk with true.
  if (modify_) return true;
  for (const Ctrl* c : children_)
    if (c->IsModified()) return true;
  return false;
}

void Ctrl::ClearModify() {
  modify_ = false;
  for (Ctrl* c : children_) c->ClearModify();
}

// --- Data ---

void Ctrl::SetData(const Value&) {}

Value Ctrl::GetData() const { return Value(); }

void Ctrl::Serialize(Stream& s) {
  Value v;
  if (s.IsStoring()) v = GetData();
  s % v;
  // SetData runs only for a read that succeeded, so a broken stream leaves the control's data as
  // it was.
  if (s.IsLoading() && !s.IsError()) SetData(v);
}

bool Ctrl::Accept() {
  // This walks a copy of the list. It stops at the first child that refuses, and the children
  // after it are not asked.
  for (Ctrl* c : std::vector<Ctrl*>(children_))
    if (!c->Accept()) return false;
  return true;
}

void Ctrl::Reject() {
  for (Ctrl* c : std::vector<Ctrl*>(children_)) c->Reject();
}

// --- Painting and sizes ---

void Ctrl::Paint(Draw&) {}

// The minimum is only what the frames add around an empty view.
QSize Ctrl::GetMinSize() const { return AddFrameSize(0, 0); }

QSize Ctrl::GetStdSize() const { return GetMinSize(); }

void Ctrl::Layout() {}

void Ctrl::paintEvent(QPaintEvent* e) {
  // The control lays out again if its size changed since the last layout but no resize event has
  // caught it up yet.
  if (size() != layout_size_) SyncLayout();
  QPainter painter(this);
  QPainterDraw w(painter, e->rect());
  // Frames paint in widget coordinates. Paint then draws clipped to the view, with the view's
  // top-left as its origin.
  for (const FrameSlot& f : frames_) f.frame->FramePaint(w, f.rect);
  w.ClipOff(view_);
  Paint(w);
  w.End();
}

void Ctrl::resizeEvent(QResizeEvent*) {
  if (size() != layout_size_) SyncLayout();
}

// --- Geometry and layout ---

QRect Ctrl::GetRect() const {
  QRect r = geometry();
  // geometry() is in the parent's widget coordinates. Ordinary children report relative to the
  // parent's view, while frame children stay in widget coordinates.
  if (parent_ && !inframe_) r.translate(-parent_->view_.topLeft());
  return r;
}

QRect Ctrl::GetScreenRect() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }

QRect Ctrl::GetScreenView() const { return view_.translated(mapToGlobal(QPoint(0, 0))); }

Ctrl& Ctrl::SetPos(const LogPos& p) {
  pos_ = p;
  // Any SetPos makes an ordinary child; only SetFrameRect marks a frame child.
  inframe_ = false;
  if (parent_)
    parent_->PlaceChild(this);
  else {
    int x, cx, y, cy;
    // Without a parent, the position is resolved against a parent size of 0.
    p.x.Place(0, x, cx);
    p.y.Place(0, y, cy);
    ApplyRect(QRect(x, y, cx, cy));
  }
  return *this;
}

Ctrl& Ctrl::SetRect(const QRect& r) {
  // (10, 20, 30, 40) becomes x MIN offset 10 size 30 and y MIN offset 20 size 40.
  return SetPos({{Logc::MIN, r.x(), r.width()}, {Logc::MIN, r.y(), r.height()}});
}

// Only the x axis changes; the stored y position is kept.
Ctrl& Ctrl::SetRectX(int x, int cx) { return SetPos({{Logc::MIN, x, cx}, pos_.y}); }

Ctrl& Ctrl::SetRectY(int y, int cy) { return SetPos({pos_.x, {Logc::MIN, y, cy}}); }

Ctrl& Ctrl::SetFrameRect(const QRect& r) {
  pos_ = {{Logc::MIN, r.x(), r.width()}, {Logc::MIN, r.y(), r.height()}};
  inframe_ = true;
  if (parent_) parent_->PlaceChild(this);
  return *this;
}

Ctrl& Ctrl::LeftPos(int a, int size) { return SetPos({{Logc::MIN, a, size}, pos_.y}); }
Ctrl& Ctrl::RightPos(int a, int size) { return SetPos({{Logc::MAX, a, size}, pos_.y}); }
Ctrl& Ctrl::TopPos(int a, int size) { return SetPos({pos_.x, {Logc::MIN, a, size}}); }
Ctrl& Ctrl::BottomPos(int a, int size) { return SetPos({pos_.x, {Logc::MAX, a, size}}); }
Ctrl& Ctrl::HSizePos(int a, int b) { return SetPos({{Logc::SIZE, a, b}, pos_.y}); }
Ctrl& Ctrl::VSizePos(int a, int b) { return SetPos({pos_.x, {Logc::SIZE, a, b}}); }
Ctrl& Ctrl::HCenterPos(int size, int delta) { return SetPos({{Logc::CENTER, delta, size}, pos_.y}); }
Ctrl& Ctrl::VCenterPos(int size, int delta) { return SetPos({pos_.x, {Logc::CENTER, delta, size}}); }

void Ctrl::PlaceChild(Ctrl* child) {
  // Frame children stand in the whole widget, the others in the view.
  QRect base = child->inframe_ ? rect() : view_;
  int x, cx, y, cy;
  child->pos_.x.Place(base.width(), x, cx);
  child->pos_.y.Place(base.height(), y, cy);
  // The base's origin is added, so a view inset by frames moves its children with it.
  child->ApplyRect(QRect(base.x() + x, base.y() + y, cx, cy));
}

void Ctrl::ApplyRect(const QRect& r) {
  setGeometry(r);
  // Qt holds resize events back for hidden widgets; lay out now so a control
  // is ready whether or not it is on the screen.
  if (r.size() != layout_size_) SyncLayout();
}

void Ctrl::SyncLayout() {
  if (dying_) return;
  // A frame or Layout may move things that ask for another pass; run
  // nested requests as one more pass instead of recursing without end.
  if (layout_depth_ > 0) {
    layout_depth_ = 2;
    return;
  }
  // There are at most four passes, however many requests keep arriving.
  for (int pass = 0; pass < 4; ++pass) {
    layout_depth_ = 1;
    QRect r = rect();
    for (FrameSlot& f : frames_) {
      // Each frame gets what the outer frames left and shrinks r for the frames inside it. The
      // slot keeps the rect for painting.
      f.rect = r;
      f.frame->FrameLayout(r);
    }
    // If the frames take more than the widget has, the view ends up empty rather than negative.
    if (r.width() < 0) r.setWidth(0);
    if (r.height() < 0) r.setHeight(0);
    view_ = r;
    layout_size_ = size();
    // Frame children are not placed here; this places only ordinary children against the new view.
    for (Ctrl* c : std::vector<Ctrl*>(children_))
      if (!c->inframe_) PlaceChild(c);
    Layout();
    bool again = layout_depth_ == 2;
    layout_depth_ = 0;
    if (!again) break;
  }
  update();
}

void Ctrl::RefreshParentLayout() {
  if (parent_) parent_->SyncLayout();
}

// --- Frames ---

Ctrl& Ctrl::SetFrame(int i, CtrlFrame& f) {
  while (GetFrameCount() <= i) frames_.push_back({&NullFrame(), QRect()});
  CtrlFrame* old = frames_[size_t(i)].frame;
  // Setting the same frame again does not remove it, add it or lay out.
  if (old == &f) return *this;
  old->FrameRemove();
  frames_[size_t(i)].frame = &f;
  f.FrameAdd(*this);
  SyncLayout();
  return *this;
}

Ctrl& Ctrl::AddFrame(CtrlFrame& f) { return InsertFrame(GetFrameCount(), f); }

Ctrl& Ctrl::InsertFrame(int i, CtrlFrame& f) {
  // An out-of-range index inserts at the nearer end.
  i = std::clamp(i, 0, GetFrameCount());
  frames_.insert(frames_.begin() + i, {&f, QRect()});
  f.FrameAdd(*this);
  SyncLayout();
  return *this;
}

void Ctrl::RemoveFrame(int i) {
  if (i < 0 || i >= GetFrameCount()) return;
  CtrlFrame* f = frames_[size_t(i)].frame;
  frames_.erase(frames_.begin() + i);
  // This keeps index 0 in existence after the last frame is removed.
  if (frames_.empty()) frames_.push_back({&NullFrame(), QRect()});
  f->FrameRemove();
  SyncLayout();
}

void Ctrl::RemoveFrame(CtrlFrame& f) { RemoveFrame(FindFrame(f)); }

void Ctrl::ClearFrames() {
  std::vector<FrameSlot> old;
  // frames_ is already reset before any FrameRemove runs, so the departing frames see the new
  // chain.
  old.swap(frames_);
  frames_.push_back({&NullFrame(), QRect()});
  for (FrameSlot& s : old) s.frame->FrameRemove();
  SyncLayout();
}

void Ctrl::ForgetFrames(std::initializer_list<CtrlFrame*> own) {
  std::vector<FrameSlot> old;
  old.swap(frames_);
  frames_.push_back({&NullFrame(), QRect()});
  for (CtrlFrame* f : own)
    for (const FrameSlot& s : old)
      if (s.frame == f) f->FrameRemove();
}

int Ctrl::FindFrame(const CtrlFrame& f) const {
  // Returns -1 when the frame is absent, and RemoveFrame(-1) then does nothing.
  for (int i = 0; i < GetFrameCount(); ++i)
    if (frames_[size_t(i)].frame == &f) return i;
  return -1;
}

QSize Ctrl::AddFrameSize(QSize sz) const {
  // This goes from innermost to outermost, each frame growing sz. A frame taking 1 pixel per side
  // would turn 0x0 into 2x2.
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) it->frame->FrameAddSize(sz);
  return sz;
}

// --- Timed callbacks ---

void Ctrl::SetTimeCallback(int delayMs, std::function<void()> fn, int id) {
  // One callback is kept per (control, id). Setting an id again replaces the pending callback,
  // which is why KillSetTimeCallback just calls this.
  Scheduler::Current().Set(this, id, delayMs, std::move(fn));
}

void Ctrl::KillTimeCallback(int id) { Scheduler::Current().Kill(this, id); }

bool Ctrl::ExistsTimeCallback(int id) const { return Scheduler::Current().Exists(this, id); }

}  // namespace Upp
