/*
 * Holds the shared dialog plumbing: label styling, reading integer fields, and the Ok/Cancel
 * ending through End, which the buttons, Enter and Escape all reach.
 */
#include "PaintDialog.h"

#include <algorithm>
#include <climits>

namespace ORV::PAINTVIEW {

void SetUpLabel(GUI_EX::LabelCtrl& label, const QString& text) {
  label.SetText(text);
  label.Label().ink = Qt::black;
}

int FieldResult(const GUI_EX::EditIntExt& field, int fallback) {
  // Converts the field's text itself, so a number that was typed but not yet accepted still
  // counts. A conversion that comes back Null is handled as unreadable.
  const std::optional<int> typed = GUI_EX::EditIntExt::Convert(field.GetText(), INT_MIN + 1, INT_MAX);
  if (typed && !Upp::IsNull(*typed)) return std::clamp(*typed, field.GetMin(), field.GetMax());
  return field.GetAccepted() == Upp::INT_NULL ? fallback : field.GetAccepted();
}

PaintDialog::PaintDialog() {
  ok.SetLabel("Ok");
  cancel.SetLabel("Cancel");
  ok.WhenClick = [this] { OnOk(); };
  cancel.WhenClick = [this] { OnCancel(); };
  Add(ok);
  Add(cancel);
  ok.SetFocus();
}

void PaintDialog::SetUp(const QString& title, int cx, int cy) {
  SetToolWindow(true);
  SetTitle(title);
  SetRect(0, 0, cx, cy);
}

void PaintDialog::End(int code) {
  // Once the run has an exit code, a later ending is ignored. Enter on a focused Cancel cancels
  // first, and the same key reaching the window would otherwise replace 2 with 1.
  if (InLoop() && GetExitCode() != 0) return;
  Break(code);
  Close();
}

void PaintDialog::OnOk() { End(Upp::IDOK); }

void PaintDialog::OnCancel() { End(Upp::IDCANCEL); }

// Returning true consumes the key so that no other handler acts on it.
bool PaintDialog::Key(Upp::dword key, int) {
  if (key == Upp::K_ENTER) {
    OnOk();
    return true;
  }
  if (key == Upp::K_ESCAPE) {
    OnCancel();
    return true;
  }
  return false;
}

void PaintDialog::Paint(Upp::Draw& w) {
  w.DrawRect(0, 0, GetSize().width(), GetSize().height(), QColor::fromRgb(kDialogBack));
}

}  // namespace ORV::PAINTVIEW
