/*
 * A small modal window that asks how an inserted image is fitted, through a three-way switch and
 * Ok and Cancel buttons. AskInsertImage builds it on its stack, centres it over the owner and runs
 * it. Only the Ok button ends the run with IDOK, so only then does the switch's value come back;
 * every other way out yields no choice.
 */
#include "InsertImage.h"

#include "CentreWindow.h"

namespace ORV::SPRITE {

InsertImage::InsertImage() {
  SetToolWindow(true);
  Sizeable(true);
  SetTitle(QObject::tr("Inserting image"));
  SetRect(0, 0, 280, 169);
  setMinimumSize(280, 169);

  // One label line per option, in the order of the switch's data values 0, 1 and 2.
  choice.SetLabel(QObject::tr("Keep orginal size") + "\n" + QObject::tr("Use new size") + "\n" +
                  QObject::tr("Use maximal size"));
  choice.SetData(0);
  choice.LeftPos(56, 152).TopPos(28, 52);
  Add(choice);

  ok.SetLabel(QObject::tr("Ok"));
  ok.LeftPos(32, 100).BottomPos(13, 23);
  // Break sets the run's result before the window closes; Cancel and Escape only close, so Execute
  // returns something other than IDOK for them.
  ok.WhenClick = [this] {
    Break(Upp::IDOK);
    Close();
  };
  Add(ok);
  cancel.SetLabel(QObject::tr("Cancel"));
  cancel.RightPos(28, 100).BottomPos(13, 23);
  cancel.WhenClick = [this] { Close(); };
  Add(cancel);
  ok.SetFocus();
}

InsertChoice InsertImage::Choice() const {
  const int v = choice.GetData();
  // Any value other than 1 or 2, a null included, falls back to KeepSize.
  return v == 1 || v == 2 ? InsertChoice(v) : InsertChoice::KeepSize;
}

bool InsertImage::Key(Upp::dword key, int) {
  // Keys other than Escape return false, so the window's normal key handling still sees them.
  if (key != Upp::K_ESCAPE) return false;
  Close();
  return true;
}

void InsertImage::Paint(Upp::Draw& w) {
  w.DrawRect(0, 0, GetSize().width(), GetSize().height(), QColor(kBack));
}

std::optional<InsertChoice> AskInsertImage(const QWidget* owner) {
  InsertImage dialog;
  GUI_EX::CentreWindow(dialog, owner);
  if (dialog.Execute() != Upp::IDOK) return std::nullopt;
  return dialog.Choice();
}

}  // namespace ORV::SPRITE
