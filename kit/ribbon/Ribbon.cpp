/*
 * Builds the ribbon frame and funnels its inputs into Command: the tab strip's select and toggle
 * events, the application button, the menu's callbacks and Ctrl+F1. Minimising and restoring run
 * as a chain of timed callbacks: each step sets a height and schedules the next, until animHeight
 * passes the strip or full height; then minimized flips and WhenMinimize fires. AddTab, SetTab and
 * TAB_PICKED keep only the selected page shown. ChildMouseEvent records whether a press on the
 * application button closed the open menu, so that the following click opens nothing.
 */
#include "Ribbon.h"

#include <algorithm>
#include <utility>

#include "DEF.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "KeyCodes.h"

namespace GUI_EX {

int Ribbon::StripHeight() { return DEF::List().SizeOf(DEF::I_MMB0).height(); }

Ribbon::Ribbon() {
  SetAlign(TOP);
  SetSize(FullHeight());
  Ctrl::Add(tabBar);
  tabBar.HSizePos(0, 0).TopPos(0, StripHeight());
  tabBar.owner = this;
  tabBar.WhenSelect = [this] { Command(TAB_PICKED); };
  tabBar.WhenToggle = [this] { Command(TOGGLE); };
  minimized = false;
  NoWantFocus();
  animHeight = FullHeight();
}

int Ribbon::AddTab(const QString& text, int value) {
  tabBar.Add(text, value);
  auto& page = pages.emplace_back(std::make_unique<RibbonPanel>());
  Ctrl::Add(*page);
  page->HSizePos(0, 0).VSizePos(StripHeight(), 0);
  page->Hide();
  page->tabBar = &tabBar;
  // Every added tab reselects the first tab, which shows its page and fires WhenTab again.
  SetTab(0);
  return GetTabCount() - 1;
}

void Ribbon::Add(int tab, Upp::Ctrl& ctrl) {
  if (tab < 0 || tab >= GetTabCount()) return;
  pages[size_t(tab)]->Add(ctrl);
}

void Ribbon::SetTab(int i) {
  if (i < 0 || i >= GetTabCount()) return;
  tabBar.selected = i;
  tabBar.Refresh();
  ShowSelectedPage();
  WhenTab();
}

RibbonPanel* Ribbon::SelectedPage() {
  const int i = tabBar.selected;
  return i >= 0 && i < GetTabCount() ? pages[size_t(i)].get() : nullptr;
}

void Ribbon::ShowSelectedPage() {
  for (auto& p : pages) p->Hide();
  if (RibbonPanel* p = SelectedPage()) p->Show();
}

void Ribbon::InitMenuButton() {
  const QSize button = DEF::List().SizeOf(DEF::I_MMB0);
  menuButton.SetImages(DEF::MMB0(), DEF::MMB1(), DEF::MMB2());
  menuButton.LeftPos(kMenuButtonLeft, button.width()).TopPos(0, button.height());
  menuButton.SetFont(Upp::StdFontBold(), Qt::white);
  menuButton.label.textHAlign = menuButton.label.imageHAlign = LabelEx::CENTER;
  menuButton.SetLabel(QStringLiteral("Menu"));
  Ctrl::Add(menuButton);
  menuButton.WhenClick = [this] { Command(OPEN_MENU); };
  menu.WhenExit = [this] { Command(EXIT); };
  menu.WhenOptions = [this] { Command(OPTIONS); };
  menu.pane.HSizePos(116, 5).VSizePos(10, 31);
  menu.Ctrl::Add(menu.pane);
  menu.pane.owner = &menu;
  menu.width = kMenuWidth;
  menu.autoSize = false;
  menu.list.WhenLeftDown = [this] { Command(MENU_CANCEL); };
  tabBar.HSizePos(button.width() + kMenuButtonLeft, 0);
}

void Ribbon::Command(int code) {
  switch (code) {
    case RESTORE_STEP:
      RestoreStep();
      break;
    case MINIMIZE_STEP:
      MinimizeStep();
      break;
    case TOGGLE:
      // The direction comes from minimized, which flips only when an animation ends; the first
      // step runs later, on the timer.
      Schedule(minimized ? RESTORE_STEP : MINIMIZE_STEP);
      break;
    case TAB_PICKED:
      // A selection outside the pages is ignored, so a ribbon without tabs does nothing here.
      if (!SelectedPage()) return;
      ShowSelectedPage();
      WhenTab();
      break;
    case OPEN_MENU:
      // The flag is read and cleared together, so it swallows exactly one click.
      if (std::exchange(swallowMenuClick_, false)) return;
      menu.PopUpUnder(menuButton, kMenuPopupWidth);
      break;
    case EXIT:
      WhenExit();
      break;
    case OPTIONS:
      WhenOptions();
      break;
    case MENU_CANCEL:
      menu.Cancel();
      break;
    default:
      break;
  }
}

void Ribbon::Schedule(int code) {
  SetTimeCallback(kStepDelayMs, [this, code] { Command(code); });
}

// animHeight is used before it is lowered, so the first step sets the full height again. With
// strip height h, the steps set h+91, h+86, … h+1 and leave animHeight at h−4, below the strip.
void Ribbon::MinimizeStep() {
  const int strip = StripHeight();
  if (animHeight > strip) {
    SetSize(animHeight);
    Schedule(MINIMIZE_STEP);
    animHeight -= kStep;
    return;
  }
  // Stops any step still pending before the final size is set.
  KillTimeCallback();
  if (RibbonPanel* p = SelectedPage()) p->Hide();
  SetSize(strip);
  minimized = !minimized;
  WhenMinimize();
}

void Ribbon::RestoreStep() {
  const int strip = StripHeight(), full = FullHeight();
  if (animHeight < full) {
    // Shows the page at every step, so it is visible from the first restore step onward.
    ShowSelectedPage();
    // The last minimise step leaves the height below the strip's; the strip
    // itself is never cut.
    SetSize(std::max(animHeight, strip));
    Schedule(RESTORE_STEP);
    animHeight += kStep;
    return;
  }
  // Reached once animHeight has risen from h−4 through h+86 to h+91, the full height.
  KillTimeCallback();
  SetSize(full);
  minimized = !minimized;
  WhenMinimize();
}

void Ribbon::Paint(Upp::Draw& w) { w.DrawImage(QRect(QPoint(0, 0), GetSize()), GUI_EX_O2010B::i0()); }

// A press on the ribbon's own area only repaints it.
void Ribbon::LeftDown(QPoint, Upp::dword) { Refresh(); }

bool Ribbon::HotKey(Upp::dword key) {
  // Any other key is returned unhandled.
  if (key != (Upp::K_CTRL | Upp::K_F1)) return false;
  Command(TOGGLE);
  return true;
}

void Ribbon::ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) {
  // The flag is set on the press, before the button's click sends OPEN_MENU, which reads it.
  if (child == &menuButton && event == LEFTDOWN) swallowMenuClick_ = menu.TakeClosedOverOwner();
  Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

}  // namespace GUI_EX
