// The engine's GUI controls as scripts see them: one list of every control
// ever made, indexed by handle in the order of creation whatever the kind,
// and the 28 engine functions that make, place, query, update and draw
// them. Every function follows the engine-function argument convention; a
// handle that names no control, or a control of a kind the function does
// not serve, makes it do nothing and push nothing.
#pragma once

#include <memory>
#include <vector>

#include "GUI.h"
#include "gs.h"

class GuiPainter;

// Only ever appended to: every handle stays valid until the shut-down. Owns
// the controls; the painter must outlive them.
class GuiControlList {
 public:
  explicit GuiControlList(GuiPainter& painter) : painter_(&painter) {}

  // Appends the control and gives its handle.
  int Add(std::unique_ptr<GUI> control);
  GUI* Get(int handle) const;
  int Count() const { return static_cast<int>(controls_.size()); }
  GuiPainter& Painter() const { return *painter_; }
  // Destroys every control and draws later ones with `painter` (the
  // shut-down, and tests).
  void Reset(GuiPainter& painter);

 private:
  GuiPainter* painter_;
  std::vector<std::unique_ptr<GUI>> controls_;
};

// The engine's list, made on first use with the game content's painter.
GuiControlList& GuiControls();
// What draws the controls in the running player: the skins and the default
// font of the game content.
GuiPainter& ContentGuiPainter();

void ButtonCreate(gsContext* context);
void OptionCreate(gsContext* context);
void SwitchCreate(gsContext* context);
void SliderCreate(gsContext* context);
void ProgressCreate(gsContext* context);
void TabBarCreate(gsContext* context);
void ManagerCreate(gsContext* context);
// button_label, option_label and switch_add_item: a button's or an option's
// label, or a new item of a switch.
void GuiControlText(gsContext* context);
void ButtonIsOption(gsContext* context);
void ButtonOption(gsContext* context);
void ProgressGetMaxSize(gsContext* context);
void TabBarAddItem(gsContext* context);
void ManagerAddItem(gsContext* context);
void ManagerUpdate(gsContext* context);
void GuiDraw(gsContext* context);
void GuiGetWidth(gsContext* context);
void GuiGetHeight(gsContext* context);
void GuiGetValue(gsContext* context);
void GuiSetValue(gsContext* context);
void GuiX(gsContext* context);
void GuiY(gsContext* context);
void GuiIsEnabled(gsContext* context);
void GuiIsShow(gsContext* context);
void GuiSetEnable(gsContext* context);
void GuiSetRect(gsContext* context);
void GuiSetShow(gsContext* context);
