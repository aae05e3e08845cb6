/*
 * The main editor window: a ribbon on top, a dark status bar with per-page zoom controls below, an
 * outlook bar of resource kinds on the left and the resource pane filling the rest. Every ribbon
 * button, menu row, shortcut and pane event becomes a command number handed to OnAction, which
 * acts and, unless its case returns early, re-enables buttons from MainButtonStatesFor. Project
 * commands run through commands_ and end in AfterProjectCommand, which reloads the pane when the
 * project was replaced; running the game hides the window for the length of a GameRun.
 */
#include "Editor.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "BorderFrame.h"
#include "EditorImg.h"
#include "Font.h"
#include "KindIcons.h"
#include "MainButtons.h"
#include "OptionView.h"

namespace ORV {
namespace {

// Indexed by page; the first kListKindCount names also label the create buttons, and the status
// line reads the name of the pane's current page.
constexpr std::array<const char*, kKindCount> kKindNames{"Image", "Sprite", "Animation", "Particle", "Font",
                                                         "Sound", "Script", "Object",    "Layer",    "Other"};
constexpr int kOtherPage = 9;

// The length is passed explicitly, so the view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// pane.OpenerHooks() is called while opener_ is built, so pane must be declared before opener_ for
// the initialiser order to hand it a constructed pane.
Editor::Editor(ProjectSession& session_, const EditorFactory& factory, EditorServices services)
    : session(session_),
      pane(session_.Project()),
      services_(services),
      commands_(session_, services.files, services.questions, services.messages, services.progress),
      opener_(session_.Project(), factory, pane.OpenerHooks()) {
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
  for (int page = 0; page < kKindCount; ++page)
    look.Add(QString::fromLatin1(kKindNames[page]), KindSmallIcon(page));
  look.WhenSelect = [this] { OnAction(kPageChange); };

  // Every zoom control takes the same spot, 16 px from the right and 150 px wide; only page 0's
  // shows at first, and PageChange later shows the one of the chosen page.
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
  pane.WhenModify = [this] { SetModified(true); };
  pane.WhenDelete = [this] { OnAction(kDelete); };
  pane.WhenOpen = [this](ResourceKind kind, int row) { return opener_.Open(kind, row); };

  SetCloseQuestion(QString::fromLatin1(kSaveQuestion), QString::fromLatin1(kSaveQuestionTitle));
  // Saves, clears the pane's modify marks, refreshes the title and returns whether the save
  // worked.
  WhenSave = [this] {
    const bool saved = commands_.Save();
    AfterProjectCommand(false);
    return saved;
  };
  WhenClosed = [this] { OnAction(kStoreConfig); };

  UpdateStatus();
  OnAction(kSelection);
}

Editor::~Editor() {
  // The frames are members that go before the kit window's destructor
  // clears its frame chain: take them out while they still exist.
  RemoveFrame(leftFrame);
  RemoveFrame(bar);
  RemoveFrame(ribbon);
}

void Editor::BuildMenu() {
  GUI_EX::RibbonMenu& menu = ribbon.menu;
  ribbon.InitMenuButton();
  ribbon.WhenExit = [this] { OnAction(kExit); };
  ribbon.WhenOptions = [this] { OnAction(kOptions); };
  // The row order is fixed: kMenuPick adds a picked row's index to kNew, so the New to Save as
  // rows must stand in the order of the kNew to kSaveAs commands.
  menu.list.Add(QStringLiteral("New"), EditorImg::New());
  menu.list.Add(QStringLiteral("Open"), EditorImg::Open());
  menu.list.Add(QStringLiteral("Save"), EditorImg::Save());
  menu.list.Add(QStringLiteral("Save as..."), EditorImg::SaveAs());
  menu.list.Add(QStringLiteral("Recent..."));
  menu.list.Add(QStringLiteral("Publish"));
  menu.list.WhenPick = [this] { OnAction(kMenuPick); };
  menu.cursorAtOpening = kMenuRecent;
  menu.ShowOptions().ShowExit();
  // Centres "No Item" in the menu's side pane; once the recent list has rows, RebuildRecentList
  // lays the list over the whole pane.
  menu.pane.display = [](Upp::Draw& w, const QRect& r, const QImage&) {
    const QString text = QStringLiteral("No Item");
    const QFontMetrics m(Upp::StdFont());
    w.DrawText(r.x() + (r.width() - m.horizontalAdvance(text)) / 2, r.y() + (r.height() - m.height()) / 2,
               text, Upp::StdFont(), QColor(80, 80, 80));
  };
  recentList.WhenPick = [this] { OnAction(kOpenRecent); };
  RebuildRecentList();
}

void Editor::BuildRibbon() {
  for (const char* tab : {"Home", "Create", "Tools", "Help"}) ribbon.AddTab(QString::fromLatin1(tab));

  search.hint = QStringLiteral("Search...");
  search.AddFrame(GUI_EX::Border2Frame());
  search.WhenEnter = [this] { OnAction(kSearch); };
  // With right offsets 72 and 22, the field spans w - 172 to w - 72 of the tab bar and the button
  // w - 72 to w - 22, side by side.
  ribbon.tabBar.Upp::Ctrl::Add(search.RightPos(72, 100).VSizePos(2, 2));
  searchButton.SetLabel(QStringLiteral("Search"));
  searchButton.WhenClick = [this] { OnAction(kSearch); };
  ribbon.tabBar.Upp::Ctrl::Add(searchButton.RightPos(22, 50).VSizePos(2, 2));

  struct Spec {
    GUI_EX::RibbonButton& button;
    const char* label;
    QImage image;
    const char* tip;
    int command;
  };
  auto place = [this](GUI_EX::RibbonGroupBox& group, const Spec& s, QRect r, bool big) {
    s.button.SetImage(s.image);
    s.button.SetLabel(QString::fromLatin1(s.label));
    if (big) s.button.SetBig();
    if (s.tip) s.button.Tip(QString::fromLatin1(s.tip));
    s.button.SetRect(r.x(), r.y(), r.width(), r.height());
    // The command is copied out so the click handler captures an int, not the Spec, which is a
    // temporary gone once place returns.
    const int command = s.command;
    s.button.WhenClick = [this, command] { OnAction(command); };
    group.Add(s.button);
  };
  auto group = [](GUI_EX::RibbonGroupBox& box, const char* title, int width) {
    box.width = width;
    box.SetTitle(QString::fromLatin1(title));
  };

  group(buildGroup, "Build", 158);
  place(buildGroup, {runButton, "Run", EditorImg::Run(), "Run(F7)\nStart the game", kRun}, {8, 4, 42, 66},
        true);
  place(buildGroup,
        {debugButton, "Debug", EditorImg::Debug(), "Debug(F9)\nRun the current game in debug mode", kDebug},
        {50, 4, 100, 22}, false);
  place(buildGroup, {buildButton, "Build", EditorImg::Build(), "Export to the executive", kBuild},
        {50, 26, 100, 22}, false);

  // Two columns of small buttons, x 50 to 150 and 154 to 254, with the separator at 150 between
  // them.
  group(editGroup, "Edit", 262);
  place(editGroup, {addButton, "Add", EditorImg::m_imageplus(), "Add new image", kAdd}, {4, 4, 42, 66}, true);
  place(editGroup, {editButton, "Edit", EditorImg::Edit(), "Edit selected item", kEdit}, {50, 4, 100, 22},
        false);
  place(editGroup, {renameButton, "Rename", EditorImg::Replace(), "Rename selected item", kRename},
        {50, 26, 100, 22}, false);
  place(editGroup,
        {duplicateButton, "Duplicate", EditorImg::Duplicate(), "Duplicate selected item", kDuplicate},
        {50, 48, 100, 22}, false);
  place(editGroup, {deleteButton, "Delete", EditorImg::Delete(), "Delete selected item", kDelete},
        {154, 4, 100, 22}, false);
  place(editGroup, {clearButton, "Clear", EditorImg::Clear(), "Delete all selected items", kClear},
        {154, 26, 100, 22}, false);
  editGroup.AddSeparator(150);

  group(moveGroup, "Move", 100);
  place(moveGroup, {leftButton, "Left", EditorImg::moveleft(), nullptr, kLeft}, {8, 4, 42, 66}, true);
  place(moveGroup, {rightButton, "Right", EditorImg::moveright(), nullptr, kRight}, {50, 4, 42, 66}, true);

  ribbon.Add(0, buildGroup);
  ribbon.Add(0, editGroup);
  ribbon.Add(0, moveGroup);

  // 50 px per list kind plus 8 px at each end; button i sits at 8 + 50·i and sends kCreate + i,
  // which OnAction's default case turns back into Create(i).
  group(addGroup, "Add", 8 + kListKindCount * 50 + 8);
  for (int page = 0; page < kListKindCount; ++page)
    place(
        addGroup,
        {createButtons[size_t(page)], kKindNames[size_t(page)], KindSmallIcon(page), nullptr, kCreate + page},
        {8 + 50 * page, 4, 50, 66}, true);
  ribbon.Add(1, addGroup);

  group(showGroup, "Show", 116);
  calcToggle.SetLabel(QStringLiteral("Calculator"));
  calcToggle.Tip(QStringLiteral("Show Calculator"));
  calcToggle.SetRect(8, 4, 100, 22);
  calcToggle.WhenClick = [this] { OnAction(kCalculator); };
  showGroup.Add(calcToggle);
  ribbon.Add(2, showGroup);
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

// The session's flag is set first; UpdateTitle then reads it back into modified, so the member
// mirrors the session.
void Editor::SetModified(bool b) {
  session.SetModified(b);
  modified = b;
  UpdateTitle();
}

void Editor::UpdateTitle() {
  modified = session.Modified();
  SetTitle(Q(session.WindowTitle()));
}

// The pane reloads the new project's items before the page is reapplied, and SetModified takes the
// session's own flag for the new project.
void Editor::ProjectReplaced() {
  pane.Reload();
  RebuildRecentList();
  SetModified(session.Modified());
  PageChange();
}

void Editor::AfterProjectCommand(bool replaced) {
  if (replaced) {
    ProjectReplaced();
  } else {
    pane.ClearModify();
    UpdateTitle();
  }
}

void Editor::RebuildRecentList() {
  recentList.Clear();
  for (const std::string& row : session.Recent().Rows()) recentList.Add(Q(row));
  // The list is attached to the menu pane once, the first time it has rows; the parent check stops
  // a second Add, and a list that empties later stays attached.
  if (recentList.GetCount() > 0 && recentList.GetParent() != &ribbon.menu.pane)
    ribbon.menu.pane.Add(recentList.SizePos());
}

void Editor::OnAction(int command) {
  // Cases that return skip the RefreshButtons at the end; those that break run it.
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
      SetModified(true);
      pane.NewItem(pane.GetPage());
      pane.OpenItem(pane.GetPage());
      break;
    case kRename:
      pane.StartRename();
      SetModified(true);
      break;
    case kDuplicate:
      SetModified(true);
      pane.Duplicate();
      break;
    case kLeft:
    // The item under the cursor moves one place; whether that neighbour exists is left to MoveItem
    // and to the states that enable the two buttons.
    case kRight: {
      const int cursor = pane.GetCursor();
      pane.MoveItem(cursor, command == kLeft ? cursor - 1 : cursor + 1);
      SetModified(true);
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
      // The Recent row keeps the menu open so a recent project can be picked; other rows close it,
      // and only rows kMenuNew to kMenuSaveAs then run a command, the row kMenuSave becoming kNew
      // + kMenuSave.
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
      SetModified(true);
      break;
    case kClear:
      pane.DeleteAll();
      OnAction(kSelection);
      SetModified(true);
      break;
    case kEdit:
      pane.OpenItem(pane.GetPage());
      OnAction(kSelection);
      break;
    case kOpenRecent: {
      const int row = recentList.GetCursor();
      // A negative cursor opens nothing, and the menu closes only once a project opened.
      if (row >= 0 && commands_.OpenRecent(row)) {
        AfterProjectCommand(true);
        ribbon.menu.Cancel();
      }
      break;
    }
    case kSelection:
      SelectionButtons();
      return;
    case kStoreConfig:
      // The configuration file is not kept yet: nothing to store.
      return;
    default:
      // kCreate + page for each list page becomes Create(page).
      if (command >= kCreate && command < kCreate + kListKindCount) Create(command - kCreate);
      // Search, the calculator, debug and build: only the refresh for now.
      break;
  }
  RefreshButtons();
}

bool Editor::OnKey(Upp::dword key) {
  switch (key) {
    // The function keys follow their buttons' enabled state but are consumed either way; the Ctrl
    // shortcuts always act.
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
  // Only the move, run, debug and build buttons are set here; SelectionButtons sets the edit
  // buttons from the same MainButtonStatesFor result and then calls this, so both halves agree.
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
  // The page comes from the outlook bar's cursor. Pages from kListKindCount on show no zoom
  // control, and a page without an AddButtonLookFor entry leaves the Add button's last image and
  // tip in place.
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
  status.SetText(QString::fromLatin1(kKindNames[size_t(page)]) + QStringLiteral(" count: ") +
                 QString::number(pane.GetCount()));
}

void Editor::Create(int page) {
  SetModified(true);
  // Creating an item of another kind switches the page as the outlook bar does.
  look.SetCursor(page);
  // PageChange is called directly after moving the outlook cursor so the pane is on the new page
  // before NewItem and OpenItem use it.
  PageChange();
  pane.NewItem(page);
  pane.OpenItem(page);
  OnAction(kSelection);
  UpdateStatus();
}

void Editor::RunGame() {
  GameRunHooks hooks;
  // The editor is hidden while the game runs and shown, with its buttons refreshed, once the
  // launcher returns; GameRun shows its own failure messages, so the outcome is not read here.
  hooks.hideWindow = [this] { Hide(); };
  hooks.showWindow = [this] {
    Show();
    RefreshButtons();
  };
  GameRun run(services_.places, services_.messages, services_.launcher, hooks);
  run.Run(session.Project(), services_.images, services_.progress);
}

}  // namespace ORV
