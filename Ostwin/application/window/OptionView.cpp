/*
 * Builds the settings tool window at 420 by 340, with an Ok button that ends the modal run with
 * IDOK and a list of three groups, each row 64 high.
 */
#include "OptionView.h"

#include "EditorImg.h"

namespace ORV {

OptionView::OptionView() {
  SetToolWindow();
  TopMost();
  SetTitle(QStringLiteral("Orvane::Setting"));
  SetIcon(EditorImg::icon16x16());
  SetRect(0, 0, 420, 340);
  ok.SetLabel(QStringLiteral("Ok"));
  ok.WhenClick = [this] { Break(Upp::IDOK); };
  Add(ok.HSizePos(100, 100).BottomPos(30, 23));
  for (const char* row : {"General", "Scripts", "Keys"}) list.Add(QString::fromLatin1(row));
  list.SetLineCy(64);
  Add(list.LeftPos(15, 64).VSizePos(15, 30));
}

}  // namespace ORV
