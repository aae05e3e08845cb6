#pragma once
// The design canvas's mouse rules without widgets: what a left press picks
// (Ctrl toggling membership, creating, grabbing an edge of the selected
// control, picking a control, missing), dragging with grid and snap, the
// release, the right press and the hover mode that chooses the cursor. Works
// on a design it does not own, in page coordinates (the canvas adds its
// scroll positions first).
//
// Every press starts afresh: its drag mode, press point and the rectangles
// the drag starts from are taken at this press, never kept from an earlier
// one. A snapshot for undo is taken before the first change a press makes.
#include <cstdint>
#include <vector>

#include "GuiDesign.h"

namespace ORV::GUIEDITOR {

enum class GuiPress {
  None,         // no current manager
  CtrlToggled,  // Ctrl on a control: it joined or left the multiple selection
  Created,      // the armed kind was created and is being placed
  EdgeGrabbed,  // an edge zone of the selected control: resizing
  Picked,       // a control became the selected one: moving
  Missed,       // nothing under the press: no selection
};

class GuiPointer {
 public:
  explicit GuiPointer(GuiDesign& design) : design_(design) {}

  // The next left press creates a control of this kind; -1 disarms.
  void Arm(int kind) { armed_ = kind; }
  int Armed() const { return armed_; }

  GuiPress LeftPress(int x, int y, bool ctrl);
  // While a press holds the mouse; true when a rectangle changed.
  bool Drag(int x, int y);
  // Ends the press; true when it changed the design.
  bool Release();
  // Disarms an armed kind and gives -1; otherwise the topmost control under
  // the point, locked ones too, becomes the selected one and is returned.
  int RightPress(int x, int y);

  bool Captured() const { return captured_; }
  int Mode() const { return mode_; }
  // The drag mode the cursor shows: the press's while captured, else the
  // selected control's edge zone, kDragMove over a control, -1 elsewhere.
  int HoverMode(int x, int y) const;

 private:
  struct Origin {
    int index;
    GuiEdges rect;
  };
  void Begin(int mode, int x, int y);

  GuiDesign& design_;
  int armed_ = -1;
  bool captured_ = false;
  int mode_ = kDragNone;
  int pressX_ = 0, pressY_ = 0;
  std::vector<Origin> origins_;
  std::uint64_t layout_ = 0;
  bool changed_ = false;
  bool snapshotTaken_ = false;
};

}  // namespace ORV::GUIEDITOR
