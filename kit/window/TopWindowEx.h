#pragma once
// GUI_EX::TopWindowEx: the kit's borderless top window, the window of every
// editor and dialog. It is a frameless Qt top-level window that draws its own
// caption (GUI_EX::Caption, the first frame) and its left, right and bottom
// borders (GUI_EX::TopWindowExFrame) from the skin, offers its own caption
// buttons and system menu, and carries the kit's close protocol: a modified
// flag, an optional close question and the exit codes its owner sees
// (1 after Yes, 7 after No, 9999 after closing an unchanged window, 2 when a
// cancel code is registered). The window manager's close request goes through
// the virtual Close, which decides. Moves and resizes go only through
// Upp::GetWindowSystem().
//
// Ownership: the window owns its caption and border frames (members, in the
// frame chain in that order); the caption owns its four buttons. Controls a
// window adds to the caption's child area (AddCaptionCtrl) stay owned by the
// window that adds them. Windows are built on the caller's stack.
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

#include "BarEx.h"
#include "Caption.h"
#include "ContextMenu.h"
#include "Ctrl.h"
#include "TopWindowExFrame.h"

namespace GUI_EX {

// The system title: the text with every character removed except ASCII
// letters, digits, space and "*", "-", ":", "?", "_".
QString FilterSystemTitle(const QString& text);

class TopWindowEx : public Upp::Ctrl {
 public:
  TopWindowEx();
  ~TopWindowEx() override;

  Caption caption;
  // Runs on Yes to the close question; answers whether the save succeeded.
  // An empty one counts as success. On failure the window stays open with
  // its data and its modified flag.
  Upp::Gate<> WhenSave;
  // Runs after every close that ends the window through Close.
  Upp::Event<> WhenClosed;
  TopWindowExFrame leftFrame, rightFrame, bottomFrame;
  // Set by owners when the window's data changed; a questioned close clears it.
  bool modified = false;

  // "Save and Exit": clears the modified flag and ends the window with 1,
  // without the close question.
  void SaveAndExit();

  // The caption's title and the system's: the text as ShownText cuts it
  // for the widest line, which GetTitle gives back.
  void SetTitle(const QString& text);
  const QString& GetTitle() const { return caption.title; }
  void SetCloseQuestion(const QString& question, const QString& title);
  void SetIcon(const QImage& image);
  void SetToolWindow(bool tool = true);
  bool IsToolWindow() const { return tool_; }
  // Keeps the window above all others, its owner included.
  TopWindowEx& TopMost(bool topmost = true);
  TopWindowEx& Sizeable(bool sizeable = true);
  bool IsSizeable() const override { return sizeable_; }
  // Closing the window inside its modal loop rejects its controls and ends
  // the loop with `code` (IDCANCEL unless set otherwise).
  TopWindowEx& CancelCode(int code = Upp::IDCANCEL);
  // Escape runs Close, the same close protocol as the caption's close
  // button (editor windows: Cancel to the question keeps the window and
  // its edits). Off by default: dialogs handle Escape themselves.
  TopWindowEx& CloseOnEscape(bool on = true);
  bool IsMaximized() const;
  bool IsMinimized() const;
  void ToggleMaximize();
  void Minimize();
  // Back to the normal placement (un-maximise, un-minimise); the values of
  // the window's controls are left alone.
  void RestorePlacement();
  // Adds a small control of the window's own to the caption, after the
  // system-menu icon; its position is in caption coordinates.
  void AddCaptionCtrl(Upp::Ctrl& ctrl);
  void BuildSysMenu(BarEx& bar);
  void ShowSysMenu();
  // Runs the window modally; the result is the exit code of its loop. The
  // window is closed when its loop has ended (without the close protocol).
  int Execute();

  bool IsModified() const override { return modified || Upp::Ctrl::IsModified(); }
  void Paint(Upp::Draw& w) override;
  void Close() override;
  bool Key(Upp::dword key, int count) override;

 private:
  void ApplyWindowFlags();
  void ShowBorders(bool show);
  // The close of an unchanged window: ends its loop (unless already ended)
  // and hides it; false when the window's controls refuse to accept.
  bool CloseWindow();

  QString question_, question_title_;
  bool tool_ = false;
  bool sizeable_ = false;
  bool topmost_ = false;
  bool close_on_escape_ = false;
  bool closing_ = false;  // the close protocol is running; a nested Close waits for it
  std::optional<int> cancel_code_;
  ContextMenu sys_menu_;
};

}  // namespace GUI_EX
