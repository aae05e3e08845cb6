#pragma once
// ORV::PAINTVIEW::ImageCrop: the "Crop Image" dialog: the far edges (right
// and bottom) of the rectangle to keep. The left and top fields exist but
// are not shown. The result is stored on "Ok". Built on the caller's stack;
// its controls are members.
#include <QRect>

#include "EditIntExt.h"
#include "PaintDialog.h"

namespace ORV::PAINTVIEW {

class ImageCrop : public PaintDialog {
 public:
  // `rect` with exclusive right and bottom edges.
  explicit ImageCrop(const QRect& rect);

  GUI_EX::LabelCtrl leftLabel, topLabel, rightLabel, bottomLabel;
  GUI_EX::EditIntExt left, top, right, bottom;
  // Stored on "Ok": from (left, top) to (right, bottom), exclusive, at least
  // one pixel wide and high, so a crop never empties the picture.
  QRect result;

  void OnOk() override;
};

}  // namespace ORV::PAINTVIEW
