// Controls as windows: opening, popups (one at a time, closed on activation
// loss or a click outside), closing, and the modal loop with exit codes.
// Opening a popup that takes the activation, starting a loop and losing the
// activation interrupt what the mouse was doing (CancelMode).
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QWindow>

#include "Ctrl.h"
#include "CtrlGlobals.h"
#include "Popup.h"

namespace Upp {
namespace {

Ctrl::ModalDriver& Driver() {
  static Ctrl::ModalDriver driver;
  return driver;
}

void SetTransientParent(QWidget* w, Ctrl* owner) {
  if (!owner) return;
  w->winId();  // makes the native window so the owner can be set
  if (QWindow* h = w->windowHandle()) h->setTransientParent(owner->window()->windowHandle());
}

}  // namespace

// Watches the application's mouse presses while a popup is open: a press on
// a widget outside the popup closes it. Made on first use, parented to the
// application (so it goes with it).
class PopupGuard : public QObject {
 public:
  static void Install() {
    static QPointer<PopupGuard> guard;
    if (!guard) {
      guard = new PopupGuard;
      guard->setParent(qApp);
      qApp->installEventFilter(guard);
    }
  }

  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    Ctrl* popup = CtrlGlobals::popup;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!popup || !popup->isVisible() || !w || w->window() == popup) return false;
    popup->PopupLost();
    return false;
  }
};

Ctrl* GetOpenPopup() { return CtrlGlobals::popup; }

void Ctrl::Open(Ctrl* owner) {
  if (parent_) Remove();
  owner_ = owner;
  shown_ = true;
  opened_ = true;
  SetTransientParent(this, owner);
  show();
  raise();
  activateWindow();
}

void Ctrl::PopUp(Ctrl* owner, bool activate) {
  if (CtrlGlobals::popup && CtrlGlobals::popup != this) {
    Ctrl* other = CtrlGlobals::popup;
    other->Deactivate();
    if (other->popup_ && other->IsOpen()) other->Close();
  }
  if (parent_) Remove();
  QRect r = geometry();
  bool wasVisible = isVisible();
  Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
  if (!activate) flags |= Qt::WindowDoesNotAcceptFocus;
  if (windowFlags() != flags) setWindowFlags(flags);  // hides the window
  setGeometry(r);
  owner_ = owner;
  popup_ = true;
  shown_ = true;
  opened_ = true;
  // A popup that takes the keys takes the mouse too: whatever a press was
  // doing elsewhere ends here.
  if (activate) InterruptMouseFor(this);
  CtrlGlobals::popup = this;
  PopupGuard::Install();
  // A fade-out may have left the window transparent the last time.
  setWindowOpacity(1.0);
  if (!wasVisible || !isVisible()) {
    SetTransientParent(this, owner);
    show();
  } else {
    raise();
  }
  if (activate) activateWindow();
}

void Ctrl::PopupLost() {
  if (!popup_) return;
  QPointer<Ctrl> self(this);
  Deactivate();
  if (self && popup_ && IsOpen()) Close();
}

void Ctrl::Close() {
  if (CtrlGlobals::popup == this) CtrlGlobals::popup = nullptr;
  popup_ = false;
  if (parent_) return;  // a child is not a window
  opened_ = false;
  hide();
  // A window closed while its loop runs ends the loop (unless its code is
  // already set by Break).
  if (InLoop()) Break(exitcode_ ? exitcode_ : IDEXIT);
}

bool Ctrl::IsOpen() const { return window()->isVisible(); }

void Ctrl::closeEvent(QCloseEvent* e) {
  // The window system's close request goes through the control's Close,
  // which decides.
  e->ignore();
  Close();
}

void Ctrl::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isWindow() || isActiveWindow()) return;
  QPointer<Ctrl> self(this);
  // A popup's controls are ended by its own Deactivate and Close.
  InterruptMouse(this, popup_ ? nullptr : this);
  if (!self) return;
  if (popup_)
    PopupLost();
  else
    Deactivate();
}

int Ctrl::Run(bool appmodal) {
  if (appmodal && windowModality() != Qt::ApplicationModal) {
    if (isVisible()) hide();
    setWindowModality(Qt::ApplicationModal);
  }
  InterruptMouseFor(this);
  if (!IsOpen()) {
    // A window run from a modal window belongs to it, so that it opens
    // over it (a window manager keeps a window above the one it belongs to,
    // even one kept on top).
    Ctrl* owner = owner_ ? owner_ : dynamic_cast<Ctrl*>(QApplication::activeModalWidget());
    Open(owner == this ? nullptr : owner);
  }
  exitcode_ = 0;
  ++loop_depth_;
  if (ModalDriver driver = Driver()) {
    driver(*this);
  } else {
    QEventLoop loop;
    loops_.push_back(&loop);
    loop.exec();
    loops_.pop_back();
  }
  --loop_depth_;
  if (appmodal && !isVisible()) setWindowModality(Qt::NonModal);
  return exitcode_;
}

void Ctrl::Break(int code) {
  exitcode_ = code;
  if (!loops_.empty()) loops_.back()->exit(code);
}

bool Ctrl::AcceptBreak(int code) {
  if (!Accept()) return false;
  Break(code);
  return true;
}

void Ctrl::RejectBreak(int code) {
  Reject();
  Break(code);
}

Ctrl::ModalDriver Ctrl::SetModalDriver(ModalDriver driver) {
  ModalDriver previous = std::move(Driver());
  Driver() = std::move(driver);
  return previous;
}

}  // namespace Upp
