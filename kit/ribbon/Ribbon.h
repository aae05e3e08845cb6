#pragma once
// GUI_EX::Ribbon: the tabbed command strip docked at the top of a window: the
// tab strip along its top, one page per tab below it, and in the main window
// the application button at the strip's left end that opens the application
// menu. It minimises to the strip alone and restores in 5-pixel steps, one
// step a timed callback; Ctrl+F1, a double click on the strip and the strip's
// arrow toggle it. Every action goes through Command (codes below).
//
// Ownership: a member of its window, added to it as a frame (AddFrame). It
// owns the strip, the pages, the application button and the menu; the
// controls on the pages are the window's.
//
// Invariants: the docked height (`size`) is between the strip height and the
// full height; `minimized` changes only when an animation ends; at most one
// step is pending (scheduling replaces it). A ribbon without tabs paints its
// strip and ignores the commands that need a page.
#include <memory>
#include <vector>

#include "AlignedFrame.h"
#include "Button2.h"
#include "RibbonMenu.h"
#include "RibbonPanel.h"
#include "RibbonTabBar.h"

namespace GUI_EX {

class Ribbon : public AlignedFrame {
 public:
  enum Code {
    RESTORE_STEP = -4,
    MINIMIZE_STEP = -3,
    TOGGLE = -2,
    TAB_PICKED = -1,
    OPEN_MENU = 0,
    EXIT = 1,
    OPTIONS = 2,
    MENU_CANCEL = 3,
  };
  static constexpr int kStep = 5;
  static constexpr int kStepDelayMs = 1;
  static constexpr int kPageHeight = 91;
  static constexpr int kMenuButtonLeft = 2;
  static constexpr int kMenuPopupWidth = 423;
  static constexpr int kMenuWidth = 330;

  Ribbon();

  // The tab strip's height (the DEF image MMB0's) and the full height.
  static int StripHeight();
  static int FullHeight() { return StripHeight() + kPageHeight; }

  Upp::Event<> WhenExit;
  Upp::Event<> WhenOptions;
  Upp::Event<> WhenMinimize;
  Upp::Event<> WhenTab;

  RibbonMenu menu;
  RibbonTabBar tabBar;
  std::vector<std::unique_ptr<RibbonPanel>> pages;
  Button2 menuButton;
  bool minimized = false;
  // The height the running animation has reached.
  int animHeight = 0;

  int AddTab(const QString& text, int value = -1);
  void Add(int tab, Upp::Ctrl& ctrl);
  void SetTab(int i);
  int GetTab() const { return tabBar.selected; }
  int GetTabCount() const { return int(pages.size()); }
  void InitMenuButton();
  void Command(int code);

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  bool HotKey(Upp::dword key) override;
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;

 private:
  // The press on the application button closed the open menu: its click
  // opens nothing.
  bool swallowMenuClick_ = false;

  RibbonPanel* SelectedPage();
  void ShowSelectedPage();
  void Schedule(int code);
  void MinimizeStep();
  void RestoreStep();
};

}  // namespace GUI_EX
