#include "FindView.h"

#include "BorderFrame.h"
#include "ShownText.h"

namespace ORV {

FindView::FindView(const ProjectModel& project, FindOpener& opener, FindViewImages images)
    : project_(project), opener_(opener), icons_(std::move(images.icons)) {
  SetRect(0, 0, 640, 480);
  setMinimumSize(320, 320);
  AddFrame(ribbon);
  ribbon.AddTab(QStringLiteral("Home"));
  SetTitle(QStringLiteral("Finding..."));
  SetIcon(images.windowIcon);
  SetToolWindow(true);
  Sizeable(true);
  TopMost(true);

  // The list above the button's strip, so neither hides the other.
  list.SetLineCy(kRowHeight);
  list.HSizePos().VSizePos(0, 46);
  list.WhenLeftDouble = [this] { OnAction(kOpen); };
  // The rows show the results as they come into view: a search of any
  // size makes no label, no text and no image per result. A row shows no
  // more of a name than its width can.
  list.rowOf = [this](int i, GUI_EX::LabelEx& row) {
    const FindResult& r = results[std::size_t(i)];
    row.SetText(GUI_EX::ShownText(std::string_view(r.name), list.GetSize().width()));
    row.SetImage(FindResultImage(project_, r, icons_));
  };
  Add(list);
  ok.SetLabel(QStringLiteral("Ok"));
  ok.HSizePos(100, 100).BottomPos(12, 23);
  ok.WhenClick = [this] { OnAction(kClose); };
  Add(ok);

  AddFrame(statusBar);
  status.Label().ink = Qt::white;
  status.HSizePos(0, 32).VSizePos();
  statusBar.Add(status);

  actions.width = 58;
  actions.SetTitle(QStringLiteral("Actions"));
  exit.SetLabel(QStringLiteral("Exit"));
  exit.SetImage(images.exit);
  exit.SetBig();
  exit.SetRect(8, 4, 42, 66);
  exit.WhenClick = [this] { OnAction(kClose); };
  actions.Add(exit);
  ribbon.Add(0, actions);

  finding.width = 166;
  finding.SetTitle(QStringLiteral("Finding"));
  field.hint = QStringLiteral("Search...");
  field.SetFrame(GUI_EX::Border2Frame());
  field.SetRect(8, 26, 150, 22);
  field.WhenEnter = [this] { OnAction(kSearch); };
  finding.Add(field);
  ribbon.Add(0, finding);

  SetStatus(FindStatusText(0));
}

FindView::~FindView() {
  // The ribbon and the status bar are members: out of the frame chain
  // before they die.
  RemoveFrame(statusBar);
  RemoveFrame(ribbon);
}

void FindView::SetStatus(const std::string& text) { status.SetText(QString::fromStdString(text)); }

void FindView::Clear() {
  results.clear();
  list.Clear();
  SetStatus(FindStatusText(0));
}

void FindView::Shown() {
  list.SetRows(int(results.size()));
  SetStatus(FindStatusText(list.GetCount()));
  Refresh();
}

void FindView::Search(const QString& text) {
  field.SetText(text);
  Clear();
  results = FindResources(project_, text.toStdString());
  Shown();
}

void FindView::Find(const QString& text) {
  Search(text);
  if (!InLoop()) Execute();
}

void FindView::OnAction(int code) {
  switch (code) {
    case kClose:
      Close();
      break;
    case kOpen: {
      const int row = list.GetCursor();
      if (row < 0 || row >= int(results.size())) return;
      // Copied: the opener may search again, which refills the results.
      const FindResult chosen = results[std::size_t(row)];
      if (!FindResultExists(project_, chosen)) {
        status.SetText(QStringLiteral("The item ") + GUI_EX::ShownText(std::string_view(chosen.name)) +
                       QStringLiteral(" no longer exists."));
        return;
      }
      opener_.OpenResult(chosen);
      break;
    }
    case kSearch:
      Search(field.GetText());
      break;
  }
}

}  // namespace ORV
