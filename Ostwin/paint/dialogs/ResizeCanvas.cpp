/*
 * Keeps the anchor list and the 3 x 3 pad in step. A list selection and a pad click both go
 * through SelectAnchor, which marks one toggle and moves the list only when it differs. Ok reads
 * the anchor from the list.
 */
#include "ResizeCanvas.h"

namespace ORV::PAINTVIEW {

namespace {
// The order is row-major to match the pad: index i sits in column i % 3 and row i / 3.
const char* const kAnchorNames[9] = {"Up-Left",      "Up-Center", "Up-Right",    "Center-Left", "Center",
                                     "Center-Right", "Down-Left", "Down-Center", "Down-Right"};
constexpr int kPadLeft = 196, kPadTop = 72, kPadCell = 16;
}  // namespace

ResizeCanvas::ResizeCanvas(int w, int h, int a) : width(w), height(h), anchor(a) {
  size.Attach(*this, QSize(w, h));
  // Replaces the height field's vertical placement from Attach: its top stays at 44 and its bottom
  // edge is held 112 from the dialog's bottom.
  size.height.VSizePos(44, 112);
  SetUpLabel(positionLabel, "Position:");
  positionLabel.LeftPos(4, 52).TopPos(84, 24);
  Add(positionLabel);
  for (const char* name : kAnchorNames) anchorList.Add(name);
  anchorList.LeftPos(60, 128).TopPos(84, 24);
  anchorList.WhenSelect = [this] { SelectAnchor(anchorList.GetIndex()); };
  Add(anchorList);
  for (int i = 0; i < 9; ++i) {
    // Example: i = 5 ("Center-Right") is column 2, row 1, so its toggle lands at left 196 + 32 =
    // 228 and top 72 + 16 = 88.
    pad[i].LeftPos(kPadLeft + kPadCell * (i % 3), kPadCell).TopPos(kPadTop + kPadCell * (i / 3), kPadCell);
    pad[i].WhenClick = [this, i] { SelectAnchor(i); };
    Add(pad[i]);
  }
  ok.LeftPos(24, 100).BottomPos(13, 23);
  cancel.RightPos(24, 100).BottomPos(13, 23);
  SetUp("Resize Canvas", 260, 209);
  // An out-of-range anchor shows as Up-Left, though `anchor` keeps the raw value until Ok.
  SelectAnchor(a >= 0 && a < 9 ? a : 0);
}

void ResizeCanvas::SelectAnchor(int i) {
  if (i < 0 || i >= 9) return;
  for (int k = 0; k < 9; ++k) {
    pad[k].pushed = k == i;
    pad[k].SetLabel(k == i ? "*" : "");
    pad[k].Refresh();
  }
  if (anchorList.GetIndex() != i) anchorList.SetIndex(i);
}

void ResizeCanvas::OnOk() {
  const QSize s = size.Result();
  width = s.width();
  height = s.height();
  // An index below 0, meaning no selection, becomes anchor 0.
  anchor = std::max(0, anchorList.GetIndex());
  PaintDialog::OnOk();
}

}  // namespace ORV::PAINTVIEW
