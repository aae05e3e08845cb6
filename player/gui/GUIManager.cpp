/*
 * Keeps child pointers and picks the current child by hit test on each press. Every frame it
 * forwards the left button's state and the pointer to that child; value_ is the child's index or
 * -1.
 */
#include "GUIManager.h"

#include "core/Input.h"

namespace {
constexpr int kLeftButton = 1;
}

// Starts with no current child.
GUIManager::GUIManager(GuiPainter& painter) : GUI(painter) { value_ = -1; }

bool GUIManager::AddItem(GUI* control) {
  // Checked before appending, so neither this manager nor a control containing it ever becomes a
  // child.
  if (GuiContains(control, this)) return false;
  children_.push_back(control);
  return true;
}

void GUIManager::SetValue(int index) {
  // Example: with three children, 3 or -2 both become -1.
  value_ = index >= 0 && index < static_cast<int>(children_.size()) ? index : -1;
}

void GUIManager::Draw() {
  if (!shown_) return;
  for (GUI* child : children_) {
    if (!child->IsShow()) continue;
    // Children take the manager's origin, so their rectangles are relative to it; later children
    // are drawn over earlier ones.
    child->SetOrigin(originX_, originY_);
    child->Draw();
  }
}

void GUIManager::MouseDown(GuiPoint m) {
  // Walks backwards because later children are drawn on top, so the topmost hit wins.
  for (int i = static_cast<int>(children_.size()) - 1; i >= 0; --i) {
    const GUI& child = *children_[size_t(i)];
    const GuiRect& r = child.GetRect();
    if (m.x >= r.x1 && m.x < r.x2 && m.y >= r.y1 && m.y < r.y2 && child.IsEnabled() && child.IsShow()) {
      value_ = i;
      return;
    }
  }
  value_ = -1;
}

void GUIManager::Update(const Input& input) {
  for (GUI* child : children_) {
    if (child->IsShow()) child->Update(input);
  }
  const GuiPoint m{input.MouseX() - originX_, input.MouseY() - originY_};
  const uint8_t button = input.KeyState(kLeftButton);
  // The hit test runs first, so the press below goes to the newly chosen child.
  if (button & Input::kPressed) MouseDown(m);
  if (value_ < 0) return;
  GUI& current = *children_[size_t(value_)];
  if (!current.IsEnabled() && !current.IsShow()) return;
  if (button & Input::kReleased) current.MouseUp(m);
  if (button & Input::kPressed) current.MouseDown(m);
  if (input.LastKey() == kLeftButton) current.MouseHeld(m);
  // Move fires only when the point differs from the last one dispatched; with no current child the
  // early return leaves lastMouse_ unchanged.
  if (!(m == lastMouse_)) current.MouseMove(m);
  lastMouse_ = m;
}

void GUIManager::ForEachContained(const std::function<void(GUI*)>& visit) const {
  for (GUI* child : children_) visit(child);
}
