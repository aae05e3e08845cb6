// A vertical list of labelled items, one of them selected (the value).
#pragma once

#include <string>

#include "base/CList.h"
#include "GUI.h"

class GUISwitch : public GUI {
 public:
  explicit GUISwitch(GuiPainter& painter);
  ~GUISwitch() override { items_.Clear(); }

  // Appends a copy of the text while the list has room (2048 items).
  void AddItem(const char* text);
  int GetCount() const { return items_.Count(); }
  int ItemWidth() const { return itemWidth_; }
  int ItemHeight() const { return itemHeight_; }

  void Draw() override;
  void MouseDown(GuiPoint p) override;

 private:
  // Item height from the skin, item width from the widest label; the
  // default size holds every item.
  void Layout();

  CList<std::string> items_;  // the labels, each a copy owned by the switch
  int itemWidth_ = 0, itemHeight_ = 0;
};
