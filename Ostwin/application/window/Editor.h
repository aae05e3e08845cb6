#pragma once
// ORV::Editor: the editor's one main window, a thin layer over the shell's
// services: the ribbon (application menu with the recent list, tabs Home,
// Create, Tools and Help, the search field), the outlook bar of the ten
// kinds, the status bar with the page label and the pane's zoom sliders,
// the resource pane in the middle and, while its ribbon toggle is pressed,
// the calculator console below the pane. Every control reports to OnAction
// with a fixed command number; the hot keys map onto the same numbers.
// The project, its file and whether it is modified live in the session;
// UpdateTitle shows the session's answer in the title and hands it to the
// kit's close protocol, after every command and before every close.
// The window keeps its splitter, ribbon state and recent list in
// "config.cfg" (read once it is built, written on every close that ends
// it), takes files dropped on it, and runs the find window.
//
// Ownership: every control is a member (the pane's sliders stay the
// pane's); the find window is made on the first search and kept until the
// window goes; the session, factory and providers belong to main and
// outlive the window.
#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Calc.h"
#include "resources/DefaultBin.h"
#include "EditorFactory.h"
#include "FileDrop.h"
#include "FindView.h"
#include "GameRun.h"
#include "ItemOpener.h"
#include "LabelCtrl.h"
#include "ListEx.h"
#include "MainDropHost.h"
#include "OutLook.h"
#include "ProjectCommands.h"
#include "ProjectSession.h"
#include "ResourcePane.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "FindField.h"
#include "SplitterFrameEx.h"
#include "StatusBarEx.h"
#include "TopWindowEx.h"

namespace ORV {

// A letter held with Ctrl (and Shift), as the kit's key codes give it.
constexpr Upp::dword CtrlKey(char letter, bool shift = false) {
  return Upp::K_CTRL | (shift ? Upp::dword(Upp::K_SHIFT) : 0u) | (Upp::K_DELTA + Upp::dword(letter));
}

// The kind's display name, "Image" ... "Other".
QString KindName(int page);

// What the window works through; all owned by main.
struct EditorServices {
  FileChooser& files;
  Questions& questions;
  MessageSink& messages;
  Progress& progress;
  PlayerLauncher& launcher;
  const DefaultImages& images;
  GameRunPlaces places;
  // "config.cfg"; empty: the window keeps no configuration.
  QString configPath;
};

class Editor : public GUI_EX::TopWindowEx, private FindOpener {
 public:
  enum Command : int {
    kNothing = 3,
    kExit = 4,
    kRun = 5,
    kSearch = 6,
    kDebug = 7,
    kAdd = 8,
    kRename = 9,
    kDuplicate = 10,
    kLeft = 11,
    kRight = 12,
    kRecentRow = 13,
    kOptions = 14,
    kPageChange = 15,
    kMenuPick = 16,
    kNew = 17,
    kOpen = 18,
    kSave = 19,
    kSaveAs = 20,
    kRefresh = 21,
    kDelete = 22,
    kClear = 23,
    kEdit = 24,
    kCalculator = 25,
    kBuild = 26,
    kOpenRecent = 28,
    kCreate = 300,  // + page 0..8
    kSelection = 1002,
    kPaneAction = 1003,
    kStoreConfig = 2000,
  };
  // The application menu's rows.
  enum MenuRow : int { kMenuNew, kMenuOpen, kMenuSave, kMenuSaveAs, kMenuRecent, kMenuPublish };

  Editor(ProjectSession& session, const EditorFactory& factory, EditorServices services);
  ~Editor() override;

  void OnAction(int command);
  // The window's hot keys; true when the key was handled.
  bool OnKey(Upp::dword key);
  // The window's own keys first; the others go on to its controls (the
  // ribbon's Ctrl+F1).
  bool HotKey(Upp::dword key) override { return OnKey(key) || GUI_EX::TopWindowEx::HotKey(key); }
  // Files dragged over the window are taken with the copy action; a drop
  // only queues them (FileDrop).
  void DragAndDrop(QPoint p, Upp::PasteClip& d) override;

  // Opens the window maximised and runs it until it closes.
  void RunMaximized();
  // Marks the project changed (true) or saved as it is (false) in the
  // session, and shows it.
  void SetModified(bool modified);
  // The title and the close protocol's flag from the session.
  void UpdateTitle();
  // Asks the session before the kit's close protocol runs.
  void Close() override;
  // After the project was replaced (new, open, recent, the command line):
  // pane rows, recent list and title follow the session.
  void ProjectReplaced();
  // The save question of Open (only for a modified project; Yes saves
  // first): false when the command must stop.
  bool AskSaveQuestion();
  // Opens a project file in place of the open one; false (reported, and
  // the project as it was) when it failed.
  bool OpenProjectFile(const std::string& path);
  // The configuration file: Load applies a whole file or nothing;
  // Store writes it atomically. Both do nothing without a path.
  void LoadConfig();
  void StoreConfig();
  // The calculator console below the pane, or not.
  void ShowCalculator(bool show);
  bool IsCalculatorShown() const { return FindFrame(calcFrame) >= 0; }

  ProjectSession& session;
  ResourcePane pane;
  GUI_EX::SplitterFrameEx leftFrame;
  GUI_EX::StatusBarEx bar;
  GUI_EX::LabelCtrl status;
  GUI_EX::Ribbon ribbon;
  GUI_EX::OutLook look;
  GUI_EX::RibbonGroupBox buildGroup, addGroup, editGroup, moveGroup, showGroup;
  GUI_EX::RibbonButton buildButton, runButton, debugButton, renameButton, deleteButton, clearButton,
      duplicateButton, addButton, editButton, leftButton, rightButton;
  std::array<GUI_EX::RibbonButton, kKindCount> createButtons;
  GUI_EX::ListEx recentList;
  FindField search;
  GUI_EX::RibbonButton searchButton;
  GUI_EX::SplitterFrameEx calcFrame;
  GUI_EX::RibbonButtonOption calcToggle;
  Calc calc;
  // Made by the first search.
  std::unique_ptr<FindView> find;

 private:
  void BuildRibbon();
  void BuildMenu();
  void RefreshButtons();
  void SelectionButtons();
  void PageChange();
  void UpdateStatus();
  void RebuildRecentList();
  void Create(int page);
  // Runs a project command; a command that went through replaced or saved
  // the project, so the window follows the session.
  void AfterProjectCommand(bool replaced);
  void RunGame();
  void Search();
  // A find result: its page shown as a page change shows it, the row made
  // the cursor and opened (a GUI screen opens the designer on it).
  void OpenResult(const FindResult& result) override;

  EditorServices services_;
  ProjectCommands commands_;
  ItemOpener opener_;
  MainDropHost dropHost_;
  FileDrop drop_;
};

}  // namespace ORV
