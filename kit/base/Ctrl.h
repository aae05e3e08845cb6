#pragma once
// Upp::Ctrl: the kit's control base on QWidget. It gives the kit's controls
// the control model they are written against:
// - an own child list in the order of adding (serialisation and the hot-key
//   walk follow it). The list does not own its children: a child is normally
//   a member of its owner; a dying child leaves its parent's list, a dying
//   parent lets go of its children (they are not deleted). The Qt parent is
//   kept equal to the kit parent.
// - a chain of frames (CtrlFrame.h) that yields the view rectangle. Ordinary
//   children, `Paint` and mouse points are in view coordinates; frames and
//   frame children in widget coordinates.
// - logical positions (LogPos.h) re-applied whenever the parent is laid out.
// - the kit's own mouse, key and focus virtuals (LeftDown, Key, GotFocus,
//   ...), fed from Qt events;
//   a child's mouse event goes up the parent chain (ChildMouseEvent) before
//   the child handles it; explicit capture; the cursor asked per move.
// - timed callbacks on the Scheduler, one per (control, id), killed when the
//   control dies.
// - drag and drop (CtrlDrag.cpp) on Qt's: DragAndDrop for hovers and drops,
//   DragRepeat while a drag hovers, DragLeave, DoDragAndDrop to start one.
// - popups (Popup.h) and the modal loop with exit codes.
#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "CtrlDrag.h"
#include "CtrlFrame.h"
#include "Draw.h"
#include "Event.h"
#include "KeyCodes.h"
#include "LogPos.h"
#include "Stream.h"
#include "Value.h"

class QEventLoop;

namespace Upp {

// Exit codes of a modal loop; the question boxes answer with them too.
enum { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7, IDEXIT = 9999 };

class Ctrl : public QWidget {
 public:
  // Mouse event codes as ChildMouseEvent receives them: an action plus a
  // button (LEFT 1, RIGHT 2, MIDDLE 3).
  enum MouseEvents {
    BUTTON = 0x0F,
    ACTION = 0xFF0,
    MOUSEENTER = 0x10,
    MOUSEMOVE = 0x20,
    MOUSELEAVE = 0x30,
    CURSORIMAGE = 0x40,
    MOUSEWHEEL = 0x50,
    DOWN = 0x80,
    UP = 0x90,
    DOUBLE = 0xa0,
    REPEAT = 0xb0,
    DRAG = 0xc0,
    HOLD = 0xd0,
    TRIPLE = 0xe0,
    LEFT = 1,
    RIGHT = 2,
    MIDDLE = 3,
    LEFTDOWN = LEFT | DOWN,
    LEFTUP = LEFT | UP,
    LEFTDOUBLE = LEFT | DOUBLE,
    LEFTREPEAT = LEFT | REPEAT,
    LEFTDRAG = LEFT | DRAG,
    LEFTHOLD = LEFT | HOLD,
    LEFTTRIPLE = LEFT | TRIPLE,
    RIGHTDOWN = RIGHT | DOWN,
    RIGHTUP = RIGHT | UP,
    RIGHTDOUBLE = RIGHT | DOUBLE,
    MIDDLEDOWN = MIDDLE | DOWN,
    MIDDLEUP = MIDDLE | UP,
    MIDDLEDOUBLE = MIDDLE | DOUBLE,
  };
  // Auto-repeat of a held left button: first after kRepeatDelayMs, then every
  // kRepeatIntervalMs (on the Scheduler).
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 30;
  // Timer ids at and above this are the base's own.
  static constexpr int kInternalTimerId = 0x7FFF0000;

  Ctrl();
  ~Ctrl() override;
  Ctrl(const Ctrl&) = delete;
  Ctrl& operator=(const Ctrl&) = delete;

