/*
 * Turns mouse events on the canvas into edits of a GuiDesign that it refers to. LeftPress decides
 * what a press does and, except on a miss or with no manager, calls Begin. Begin records the drag
 * mode, the press point, the design's layout value and the press-time rectangles of the controls
 * to move. Drag recomputes each rectangle from those origins and the total offset, taking one undo
 * snapshot before the first change. Release reports whether any drag changed something and drops
 * the origins. Drag does nothing unless a press is captured and the layout value still matches.
 */
#include "GuiPointer.h"

namespace ORV::GUIEDITOR {

void GuiPointer::Begin(int mode, int x, int y) {
  captured_ = true;
  mode_ = mode;
  pressX_ = x;
  pressY_ = y;
  changed_ = false;
  snapshotTaken_ = false;
  layout_ = design_.Layout();
  origins_.clear();
  const std::vector<GuiControlRecord>& controls = design_.Controls();
  // Members of the multiple selection move; the single selected control moves only when there are
  // no members.
  std::vector<int> moved = design_.Multi();
  if (moved.empty() && design_.Selected() >= 0) moved.push_back(design_.Selected());
  for (int i : moved) origins_.push_back({i, controls[static_cast<std::size_t>(i)].rect});
}

GuiPress GuiPointer::LeftPress(int x, int y, bool ctrl) {
  // Cleared first, so a press that returns early leaves no earlier drag captured.
  captured_ = false;
  if (design_.Current() < 0) return GuiPress::None;
  if (ctrl) {
    const int hit = design_.HitTest(x, y, false);
    if (hit >= 0) {
      const int single = design_.Selected();
      // The single selection joins the members before the hit is toggled, so Ctrl on a second
      // control keeps both: selected 0 plus a press on 1 gives members {0, 1}.
      if (single >= 0 && !design_.InMulti(single)) design_.ToggleMulti(single);
      design_.ToggleMulti(hit);
      design_.SetSelected(-1);
      Begin(kDragMove, x, y);
      return GuiPress::CtrlToggled;
    }
  }
  if (armed_ >= 0) {
    // The snapshot is taken before creating, so one undo removes the new control.
    design_.PushUndo();
    const int index = design_.CreateControl(design_.snap.SnapX(x), design_.snap.SnapY(y), armed_);
    armed_ = -1;
    design_.ClearSelection();
    design_.SetSelected(index);
    Begin(kDragMove, x, y);
    // Set after Begin, which resets it, so the placing drag does not add a second snapshot.
    snapshotTaken_ = true;
    return GuiPress::Created;
  }
  if (design_.Selected() >= 0) {
    // Checked before the hit test, so an edge zone of the selected control wins even over another
    // control, even outside its rectangle, and even when the control is locked.
    const int zone = EdgeZone(design_.Controls()[static_cast<std::size_t>(design_.Selected())].rect, x, y);
    if (zone != kDragNone) {
      Begin(zone, x, y);
      return GuiPress::EdgeGrabbed;
    }
  }
  const int hit = design_.HitTest(x, y, false);
  if (hit < 0) {
    design_.ClearSelection();
    mode_ = kDragNone;
    return GuiPress::Missed;
  }
  // Pressing a member keeps the multiple selection, so all members move together.
  if (!design_.InMulti(hit)) design_.ClearSelection();
  design_.SetSelected(hit);
  Begin(kDragMove, x, y);
  return GuiPress::Picked;
}

bool GuiPointer::Drag(int x, int y) {
  // A key or command may have added, removed or reordered controls since the
  // press: its indices no longer name the controls it picked.
  if (!captured_ || layout_ != design_.Layout()) return false;
  const std::vector<GuiControlRecord>& controls = design_.Controls();
  bool changed = false;
  for (const Origin& o : origins_) {
    // Each rectangle is always computed from the press rectangle and the total offset, so snapping
    // does not build up over successive drags.
    const GuiEdges next = DragEdges(o.rect, mode_, x - pressX_, y - pressY_, design_.snap);
    if (next == controls[static_cast<std::size_t>(o.index)].rect) continue;
    if (!snapshotTaken_) {
      design_.PushUndo();
      snapshotTaken_ = true;
    }
    design_.SetRect(o.index, next);
    changed = true;
  }
  changed_ = changed_ || changed;
  return changed;
}

bool GuiPointer::Release() {
  // Only changes made by Drag are counted here.
  const bool changed = changed_;
  captured_ = false;
  changed_ = false;
  origins_.clear();
  return changed;
}

int GuiPointer::RightPress(int x, int y) {
  if (armed_ >= 0) {
    armed_ = -1;
    return -1;
  }
  const int hit = design_.HitTest(x, y, true);
  if (hit >= 0) design_.SetSelected(hit);
  return hit;
}

int GuiPointer::HoverMode(int x, int y) const {
  if (captured_) return mode_;
  const int selected = design_.Selected();
  if (selected >= 0) {
    const int zone = EdgeZone(design_.Controls()[static_cast<std::size_t>(selected)].rect, x, y);
    if (zone != kDragNone) return zone;
  }
  return design_.HitTest(x, y, true) >= 0 ? kDragMove : -1;
}

}  // namespace ORV::GUIEDITOR
