/*
 * Normalises a control's rectangle and searches the containment graph of controls depth-first for
 * a target.
 */
#include "GUI.h"

#include <unordered_set>
#include <vector>

void GUI::SetRect(GuiRect rect) {
  // Example: x1 = 10, x2 = -1 and a default width of 80 give x2 = 90; any negative corner is
  // replaced, not kept.
  if (rect.x2 < 0) rect.x2 = rect.x1 + defaultWidth_;
  if (rect.y2 < 0) rect.y2 = rect.y1 + defaultHeight_;
  // These run after the defaults, so an inverted rectangle collapses to zero width or height
  // instead of going negative.
  if (rect.x2 < rect.x1) rect.x2 = rect.x1;
  if (rect.y2 < rect.y1) rect.y2 = rect.y1;
  rect_ = rect;
}

bool GuiContains(GUI* root, const GUI* target) {
  // The same control may sit in several places: visit each once.
  std::unordered_set<const GUI*> seen;
  std::vector<GUI*> pending{root};
  while (!pending.empty()) {
    GUI* control = pending.back();
    pending.pop_back();
    if (control == target) return true;
    // A control reached again by another path has already queued its children, so skipping it
    // stops cycles from looping forever.
    if (!seen.insert(control).second) continue;
    control->ForEachContained([&](GUI* inner) { pending.push_back(inner); });
  }
  return false;
}