  // --- Children (kit list; not owned) ---
  void Add(Ctrl& child);
  Ctrl& operator<<(Ctrl& child) {
    Add(child);
    return *this;
  }
  void AddChild(Ctrl* child);               // at the end
  void AddChild(Ctrl* child, Ctrl* after);  // after null: first
  void AddChildBefore(Ctrl* child, Ctrl* before);
  // Adds a child that frames place (SetFrameRect, widget coordinates).
  void AddFrameChild(Ctrl& child);
  void RemoveChild(Ctrl* child);
  void Remove();  // from its parent
  Ctrl* GetParent() const { return parent_; }
  Ctrl* GetTopCtrl();
  const std::vector<Ctrl*>& GetChildren() const { return children_; }
  int GetChildCount() const { return int(children_.size()); }
  Ctrl* GetIndexChild(int i) const;
  int GetChildIndex(const Ctrl* child) const;
  Ctrl* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  Ctrl* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
  Ctrl* GetNext() const;
  Ctrl* GetPrev() const;
  bool HasChildDeep(const Ctrl* c) const;
  bool InFrame() const { return inframe_; }

  // --- Frames (not owned; outermost first; index 0 always exists) ---
  Ctrl& SetFrame(CtrlFrame& f) { return SetFrame(0, f); }
  Ctrl& SetFrame(int i, CtrlFrame& f);
  Ctrl& AddFrame(CtrlFrame& f);
  Ctrl& InsertFrame(int i, CtrlFrame& f);
  void RemoveFrame(int i);
  void RemoveFrame(CtrlFrame& f);
  void ClearFrames();
  // For a destructor: empties the chain without laying out and tells only
  // `own` that they left it. Frames that a derived class held as members are
  // already destroyed when a base destructor runs, so nothing else in the
  // chain may be touched then.
  void ForgetFrames(std::initializer_list<CtrlFrame*> own);
  CtrlFrame& GetFrame(int i = 0) const { return *frames_[size_t(i)].frame; }
  int GetFrameCount() const { return int(frames_.size()); }
  int FindFrame(const CtrlFrame& f) const;
  QSize AddFrameSize(QSize sz) const;
  QSize AddFrameSize(int cx, int cy) const { return AddFrameSize(QSize(cx, cy)); }

  // --- Geometry ---
  // The view in widget coordinates.
  QRect GetView() const { return view_; }
  // The view's size (what Paint and children see).
  QSize GetSize() const { return view_.size(); }
  // The widget rectangle in the parent's view coordinates (in widget
  // coordinates for a frame child; on the screen for a top-level control).
  QRect GetRect() const;
  QRect GetScreenRect() const;
  QRect GetScreenView() const;
  Ctrl& SetPos(const LogPos& p);
  LogPos GetPos() const { return pos_; }
  Ctrl& SetRect(const QRect& r);
  Ctrl& SetRect(int x, int y, int cx, int cy) { return SetRect(QRect(x, y, cx, cy)); }
  Ctrl& SetRectX(int x, int cx);
  Ctrl& SetRectY(int y, int cy);
  // Widget coordinates of the parent; marks this a frame child.
  Ctrl& SetFrameRect(const QRect& r);
  Ctrl& SetFrameRect(int x, int y, int cx, int cy) { return SetFrameRect(QRect(x, y, cx, cy)); }
  Ctrl& LeftPos(int a, int size);
  Ctrl& RightPos(int a, int size);
  Ctrl& TopPos(int a, int size);
  Ctrl& BottomPos(int a, int size);
  Ctrl& HSizePos(int a = 0, int b = 0);
  Ctrl& VSizePos(int a = 0, int b = 0);
  Ctrl& SizePos() { return HSizePos().VSizePos(); }
  Ctrl& HCenterPos(int size, int delta = 0);
  Ctrl& VCenterPos(int size, int delta = 0);
  Ctrl& LeftPosZ(int a, int size) { return LeftPos(a, size); }
  Ctrl& TopPosZ(int a, int size) { return TopPos(a, size); }
  Ctrl& RightPosZ(int a, int size) { return RightPos(a, size); }
  Ctrl& BottomPosZ(int a, int size) { return BottomPos(a, size); }
  Ctrl& HSizePosZ(int a = 0, int b = 0) { return HSizePos(a, b); }
  Ctrl& VSizePosZ(int a = 0, int b = 0) { return VSizePos(a, b); }
  // Frames, frame children, children and Layout, now.
  void SyncLayout();
  // The parent's SyncLayout (a frame changed its size).
  void RefreshParentLayout();

