// A vertical list of labelled items, one of them selected (the value).
#pragma once

#include <string>
#include <vector>

#include "GUI.h"

class GUISwitch : public GUI {
 public:
  static constexpr size_t kMaxItems = 2048;

  explicit GUISwitch(GuiPainter& painter);

  // Appends a copy of the text while there are fewer than kMaxItems.
  void AddItem(const char* text);
  int GetCount() const { return static_cast<int>(items_.size()); }
  int ItemWidth() const { return itemWidth_; }
  int ItemHeight() const { return itemHeight_; }

  void Draw() override;
  void MouseDown(GuiPoint p) override;

 private:
  // Item height from the skin, item width from the widest label; the
  // default size holds every item.
  void Layout();

  std::vector<std::string> items_;
  int itemWidth_ = 0, itemHeight_ = 0;
};
