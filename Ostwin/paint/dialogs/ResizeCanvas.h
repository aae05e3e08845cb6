#pragma once
// ORV::PAINTVIEW::ResizeCanvas: the "Resize Canvas" dialog: a new width and
// height with the keep-proportions toggle, and the anchor of the old picture
// on the new canvas, chosen in a list of nine or on a 3 x 3 pad of toggles
// that always shows the list's choice ("*" on exactly one toggle). The
// result is stored on "Ok". Built on the caller's stack; its controls are
// members.
#include "ButtonOptionEx.h"
#include "DropListEx.h"
#include "PaintDialog.h"
#include "SizeFields.h"

namespace ORV::PAINTVIEW {

class ResizeCanvas : public PaintDialog {
 public:
  ResizeCanvas(int width, int height, int anchor);

  SizeFields size;
  GUI_EX::LabelCtrl positionLabel;
  GUI_EX::DropListEx anchorList;
  GUI_EX::ButtonOptionEx pad[9];
  // Stored on "Ok": the size (each at least 1) and the anchor 0 to 8.
  int width, height, anchor;

  // The list's choice on the pad: toggle i on with "*", the others off.
  void SelectAnchor(int i);
  void OnOk() override;
};

}  // namespace ORV::PAINTVIEW