  // --- State ---
  // Use Show, Hide, Enable and Disable, not QWidget's setVisible, show, hide
  // or setEnabled. Show keeps the kit's own shown flag (IsShown), which holds
  // before the control's window is open and which adding a child goes by: a
  // control hidden through QWidget alone comes back when it is added to a
  // parent. Only Show lets a frame control give its strip back to (or take
  // it from) its parent's layout.
  Ctrl& Show(bool show = true);
  Ctrl& Hide() { return Show(false); }
  bool IsShown() const { return shown_; }
  bool IsVisible() const { return QWidget::isVisible(); }
  Ctrl& Enable(bool enable = true);
  Ctrl& Disable() { return Enable(false); }
  bool IsEnabled() const { return QWidget::isEnabled(); }
  Ctrl& SetEditable(bool editable = true);
  Ctrl& SetReadOnly() { return SetEditable(false); }
  bool IsEditable() const { return editable_; }
  bool IsReadOnly() const { return !editable_; }
  Ctrl& WantFocus(bool want = true);
  Ctrl& NoWantFocus() { return WantFocus(false); }
  bool IsWantFocus() const { return wantfocus_; }
  bool SetFocus();
  bool HasFocus() const;
  bool HasFocusDeep() const;
  static Ctrl* GetFocusCtrl();
  Ctrl& IgnoreMouse(bool ignore = true);
  Ctrl& Transparent(bool t = true) {
    transparent_ = t;
    return *this;
  }
  bool IsTransparent() const { return transparent_; }
  Ctrl& BackPaint() { return *this; }  // Qt always double-buffers
  Ctrl& Tip(const QString& text);
  void Refresh();
  void Refresh(const QRect& viewRect);

  // Modify flag: this control's or any child's.
  void SetModify() { modify_ = true; }
  void ResetModify() { modify_ = false; }
  bool IsModifySet() const { return modify_; }
  virtual bool IsModified() const;
  virtual void ClearModify();

  // --- Data ---
  virtual void SetData(const Value& v);
  virtual Value GetData() const;
  Ctrl& operator<<=(const Value& v) {
    SetData(v);
    return *this;
  }
  Value operator~() const { return GetData(); }
  // The default stores GetData as a control value and loads it through
  // SetData.
  virtual void Serialize(Stream& s);
  // All children accept (the default).
  virtual bool Accept();
  virtual void Reject();

  Event<> WhenAction;
  void Action() { WhenAction(); }

  // --- Painting and sizes ---
  virtual void Paint(Draw& w);
  virtual QSize GetMinSize() const;
  virtual QSize GetStdSize() const;
  virtual void Layout();

  // --- Mouse (view coordinates; keyflags: K_SHIFT, K_CTRL, K_ALT, K_MOUSE*) ---
  virtual void LeftDown(QPoint p, dword keyflags);
  virtual void LeftUp(QPoint p, dword keyflags);
  virtual void LeftDouble(QPoint p, dword keyflags);  // default: LeftDown
  virtual void LeftTriple(QPoint p, dword keyflags);  // default: LeftDown
  virtual void LeftRepeat(QPoint p, dword keyflags);
  // Once per press, when the mouse has moved past the platform's drag
  // distance with the left button held; p is the press point.
  virtual void LeftDrag(QPoint p, dword keyflags);
  // Once per press, when the left button has been held for the platform's
  // press-and-hold interval and the press has not become a drag; p is where
  // the mouse is then.
  virtual void LeftHold(QPoint p, dword keyflags);
  virtual void RightDown(QPoint p, dword keyflags);
  virtual void RightUp(QPoint p, dword keyflags);
  virtual void RightDouble(QPoint p, dword keyflags);  // default: RightDown
  virtual void MiddleDown(QPoint p, dword keyflags);
  virtual void MiddleUp(QPoint p, dword keyflags);
  virtual void MouseMove(QPoint p, dword keyflags);
  virtual void MouseEnter(QPoint p, dword keyflags);
  virtual void MouseLeave();
  // zdelta: 120 per notch, positive away from the user. The default passes
  // the wheel to the parent.
  virtual void MouseWheel(QPoint p, int zdelta, dword keyflags);
  virtual QCursor CursorImage(QPoint p, dword keyflags);
  // A descendant's mouse event, before the descendant handles it; p is in
  // the child's view coordinates. The default passes it to the parent.
  virtual void ChildMouseEvent(Ctrl* child, int event, QPoint p, int zdelta, dword keyflags);
  // The capture lasts while a mouse button is held: the base ends it after
  // the release of the last held button has been delivered (and at any
  // mouse event with no button held), so a control that forgets to release
  // it cannot keep the mouse from every other control.
  bool SetCapture();
  bool ReleaseCapture();
  bool HasCapture() const;
  static Ctrl* GetCaptureCtrl();
  static Ctrl* GetMouseCtrl();
  static QPoint GetMousePos();  // screen
  QPoint GetMouseViewPos() const;
  static bool GetMouseLeft();
  static bool GetMouseRight();
  static bool GetMouseMiddle();

