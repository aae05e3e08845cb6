/*
 * Builds the crop dialog from a table of four label-and-field rows and, on Ok, turns the fields
 * into a rectangle. Only the right and bottom rows are shown, but the hidden left and top fields
 * still feed the result.
 */
#include "ImageCrop.h"

#include <algorithm>

namespace ORV::PAINTVIEW {

ImageCrop::ImageCrop(const QRect& rect) : result(rect) {
  // A negative width or height counts as 0, so no field's range is ever inverted.
  const int w = std::max(0, rect.width()), h = std::max(0, rect.height());
  struct Row {
    GUI_EX::LabelCtrl& label;
    const char* text;
    GUI_EX::EditIntExt& field;
    int max, initial, top;
    bool shown;
  } rows[] = {
      {leftLabel, "Left:", left, w, rect.left(), 12, false},
      {topLabel, "Top:", top, h, rect.top(), 44, false},
      {rightLabel, "Right:", right, w, w, 12, true},
      {bottomLabel, "Botton:", bottom, h, h, 44, true},
  };
  for (Row& r : rows) {
    SetUpLabel(r.label, r.text);
    r.label.LeftPos(4, 112).TopPos(r.top, 19);
    r.field.LeftPos(124, 92).TopPos(r.top, 20);
    r.field.MinMax(0, r.max).NotNull();
    r.field.SetData(r.initial);
    r.label.Show(r.shown);
    r.field.Show(r.shown);
    Add(r.label);
    Add(r.field);
  }
  ok.LeftPos(24, 100).BottomPos(9, 23);
  cancel.RightPos(16, 100).BottomPos(9, 23);
  SetUp("Crop Image", 260, 149);
}

void ImageCrop::OnOk() {
  const int l = FieldResult(left, 0), t = FieldResult(top, 0);
  // Each far edge stays at least one past its near edge. For a 640 x 480 rect, typing 0 into Right
  // gives r = max(0, 0 + 1) = 1, a result one pixel wide.
  const int r = std::max(FieldResult(right, right.GetMax()), l + 1);
  const int b = std::max(FieldResult(bottom, bottom.GetMax()), t + 1);
  result = QRect(l, t, r - l, b - t);
  PaintDialog::OnOk();
}

}  // namespace ORV::PAINTVIEW
