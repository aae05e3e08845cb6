// Mouse input of the control base: Qt's mouse events turned into the
// control's mouse virtuals. Every event goes first up the parent chain as a
// ChildMouseEvent, then to the control's own virtual. The base counts clicks
// itself (double and triple clicks within the platform's interval and
// distance), fires LeftDrag once past the platform's drag distance, repeats
// a held left button on the Scheduler and tells it once that the button is
// held (LeftHold), routes everything to the capture control while there is
// one and ends the capture when no button is held any more, and tracks
// which control the mouse is in for MouseEnter and MouseLeave.
#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include "Ctrl.h"
#include "CtrlGlobals.h"

namespace Upp {
namespace {

int ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return Ctrl::LEFT;
    case Qt::RightButton:
      return Ctrl::RIGHT;
    case Qt::MiddleButton:
      return Ctrl::MIDDLE;
    default:
      return 0;
  }
}

constexpr int kRepeatTimerId = Ctrl::kInternalTimerId + 1;
constexpr int kHoldTimerId = Ctrl::kInternalTimerId + 2;

// The capture exists for a press: once no button is held it ends, whoever
// forgot to release it.
void EndCaptureWithoutButtons(Qt::MouseButtons held) {
  if (held & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) return;
  if (Ctrl* c = Ctrl::GetCaptureCtrl()) c->ReleaseCapture();
}

}  // namespace

// --- Default handlers ---

void Ctrl::LeftDown(QPoint, dword) {}
void Ctrl::LeftUp(QPoint, dword) {}
void Ctrl::LeftDouble(QPoint p, dword keyflags) { LeftDown(p, keyflags); }
void Ctrl::LeftTriple(QPoint p, dword keyflags) { LeftDown(p, keyflags); }
void Ctrl::LeftRepeat(QPoint, dword) {}
void Ctrl::LeftDrag(QPoint, dword) {}
void Ctrl::LeftHold(QPoint, dword) {}
void Ctrl::RightDown(QPoint, dword) {}
void Ctrl::RightUp(QPoint, dword) {}
void Ctrl::RightDouble(QPoint p, dword keyflags) { RightDown(p, keyflags); }
void Ctrl::MiddleDown(QPoint, dword) {}
void Ctrl::MiddleUp(QPoint, dword) {}
void Ctrl::MouseMove(QPoint, dword) {}
void Ctrl::MouseEnter(QPoint, dword) {}
void Ctrl::MouseLeave() {}
void Ctrl::MouseWheel(QPoint, int, dword) {}
QCursor Ctrl::CursorImage(QPoint, dword) { return QCursor(Qt::ArrowCursor); }

void Ctrl::ChildMouseEvent(Ctrl* child, int event, QPoint p, int zdelta, dword keyflags) {
  if (parent_) parent_->ChildMouseEvent(child, event, p, zdelta, keyflags);
}

// --- Capture and mouse state ---

bool Ctrl::SetCapture() {
  CtrlGlobals::capture = this;
  if (isVisible()) grabMouse();
  return true;
}

bool Ctrl::ReleaseCapture() {
  if (CtrlGlobals::capture != this) return false;
  CtrlGlobals::capture = nullptr;
  if (QWidget::mouseGrabber() == this) releaseMouse();
  return true;
}

bool Ctrl::HasCapture() const { return CtrlGlobals::capture == this; }
Ctrl* Ctrl::GetCaptureCtrl() { return CtrlGlobals::capture; }
Ctrl* Ctrl::GetMouseCtrl() { return CtrlGlobals::mouse_ctrl; }
QPoint Ctrl::GetMousePos() { return CtrlGlobals::mouse_pos; }
QPoint Ctrl::GetMouseViewPos() const { return mapFromGlobal(CtrlGlobals::mouse_pos) - view_.topLeft(); }
bool Ctrl::GetMouseLeft() { return CtrlGlobals::buttons & Qt::LeftButton; }
bool Ctrl::GetMouseRight() { return CtrlGlobals::buttons & Qt::RightButton; }
bool Ctrl::GetMouseMiddle() { return CtrlGlobals::buttons & Qt::MiddleButton; }

// --- Dispatch ---

Ctrl* Ctrl::RouteMouse(QMouseEvent* e, QPoint& viewPoint) {
  CtrlGlobals::mouse_pos = e->globalPosition().toPoint();
  CtrlGlobals::buttons = e->buttons();
  CtrlGlobals::modifiers = e->modifiers();
  Ctrl* target = CtrlGlobals::capture ? CtrlGlobals::capture : this;
  QPoint wp = target == this ? e->position().toPoint() : target->mapFromGlobal(CtrlGlobals::mouse_pos);
  viewPoint = wp - target->view_.topLeft();
  return target;
}