  // --- Drag and drop (CtrlDrag.h; only controls that setAcceptDrops get drags) ---
  // A drag hovering over the control (d.IsPaste() false) or dropped on it
  // (true), p in view coordinates. The default accepts nothing.
  virtual void DragAndDrop(QPoint p, PasteClip& d);
  // Every kDragRepeatMs while an accepted drag hovers, at its last point.
  virtual void DragRepeat(QPoint p);
  // The drag left the control or was dropped on it.
  virtual void DragLeave();
  static constexpr int kDragRepeatMs = 50;
  // Starts a drag of `data` (the drag takes it) with `sample` under the
  // mouse, offering `actions` (DND_COPY, DND_MOVE); returns the action the
  // drop took, DND_NONE when nothing was dropped.
  dword DoDragAndDrop(QMimeData* data, const QImage& sample, dword actions);
  // Tests: while set, DoDragAndDrop calls the driver instead of Qt's drag
  // loop and returns what it returns. Returns the previous driver.
  using DragDriver = std::function<dword(Ctrl& source, QMimeData& data, dword actions)>;
  static DragDriver SetDragDriver(DragDriver driver);

  // --- Keys and focus ---
  // true: handled. The focus control is asked first, then its parents, then
  // the hot-key walk from the top control; an unhandled Tab moves the focus.
  virtual bool Key(dword key, int count);
  // The default asks the visible, enabled children in order.
  virtual bool HotKey(dword key);
  virtual dword GetAccessKeys() const;
  virtual void AssignAccessKeys(dword used);
  // Collects the access keys set so far, then lets every control without
  // one choose among the letters left.
  void DistributeAccessKeys() { AssignAccessKeys(GetAccessKeys()); }
  virtual void GotFocus();
  virtual void LostFocus();
  virtual void ChildGotFocus();
  virtual void ChildLostFocus();
  // Sent when what the mouse was doing is interrupted: a popup that takes
  // the activation opens, a modal loop starts, or the window loses the
  // activation. The press in progress then ends without its release (no
  // repeat, hold or drag follows it); the capture control and every control
  // of the window that was active (the deactivated window) get CancelMode,
  // the capture control while it still has the capture, which then ends.
  virtual void CancelMode();
  virtual void Deactivate();
  // CancelMode on this control and every descendant.
  void CancelModeDeep();
  // Delivers a key as a key press does: up the focus chain, then to the top
  // window as a hot key.
  static bool DispatchKey(dword key, int count = 1);

  // --- Timed callbacks (Scheduler.h) ---
  void SetTimeCallback(int delayMs, std::function<void()> fn, int id = 0);
  void KillTimeCallback(int id = 0);
  void KillSetTimeCallback(int delayMs, std::function<void()> fn, int id = 0) {
    SetTimeCallback(delayMs, std::move(fn), id);
  }
  bool ExistsTimeCallback(int id = 0) const;
  void PostCallback(std::function<void()> fn, int id = 0) { SetTimeCallback(0, std::move(fn), id); }

