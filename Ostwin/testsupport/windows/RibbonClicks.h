#pragma once
// A ribbon tab picked as a person picks it: a real press and release on
// its label on the tab strip.
#include <cstddef>

#include "MouseInput.h"
#include "Ribbon.h"

namespace ORV::testing {

// A ribbon tab, clicked on its label on the tab strip; the window laid out
// for the tab's page.
inline void ClickTab(Upp::Ctrl& window, GUI_EX::Ribbon& ribbon, int tab) {
  GUI_EX::RibbonTabBar& bar = ribbon.tabBar;
  kittest::MouseInput(window).Click(bar.mapTo(&window, bar.tabs.at(std::size_t(tab)).label.rect.center()));
  window.SyncLayout();
}

}  // namespace ORV::testing