void Ctrl::DispatchMouse(int event, QPoint p, int zdelta, dword keyflags) {
  QPointer<Ctrl> self(this);
  if (parent_) parent_->ChildMouseEvent(this, event, p, zdelta, keyflags);
  if (!self) return;
  switch (event) {
    case LEFTDOWN:
      LeftDown(p, keyflags);
      break;
    case LEFTDOUBLE:
      LeftDouble(p, keyflags);
      break;
    case LEFTTRIPLE:
      LeftTriple(p, keyflags);
      break;
    case LEFTUP:
      LeftUp(p, keyflags);
      break;
    case LEFTREPEAT:
      LeftRepeat(p, keyflags);
      break;
    case LEFTDRAG:
      LeftDrag(p, keyflags);
      break;
    case LEFTHOLD:
      LeftHold(p, keyflags);
      break;
    case RIGHTDOWN:
      RightDown(p, keyflags);
      break;
    case RIGHTDOUBLE:
      RightDouble(p, keyflags);
      break;
    case RIGHTUP:
      RightUp(p, keyflags);
      break;
    case MIDDLEDOWN:
      MiddleDown(p, keyflags);
      break;
    case MIDDLEUP:
      MiddleUp(p, keyflags);
      break;
    case MOUSEMOVE:
      MouseMove(p, keyflags);
      break;
    case MOUSEENTER:
      MouseEnter(p, keyflags);
      break;
    case MOUSELEAVE:
      MouseLeave();
      break;
    case MOUSEWHEEL:
      MouseWheel(p, zdelta, keyflags);
      break;
    default:
      break;
  }
}

void Ctrl::TrackMouseCtrl(QPoint p, dword keyflags) {
  if (CtrlGlobals::mouse_ctrl == this) return;
  QPointer<Ctrl> self(this);
  if (Ctrl* old = CtrlGlobals::mouse_ctrl) {
    CtrlGlobals::mouse_ctrl = nullptr;
    old->DispatchMouse(MOUSELEAVE, QPoint(), 0, keyflags);
  }
  if (!self) return;
  CtrlGlobals::mouse_ctrl = this;
  DispatchMouse(MOUSEENTER, p, 0, keyflags);
}

void Ctrl::UpdateCursor(QPoint p, dword keyflags) {
  QPointer<Ctrl> self(this);
  if (parent_) parent_->ChildMouseEvent(this, CURSORIMAGE, p, 0, keyflags);
  if (!self) return;
  QCursor c = CursorImage(p, keyflags);
  if (cursor().shape() != c.shape() || c.shape() == Qt::BitmapCursor) setCursor(c);
}

void Ctrl::Press(int button, QPoint p, qint64 time, dword keyflags) {
  // A press of the same button soon after and near the last one continues
  // the click series: 2 is a double, 3 a triple click (left only).
  const int maxClicks = button == LEFT ? 3 : 2;
  const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  bool series = click_count_ > 0 && button == press_button_ && time - press_time_ >= 0 &&
                time - press_time_ < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                (p - press_point_).manhattanLength() <= near;
  click_count_ = series && click_count_ < maxClicks ? click_count_ + 1 : 1;
  press_button_ = button;
  press_time_ = time;
  press_point_ = p;
  press_counted_double_ = click_count_ > 1;
  int action = click_count_ == 3 ? TRIPLE : click_count_ == 2 ? DOUBLE : DOWN;
  if (button == MIDDLE) action = DOWN;
  if (button == LEFT) {
    drag_armed_ = true;
    dragged_ = false;
    CtrlGlobals::repeat_ctrl = this;
    SetTimeCallback(
        kRepeatDelayMs, [this] { RepeatTick(); }, kRepeatTimerId);
    SetTimeCallback(
        QGuiApplication::styleHints()->mousePressAndHoldInterval(), [this] { HoldTick(); }, kHoldTimerId);
  }
  DispatchMouse(button | action, p, 0, keyflags);
}

void Ctrl::EndPress() {
  drag_armed_ = false;
  KillTimeCallback(kRepeatTimerId);
  KillTimeCallback(kHoldTimerId);
  if (CtrlGlobals::repeat_ctrl == this) CtrlGlobals::repeat_ctrl = nullptr;
}

void Ctrl::InterruptMouse(const Ctrl* within, Ctrl* window) {
  auto inside = [](const Ctrl* c, const Ctrl* top) { return c && top && (c == top || top->isAncestorOf(c)); };
  if (Ctrl* pressed = CtrlGlobals::repeat_ctrl; pressed && (!within || inside(pressed, within)))
    pressed->EndPress();
  QPointer<Ctrl> captured = CtrlGlobals::capture;
  if (captured && within && !inside(captured, within)) captured = nullptr;
  // CancelMode comes while the capture is still there, so that a control
  // can tell a press of its own from none.
  QPointer<Ctrl> top(window);
  if (captured && !inside(captured, top)) captured->CancelMode();
  if (top) top->CancelModeDeep();
  if (captured) captured->ReleaseCapture();
}

