#include "TopWindowEx.h"

#include <QPointer>
#include <QScopeGuard>
#include <utility>

#include "GUI_EX_O2010B.h"
#include "Look.h"
#include "ShowMessage.h"
#include "ShownText.h"

namespace GUI_EX {

QString FilterSystemTitle(const QString& text) {
  QString out;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool ascii_alnum = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    if (ascii_alnum || u == ' ' || u == '*' || u == '-' || u == ':' || u == '?' || u == '_') out += c;
  }
  return out;
}

TopWindowEx::TopWindowEx() {
  ApplyWindowFlags();
  SetFrame(0, caption);
  caption.owner = this;
  caption.closeButton.WhenClick = [this] { Close(); };
  caption.maximizeButton.WhenClick = [this] { ToggleMaximize(); };
  caption.minimizeButton.WhenClick = [this] { Minimize(); };
  caption.sysMenuButton.WhenClick = [this] { ShowSysMenu(); };
  const int sides[] = {AlignedFrame::LEFT, AlignedFrame::RIGHT, AlignedFrame::BOTTOM};
  TopWindowExFrame* frames[] = {&leftFrame, &rightFrame, &bottomFrame};
  for (int i = 0; i < 3; ++i) {
    TopWindowExFrame& f = *frames[i];
    f.owner = this;
    f.image = GUI_EX_O2010B::CaptionB();
    f.side = sides[i];
    f.SetSize(Look::WindowBorder, false);
    AddFrame(f);
  }
}

TopWindowEx::~TopWindowEx() {
  // Our frames are members: out of the chain before they die. A derived
  // window's member frames are already gone here, so only ours are touched.
  ForgetFrames({&caption, &leftFrame, &rightFrame, &bottomFrame});
}

void TopWindowEx::ApplyWindowFlags() {
  Qt::WindowFlags flags = (tool_ ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint;
  if (topmost_) flags |= Qt::WindowStaysOnTopHint;
  if (windowFlags() == flags) return;
  const bool shown = isVisible();
  setWindowFlags(flags);  // hides the window
  if (shown) show();
}

void TopWindowEx::SetTitle(const QString& text) {
  // A title is one line: no more of it ever shows, in the caption or in the
  // window system's title, which refuses a title larger than its largest
  // request (and so ends the program).
  caption.title = ShownText(text);
  caption.Refresh();
  setWindowTitle(FilterSystemTitle(caption.title));
}

void TopWindowEx::SetCloseQuestion(const QString& question, const QString& title) {
  question_ = question;
  question_title_ = title;
}

void TopWindowEx::SetIcon(const QImage& image) {
  caption.sysMenuButton.SetImages(image, image, image);
  Refresh();
}

void TopWindowEx::SetToolWindow(bool tool) {
  tool_ = tool;
  caption.minimizeButton.Show(!tool);
  caption.maximizeButton.Show(!tool);
  caption.height = tool ? Look::ToolCaptionHeight : Look::CaptionHeight;
  ApplyWindowFlags();
  SyncLayout();
  Refresh();
}

TopWindowEx& TopWindowEx::TopMost(bool topmost) {
  topmost_ = topmost;
  ApplyWindowFlags();
  return *this;
}

TopWindowEx& TopWindowEx::Sizeable(bool sizeable) {
  sizeable_ = sizeable;
  return *this;
}

TopWindowEx& TopWindowEx::CancelCode(int code) {
  cancel_code_ = code;
  return *this;
}

TopWindowEx& TopWindowEx::CloseOnEscape(bool on) {
  close_on_escape_ = on;
  return *this;
}

bool TopWindowEx::Key(Upp::dword key, int count) {
  if (close_on_escape_ && key == Upp::K_ESCAPE) {
    Close();
    return true;
  }
  return Upp::Ctrl::Key(key, count);
}

bool TopWindowEx::IsMaximized() const { return windowState() & Qt::WindowMaximized; }

bool TopWindowEx::IsMinimized() const { return windowState() & Qt::WindowMinimized; }

void TopWindowEx::ShowBorders(bool show) {
  leftFrame.Show(show);
  rightFrame.Show(show);
  bottomFrame.Show(show);
  SyncLayout();
}

void TopWindowEx::ToggleMaximize() {
  if (IsMaximized()) {
    ShowBorders(true);
    showNormal();
  } else {
    ShowBorders(false);
    showMaximized();
  }
  caption.sysMenuButton.Enable();
  Refresh();
}

void TopWindowEx::Minimize() {
  showMinimized();
  caption.sysMenuButton.Enable();
  Refresh();
}

void TopWindowEx::RestorePlacement() {
  if (!IsMaximized() && !IsMinimized()) return;
  ShowBorders(true);
  showNormal();
  Refresh();
}

void TopWindowEx::AddCaptionCtrl(Upp::Ctrl& ctrl) { caption.Add(ctrl); }

void TopWindowEx::BuildSysMenu(BarEx& bar) {
  bar.Add("Restore", [this] { RestorePlacement(); });
  bar.Add("Move", [] {});
  bar.Add("Size", [] {});
  bar.Add("Minimize", [this] { Minimize(); });
  bar.Add("Maximize", [this] { ToggleMaximize(); });
  bar.Add("Close", [this] { Close(); });
}

void TopWindowEx::ShowSysMenu() {
  sys_menu_.PopUpAtMouse([this](BarEx& bar) { BuildSysMenu(bar); });
  Refresh();
}

void TopWindowEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor::fromRgb(Look::WindowBack));
}

int TopWindowEx::Execute() {
  const int code = RunModal();
  // A loop ended by Break alone would otherwise leave a window that nothing
  // runs any more on the screen.
  if (isVisible()) {
    Upp::Ctrl::Close();
    setWindowModality(Qt::NonModal);
  }
  return code;
}

bool TopWindowEx::CloseWindow() {
  // A loop already ended (Break before the close) keeps its code.
  if (InLoop() && GetExitCode() == 0) {
    if (cancel_code_)
      RejectBreak(*cancel_code_);
    else if (!AcceptBreak(Upp::IDEXIT))
      return false;
  }
  Upp::Ctrl::Close();
  return true;
}

void TopWindowEx::SaveAndExit() {
  modified = false;
  Break(Upp::IDOK);
  Close();
}

void TopWindowEx::Close() {
  // A close asked for while the protocol runs (a save that closes the window
  // itself, a second close request) is the protocol's own: it finishes it.
  if (closing_) return;
  closing_ = true;
  // A callback may destroy the window (an owner that deletes it on close).
  QPointer<TopWindowEx> self(this);
  auto done = qScopeGuard([&] {
    if (self) closing_ = false;
  });
  if (!modified) {
    if (CloseWindow()) WhenClosed();
    return;
  }
  const int answer = ShowMessage(question_, question_title_);
  if (answer == Upp::IDCANCEL) return;
  if (answer == Upp::IDYES) {
    // A save that failed or was cancelled keeps the window open with its
    // data and its modified flag.
    if (WhenSave && !WhenSave()) return;
    if (!self) return;
    Break(Upp::IDOK);
  } else {
    Break(Upp::IDNO);
  }
  Upp::Ctrl::Close();
  WhenClosed();
  if (self) modified = false;
}

}  // namespace GUI_EX
