#pragma once
// ORV::PAINTVIEW::ResizeImage: the "Resize" dialog: a new width and height
// for rescaling the image, with the keep-proportions toggle. The result is
// stored on "Ok". Built on the caller's stack; its controls are members.
#include "PaintDialog.h"
#include "SizeFields.h"

namespace ORV::PAINTVIEW {

class ResizeImage : public PaintDialog {
 public:
  ResizeImage(int width, int height);

  SizeFields size;
  // Stored on "Ok": each at least 1.
  int width, height;

  void OnOk() override;
};

}  // namespace ORV::PAINTVIEW
