// A row of tabs, each with its own page control shown below the row while
// its tab is selected (the value). The pages belong to the engine's control
// list, not to the tab bar.
#pragma once

#include <string>

#include "base/CList.h"
#include "GUI.h"

class GUITabBar : public GUI {
 public:
  explicit GUITabBar(GuiPainter& painter);
  ~GUITabBar() override { items_.Clear(); }

  // Appends a tab while the list has room (2048 tabs), then takes the
  // default size (x1, y1, -1, -1), so the bar grows with its tabs. Refused
  // (false) when the page is this bar or contains it.
  bool AddItem(const char* text, GUI* page);
  int GetCount() const { return items_.Count(); }

  void Draw() override;
  void MouseDown(GuiPoint p) override;
  // Hides every page, then shows and updates the selected one.
  void Update(const Input& input) override;
  void ForEachContained(const std::function<void(GUI*)>& visit) const override;

 private:
  struct ITEM {
    std::string text;
    GUI* page;
  };
  GUI* SelectedPage() const;

  CList<ITEM> items_;  // owned; their pages are not
};
