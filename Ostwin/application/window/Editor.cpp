#include "Editor.h"

#include <QGuiApplication>
#include <QScreen>

#include "EditorConfig.h"
#include "EditorImg.h"
#include "KindIcons.h"
#include "MainButtons.h"
#include "OptionView.h"

namespace ORV {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QString KindName(int page) { return Q(ResourceKindTable.at(std::size_t(page)).displayName); }

Editor::Editor(ProjectSession& session_, const EditorFactory& factory, EditorServices services)
    : session(session_),
      pane(session_.Project()),
      services_(services),
      commands_(session_, services.files, services.questions, services.messages, services.progress),
      opener_(session_.Project(), factory, pane.OpenerHooks()),
      dropHost_(*this),
      drop_(dropHost_) {
  SetTitle(QStringLiteral("Orvane"));
  Sizeable();
  SetIcon(EditorImg::icon16x16());
  setMinimumSize(320, 320);

  AddFrame(ribbon);
  AddFrame(bar);
  AddFrame(leftFrame.Left(look, 150));
  Add(pane.SizePos());

  BuildMenu();
  BuildRibbon();

  look.SetTitle(QStringLiteral("Items"));
  for (int page = 0; page < kKindCount; ++page) look.Add(KindName(page), KindSmallIcon(page));
  look.WhenSelect = [this] { OnAction(kPageChange); };

  for (int page = 0; page < kListKindCount; ++page) {
    bar.Add(pane.zoom[page].RightPos(16, 150).VSizePos());
    pane.zoom[page].Hide();
  }
  pane.zoom[0].Show();
  bar.Add(status.LeftPos(0, 150).VSizePos());
  status.ink = Qt::white;  // the bar is dark
  status.textMargin = 6;

  pane.WhenSelectItem = [this] { OnAction(kSelection); };
  pane.WhenAction = [this] { OnAction(kPaneAction); };
  // The pane reports a change it made to the project (which its revision
  // already holds): modified until the next save, and shown.
  pane.WhenModify = [this] { SetModified(true); };
  pane.WhenDelete = [this] { OnAction(kDelete); };
  pane.WhenOpen = [this](ResourceKind kind, int row) { return opener_.Open(kind, row); };

  SetCloseQuestion(QString::fromLatin1(kSaveQuestion), QString::fromLatin1(kSaveQuestionTitle));
  WhenSave = [this] {
    const bool saved = commands_.Save();
    AfterProjectCommand(false);
    return saved;
  };
  WhenClosed = [this] { OnAction(kStoreConfig); };

  // Shown below the pane while the ribbon's toggle is pressed.
  calcFrame.Bottom(calc, 150);
  setAcceptDrops(true);

  UpdateStatus();
  OnAction(kSelection);
  // Only the complete window lines up with what a closing window wrote.
  LoadConfig();
}

Editor::~Editor() {
  // The frames are members that go before the kit window's destructor
  // clears its frame chain: take them out while they still exist.
  find.reset();
  ShowCalculator(false);
  RemoveFrame(leftFrame);
  RemoveFrame(bar);
  RemoveFrame(ribbon);
}

void Editor::RunMaximized() {
  if (!IsOpen()) {
    // The restored size is the work area too: without a window manager
    // (nothing honours the maximise) the window still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) SetRect(screen->availableGeometry());
    Open();
  }
  if (!IsMaximized()) ToggleMaximize();
  Run();
}

void Editor::SetModified(bool b) {
  session.SetModified(b);
  UpdateTitle();
}

void Editor::UpdateTitle() {
  modified = session.Modified();
  SetTitle(Q(session.WindowTitle()));
}

void Editor::Close() {
  // The question follows the project's revision, whatever changed it.
  UpdateTitle();
  GUI_EX::TopWindowEx::Close();
}

void Editor::ProjectReplaced() {
  pane.Reload();
  RebuildRecentList();
  UpdateTitle();
  PageChange();
}

void Editor::AfterProjectCommand(bool replaced) {
  if (replaced) {
    ProjectReplaced();
  } else if (!session.Modified()) {
    // Saved: no row is changed against the file any more. A save that
    // failed or was cancelled keeps the marks with the changes.
    pane.ClearModify();
  }
  UpdateTitle();
}

void Editor::RebuildRecentList() {
  recentList.Clear();
  for (const std::string& row : session.Recent().Rows()) recentList.Add(Q(row));
  if (recentList.GetCount() > 0 && recentList.GetParent() != &ribbon.menu.pane)
    ribbon.menu.pane.Add(recentList.SizePos());
}

void Editor::OnAction(int command) {
  switch (command) {
    case kNothing:
      return;
    case kExit:
      Close();
      return;
    case kRun:
      RunGame();
      break;
    case kAdd:
      pane.NewItem(pane.GetPage());
      pane.OpenItem(pane.GetPage());
      break;
    case kRename:
      pane.StartRename();
      break;
    case kDuplicate:
      pane.Duplicate();
      break;
    case kLeft:
    case kRight: {
      const int cursor = pane.GetCursor();
      pane.MoveItem(cursor, command == kLeft ? cursor - 1 : cursor + 1);
      break;
    }
    case kRecentRow:
      if (recentList.GetCount() == 0) return;
      break;
    case kOptions: {
      OptionView options;
      options.Execute();
      return;
    }
    case kPageChange:
      PageChange();
      return;
    case kMenuPick: {
      const int row = ribbon.menu.list.GetCursor();
      if (row == kMenuRecent) {
        OnAction(kRecentRow);
        return;
      }
      ribbon.menu.Cancel();
      if (row >= kMenuNew && row <= kMenuSaveAs) OnAction(kNew + row);
      return;
    }
    case kNew:
      if (commands_.New()) AfterProjectCommand(true);
      break;
    case kOpen:
      if (commands_.Open()) AfterProjectCommand(true);
      break;
    case kSave:
      commands_.Save();
      AfterProjectCommand(false);
      break;
    case kSaveAs:
      commands_.SaveAs();
      AfterProjectCommand(false);
      break;
    case kRefresh:
      RefreshButtons();
      return;
    case kDelete:
      pane.Delete();
      OnAction(kSelection);
      break;
    case kClear:
      if (pane.DeleteAll()) OnAction(kSelection);
      break;
    case kEdit:
      pane.OpenItem(pane.GetPage());
      OnAction(kSelection);
      break;
    case kOpenRecent: {
      const int row = recentList.GetCursor();
      if (row >= 0 && commands_.OpenRecent(row)) {
        AfterProjectCommand(true);
        ribbon.menu.Cancel();
      }
      break;
    }
    case kSelection:
      SelectionButtons();
      return;
    case kSearch:
      Search();
      break;
    case kCalculator:
      ShowCalculator(calcToggle.pushed);
      break;
    case kStoreConfig:
      StoreConfig();
      return;
    default:
      if (command >= kCreate && command < kCreate + kListKindCount) Create(command - kCreate);
      // Debug and build: only the refresh.
      break;
  }
  RefreshButtons();
  // Whatever the command changed, the title and the close question follow.
  UpdateTitle();
}

bool Editor::OnKey(Upp::dword key) {
  switch (key) {
    case Upp::K_F7:
      if (runButton.IsEnabled()) OnAction(kRun);
      return true;
    case Upp::K_F9:
      if (debugButton.IsEnabled()) OnAction(kDebug);
      return true;
    case Upp::K_F5:
      if (buildButton.IsEnabled()) OnAction(kBuild);
      return true;
    case CtrlKey('F'):
      OnAction(kSearch);
      return true;
    case CtrlKey('O'):
      OnAction(kOpen);
      return true;
    case CtrlKey('S'):
      OnAction(kSave);
      return true;
    case CtrlKey('S', true):
      OnAction(kSaveAs);
      return true;
    default:
      return false;
  }
}

void Editor::RefreshButtons() {
  const MainButtonStates s = MainButtonStatesFor(pane.GetPage(), pane.GetCursor(), pane.GetCount(),
                                                 session.Project().Count(ResourceKind::Layer));
  leftButton.Enable(s.left);
  rightButton.Enable(s.right);
  runButton.Enable(s.run);
  debugButton.Enable(s.debug);
  buildButton.Enable(s.build);
}

void Editor::SelectionButtons() {
  const MainButtonStates s = MainButtonStatesFor(pane.GetPage(), pane.GetCursor(), pane.GetCount(),
                                                 session.Project().Count(ResourceKind::Layer));
  renameButton.Enable(s.rename);
  duplicateButton.Enable(s.duplicate);
  editButton.Enable(s.edit);
  deleteButton.Enable(s.remove);
  clearButton.Enable(s.clear);
  addButton.Enable(s.add);
  RefreshButtons();
}

void Editor::PageChange() {
  const int page = look.GetCursor();
  pane.SetPage(page);
  for (int i = 0; i < kListKindCount; ++i) pane.zoom[size_t(i)].Show(i == page);
  SelectionButtons();
  if (const auto add = AddButtonLookFor(page)) {
    addButton.SetImage(EditorImg::List().Get(add->image));
    addButton.Tip(Q(add->tip));
  }
  editGroup.Refresh();
  UpdateStatus();
  RefreshButtons();
}

void Editor::UpdateStatus() {
  const int page = pane.GetPage();
  status.SetText(KindName(page) + QStringLiteral(" count: ") + QString::number(pane.GetCount()));
}

void Editor::Create(int page) {
  // Creating an item of another kind switches the page as the outlook bar does.
  look.SetCursor(page);
  PageChange();
  pane.NewItem(page);
  pane.OpenItem(page);
  OnAction(kSelection);
  UpdateStatus();
}

void Editor::RunGame() {
  GameRunHooks hooks;
  hooks.hideWindow = [this] { Hide(); };
  hooks.showWindow = [this] {
    // A hidden top window is no longer open: it opens again.
    Open();
    RefreshButtons();
  };
  GameRun run(services_.places, services_.messages, services_.launcher, hooks);
  run.Run(session.Project(), services_.images, services_.progress);
}

bool Editor::AskSaveQuestion() { return commands_.MayClose(); }

bool Editor::OpenProjectFile(const std::string& path) {
  if (!commands_.OpenPath(path)) return false;
  ProjectReplaced();
  return true;
}

void Editor::LoadConfig() {
  if (services_.configPath.isEmpty()) return;
  std::vector<std::string> loaded;
  if (!EditorConfig(leftFrame, ribbon, loaded).Read(services_.configPath)) return;
  for (const std::string& path : loaded) session.Recent().Add(path);
  RebuildRecentList();
  // The toggle came back pressed: so does the console.
  ShowCalculator(calcToggle.pushed);
}

void Editor::StoreConfig() {
  if (services_.configPath.isEmpty()) return;
  std::vector<std::string> recent = session.Recent().Paths();
  // A configuration that cannot be written keeps the old file whole;
  // nothing is reported, the window is closing.
  EditorConfig(leftFrame, ribbon, recent).Write(services_.configPath);
}

void Editor::ShowCalculator(bool show) {
  if (show == IsCalculatorShown()) return;
  // The innermost frame: below the pane, right of the outlook bar, above
  // the status bar.
  if (show)
    AddFrame(calcFrame);
  else
    RemoveFrame(calcFrame);
}

void Editor::Search() {
  if (!find) {
    FindViewImages images;
    for (int page = 0; page < kKindCount; ++page)
      images.icons.listIcons[std::size_t(page)] = KindListIcon(page);
    images.icons.guiCreator = OtherRowIcon(kOtherGuiCreator);
    images.windowIcon = EditorImg::icon16x16();
    images.exit = EditorImg::Cancel();
    find = std::make_unique<FindView>(session.Project(), static_cast<FindOpener&>(*this), std::move(images));
  }
  // Runs modally unless it runs already (a search from an editor opened
  // out of it): then it is only filled again, no second loop.
  find->Find(search.GetText());
}

void Editor::OpenResult(const FindResult& result) {
  if (result.guiScreen) opener_.SetManagerRow(result.screen);
  look.SetCursor(result.page);
  PageChange();
  pane.SetCursor(result.row);
  pane.OpenItem(result.page);
  // The screen was for this opening only; the pane's own opens the first.
  opener_.SetManagerRow(0);
  OnAction(kSelection);
}

void Editor::DragAndDrop(QPoint, Upp::PasteClip& d) {
  if (!drop_.CanAccept(d.Data())) return;
  d.SetAction(Upp::DND_COPY);
  d.Accept();
  if (d.IsPaste()) drop_.Drop(d.Data());
}

}  // namespace ORV
