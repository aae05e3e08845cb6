// A push button (value 1 while pressed) or, in option mode, a toggle, drawn
// with the button skins stretched over its rectangle and a centred label.
#pragma once

#include <string>

#include "GUI.h"

class GUIButton : public GUI {
 public:
  explicit GUIButton(GuiPainter& painter);

  void SetLabel(const char* text) { label_ = text; }
  const std::string& GetLabel() const { return label_; }
  bool IsOption() const { return option_; }
  void SetOption(bool option) { option_ = option; }

  void Draw() override;
  void MouseDown(GuiPoint) override;
  void MouseUp(GuiPoint) override;

 private:
  std::string label_;
  bool option_ = false;
};
