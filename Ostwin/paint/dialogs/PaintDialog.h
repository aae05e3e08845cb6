#pragma once
// ORV::PAINTVIEW::PaintDialog: what every dialog of the painter shares: a
// kit tool window on the grey dialog background with "Ok" (result 1) and
// "Cancel" (result 2), Enter for Ok and Escape for Cancel. The caption's
// close ends the run as the kit's close does (never with 1). Subclasses
// place the two buttons and store their results in OnOk before it ends the
// run.
//
// Ownership: built on the caller's stack; the buttons are members in its
// child list.
#include "ButtonEx.h"
#include "EditIntExt.h"
#include "LabelCtrl.h"
#include "TopWindowEx.h"

namespace ORV::PAINTVIEW {

// The dialogs' background over the whole client area.
inline constexpr QRgb kDialogBack = qRgb(131, 131, 131);

// A black label of the dialogs.
void SetUpLabel(GUI_EX::LabelCtrl& label, const QString& text);

// What an integer field of the dialogs yields on "Ok": a typed number
// clamped into the field's range; for an empty or unreadable text the last
// value the field accepted, or `fallback` when it never accepted one.
int FieldResult(const GUI_EX::EditIntExt& field, int fallback);

class PaintDialog : public GUI_EX::TopWindowEx {
 public:
  PaintDialog();

  // Tool window, title and size (the caption and borders included).
  void SetUp(const QString& title, int cx, int cy);

  // End the modal run with 1 (Ok) or 2 (Cancel) and close. The first ending
  // of a run wins: a focused button that clicks on Enter and lets the key go
  // on to the window must not turn Cancel into Ok.
  virtual void OnOk();
  virtual void OnCancel();

  bool Key(Upp::dword key, int count) override;
  void Paint(Upp::Draw& w) override;

  GUI_EX::ButtonEx ok, cancel;

 private:
  void End(int code);
};

}  // namespace ORV::PAINTVIEW