void Ctrl::InterruptMouseFor(const Ctrl* opening) {
  auto* active = dynamic_cast<Ctrl*>(QApplication::activeWindow());
  if (active && (active == opening || active->IsPopUp())) active = nullptr;
  InterruptMouse(nullptr, active);
}

void Ctrl::HoldTick() {
  if (CtrlGlobals::repeat_ctrl != this || dragged_ || !(CtrlGlobals::buttons & Qt::LeftButton)) return;
  DispatchMouse(LEFTHOLD, GetMouseViewPos(), 0, KeyFlags(CtrlGlobals::modifiers, CtrlGlobals::buttons));
}

void Ctrl::RepeatTick() {
  if (CtrlGlobals::repeat_ctrl != this || !(CtrlGlobals::buttons & Qt::LeftButton)) return;
  SetTimeCallback(
      kRepeatIntervalMs, [this] { RepeatTick(); }, kRepeatTimerId);
  DispatchMouse(LEFTREPEAT, GetMouseViewPos(), 0, KeyFlags(CtrlGlobals::modifiers, CtrlGlobals::buttons));
}

// --- Qt events ---

void Ctrl::mousePressEvent(QMouseEvent* e) {
  e->accept();
  QPoint p;
  Ctrl* t = RouteMouse(e, p);
  int button = ButtonCode(e->button());
  if (!button) return;
  dword flags = KeyFlags(e->modifiers(), e->buttons());
  QPointer<Ctrl> target(t);
  t->TrackMouseCtrl(p, flags);
  if (target) t->Press(button, p, qint64(e->timestamp()), flags);
}

void Ctrl::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  QPoint p;
  Ctrl* t = RouteMouse(e, p);
  int button = ButtonCode(e->button());
  // The press that came with this event was normally counted as the second
  // click already. Synthetic double clicks without such a press still count.
  if (!button || button == MIDDLE || (t->press_counted_double_ && t->press_button_ == button)) return;
  t->click_count_ = 2;
  t->press_button_ = button;
  t->press_time_ = qint64(e->timestamp());
  t->press_point_ = p;
  t->press_counted_double_ = true;
  t->DispatchMouse(button | DOUBLE, p, 0, KeyFlags(e->modifiers(), e->buttons()));
}

void Ctrl::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  QPoint p;
  Ctrl* t = RouteMouse(e, p);
  int button = ButtonCode(e->button());
  if (!button) return;
  if (button == LEFT) t->EndPress();
  t->DispatchMouse(button | UP, p, 0, KeyFlags(e->modifiers(), e->buttons()));
  EndCaptureWithoutButtons(e->buttons());
}

void Ctrl::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  QPoint p;
  Ctrl* t = RouteMouse(e, p);
  dword flags = KeyFlags(e->modifiers(), e->buttons());
  QPointer<Ctrl> target(t);
  t->TrackMouseCtrl(p, flags);
  if (!target) return;
  if (t->drag_armed_ && (e->buttons() & Qt::LeftButton) &&
      (p - t->press_point_).manhattanLength() >= QApplication::startDragDistance()) {
    t->drag_armed_ = false;
    t->dragged_ = true;
    t->DispatchMouse(LEFTDRAG, t->press_point_, 0, flags);
    if (!target) return;
  }
  t->DispatchMouse(MOUSEMOVE, p, 0, flags);
  if (target) t->UpdateCursor(p, flags);
  EndCaptureWithoutButtons(e->buttons());
}

void Ctrl::leaveEvent(QEvent*) {
  if (CtrlGlobals::mouse_ctrl != this || HasCapture()) return;
  CtrlGlobals::mouse_ctrl = nullptr;
  DispatchMouse(MOUSELEAVE, QPoint(), 0, KeyFlags(CtrlGlobals::modifiers, CtrlGlobals::buttons));
}

void Ctrl::wheelEvent(QWheelEvent* e) {
  e->accept();
  int zdelta = e->angleDelta().y();
  if (zdelta == 0) return;
  CtrlGlobals::mouse_pos = e->globalPosition().toPoint();
  CtrlGlobals::modifiers = e->modifiers();
  Ctrl* t = CtrlGlobals::capture ? CtrlGlobals::capture : this;
  QPoint wp = t == this ? e->position().toPoint() : t->mapFromGlobal(CtrlGlobals::mouse_pos);
  t->DispatchMouse(MOUSEWHEEL, wp - t->view_.topLeft(), zdelta, KeyFlags(e->modifiers(), e->buttons()));
}

}  // namespace Upp
