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
  // The kit's list takes every key and steps on the wheel silently; this
  // one lets Escape, Tab and the rest reach the dialog, and reports wheel
  // steps so that the pad follows.
  class AnchorList : public GUI_EX::DropListEx {
   public:
    bool Key(Upp::dword key, int count) override;
    void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  };

  ResizeCanvas(int width, int height, int anchor);

  SizeFields size;
  GUI_EX::LabelCtrl positionLabel;
  AnchorList anchorList;
  GUI_EX::ButtonOptionEx pad[9];
  // Stored on "Ok": the size (each at least 1) and the anchor 0 to 8.
  int width, height, anchor;

  // The list's choice on the pad: toggle i on with "*", the others off.
  void SelectAnchor(int i);
  void OnOk() override;
};

}  // namespace ORV::PAINTVIEW