  // --- Top-level windows, popups and the modal loop ---
  // Opens this control as a window in front of the others (owner: the
  // window it stays above).
  void Open(Ctrl* owner = nullptr);
  // Opens this control as a frameless popup at GetRect() (screen
  // coordinates), full opacity, above the owner. Closes another open popup
  // first. It closes (Deactivate, then Close) when it loses activation or on
  // a click outside it.
  void PopUp(Ctrl* owner = nullptr, bool activate = true);
  virtual void Close();
  bool IsOpen() const;
  bool IsPopUp() const { return popup_; }
  // Whether the person may resize this window (a size grip asks): never a
  // plain control; a top window answers its own setting.
  virtual bool IsSizeable() const { return false; }
  Ctrl* GetOwner() const { return owner_; }
  // Runs a loop until Break; RunModal also blocks input to other windows.
  // A window not open yet opens; without an owner of its own it belongs to
  // the modal window it was run from, if any.
  int Run(bool appmodal = false);
  int RunModal() { return Run(true); }
  // Ends the innermost loop of this control with `code`.
  void Break(int code = IDEXIT);
  bool AcceptBreak(int code);
  void RejectBreak(int code);
  int GetExitCode() const { return exitcode_; }
  bool InLoop() const { return loop_depth_ > 0; }
  // Tests: while set, Run opens the window and calls the driver instead of
  // entering an event loop; Run then returns the exit code that the driver's
  // Break set (0 when it set none). Returns the previous driver.
  using ModalDriver = std::function<void(Ctrl& window)>;
  static ModalDriver SetModalDriver(ModalDriver driver);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  struct FrameSlot {
    CtrlFrame* frame;
    QRect rect;  // what the frame got at the last layout (widget coordinates)
  };
  friend class PopupGuard;

  void Attach(Ctrl* child, size_t index, bool inframe);
  void Detach(Ctrl* child);
  void PlaceChild(Ctrl* child);
  void ApplyRect(const QRect& r);
  Ctrl* RouteMouse(QMouseEvent* e, QPoint& viewPoint);
  void Press(int button, QPoint p, qint64 time, dword keyflags);
  void DispatchMouse(int event, QPoint p, int zdelta, dword keyflags);
  void TrackMouseCtrl(QPoint p, dword keyflags);
  void UpdateCursor(QPoint p, dword keyflags);
  void RepeatTick();
  void HoldTick();
  // No repeat, hold or drag follows the current press.
  void EndPress();
  // Ends the press in progress and the capture as interrupted (only those
  // inside `within` unless it is null), then sends CancelMode to the control
  // that had the capture and to every control of `window` (may be null).
  static void InterruptMouse(const Ctrl* within, Ctrl* window);
  // Interrupts every press for a popup or a modal loop that `opening`
  // starts; the active window (unless it is a popup or `opening`) gets
  // CancelMode throughout.
  static void InterruptMouseFor(const Ctrl* opening);
  static bool DispatchKeyFrom(Ctrl* from, dword key, int count);
  void PopupLost();
  // A hover (paste false) or a drop delivered to DragAndDrop; true when
  // accepted, with the action the control chose.
  bool DeliverDrag(QDropEvent* e, bool paste);

  Ctrl* parent_ = nullptr;
  std::vector<Ctrl*> children_;
  std::vector<FrameSlot> frames_;
  QRect view_;
  QSize layout_size_{-1, -1};  // the size the frames and children were laid out for
  LogPos pos_;
  bool inframe_ = false;
  bool shown_ = true;
  bool editable_ = true;
  bool wantfocus_ = false;
  bool transparent_ = false;
  bool modify_ = false;
  bool popup_ = false;
  // Opened as a window (Open or PopUp) and not closed since: Show brings a
  // hidden window back only while this holds.
  bool opened_ = false;
  bool dying_ = false;
  int layout_depth_ = 0;
  Ctrl* owner_ = nullptr;
  // The current press: click counting, drag detection and auto-repeat.
  QPoint press_point_;  // view coordinates
  qint64 press_time_ = 0;
  int press_button_ = 0;
  int click_count_ = 0;
  bool press_counted_double_ = false;
  bool drag_armed_ = false;
  bool dragged_ = false;  // the current press became a drag
  // Modal loop.
  int exitcode_ = 0;
  int loop_depth_ = 0;
  std::vector<QEventLoop*> loops_;
};

}  // namespace Upp
