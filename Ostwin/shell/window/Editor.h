#pragma once
// ORV::Editor: the editor's one main window, a thin layer over the shell's
// services: the ribbon (application menu with the recent list, tabs Home,
// Create, Tools and Help, the search field), the outlook bar of the ten
// kinds, the status bar with the page label and the pane's zoom sliders,
// and the resource pane in the middle. Every control reports to OnAction
// with a fixed command number; the hot keys map onto the same numbers.
// The project, its file and its modified flag live in the session; the
// window mirrors the flag into the kit's close protocol and its title.
//
// Ownership: every control is a member (the pane's sliders stay the
// pane's); the session, factory and providers belong to main and outlive
// the window.
#include <array>
#include <string>
#include <vector>

#include "defaultbin.h"
#include "EditorFactory.h"
#include "GameRun.h"
#include "ItemOpener.h"
#include "LabelCtrl.h"
#include "ListEx.h"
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

// What the window works through; all owned by main.
struct EditorServices {
  FileChooser& files;
  Questions& questions;
  MessageSink& messages;
  Progress& progress;
  PlayerLauncher& launcher;
  const DefaultImages& images;
  GameRunPlaces places;
};

class Editor : public GUI_EX::TopWindowEx {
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
  bool HotKey(Upp::dword key) override { return OnKey(key); }

  // Opens the window maximised and runs it until it closes.
  void RunMaximized();
  // The session's flag, the close protocol's and the title together.
  void SetModified(bool modified);
  void UpdateTitle();
  // After the project was replaced (new, open, recent, the command line):
  // pane rows, recent list, flag and title follow the session.
  void ProjectReplaced();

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
  GUI_EX::RibbonButtonOption calcToggle;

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

  EditorServices services_;
  ProjectCommands commands_;
  ItemOpener opener_;
};

}  // namespace ORV
