// A check option: a box that flips between off and on at every press, with
// a label to its right.
#pragma once

#include <string>

#include "GUI.h"

class GUIOption : public GUI {
 public:
  explicit GUIOption(GuiPainter& painter);

  // Copies the label and recomputes the default size.
  void SetLabel(const char* text);

  void Draw() override;
  void MouseDown(GuiPoint) override { value_ = value_ == 0; }

 private:
  // Box width and height plus the label's width; the label is measured
  // without its first four characters, as games have always seen the hit
  // area (never past the end of a shorter label).
  void Resize();

  std::string label_;
};
