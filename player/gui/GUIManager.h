// A container that turns the frame's left mouse button and pointer into the
// mouse operations of its current child, and draws its children at its own
// origin. The children belong to the engine's control list; the same control
// may be added more than once or to several managers.
#pragma once

#include <vector>

#include "GUI.h"

// The value is the index of the current child in the children, or -1 for
// none; it is never any other number.
class GUIManager : public GUI {
 public:
  explicit GUIManager(GuiPainter& painter);

  // Appends the control; refused (false) when the control is this manager
  // or contains it, since drawing and updating would never end.
  bool AddItem(GUI* control);
  const std::vector<GUI*>& Children() const { return children_; }

  // An index that names no child means no current child.
  void SetValue(int index) override;
  void Draw() override;
  // The hit test: the last added child under the point that is enabled and
  // shown becomes current, or none.
  void MouseDown(GuiPoint m) override;
  // Updates the shown children, then dispatches the mouse to the current
  // child (release, press, held, move, in that order).
  void Update(const Input& input) override;
  void ForEachContained(const std::function<void(GUI*)>& visit) const override;

 private:
  std::vector<GUI*> children_;
  GuiPoint lastMouse_;
};
