/*
 * Sets up the width and height fields with the keep toggle. Attach places them and hooks each
 * field's change to Follow, and Result reads both fields at Ok.
 */
#include "SizeFields.h"

#include <algorithm>

#include "PaintDialog.h"
#include "ProportionRule.h"

namespace ORV::PAINTVIEW {

void SizeFields::Attach(Upp::Ctrl& dialog, QSize start) {
  // Stored before the hooks are set, because they read start_ whenever a field changes.
  start_ = start;
  SetUpLabel(widthLabel, "Width:");
  SetUpLabel(heightLabel, "Height:");
  widthLabel.LeftPos(4, 112).TopPos(12, 19);
  width.LeftPos(124, 92).TopPos(12, 20);
  heightLabel.LeftPos(4, 112).TopPos(44, 19);
  height.LeftPos(124, 92).TopPos(44, 20);
  keep.SetLabel("&");
  keep.LeftPos(228, 16).TopPos(32, 19);
  for (GUI_EX::EditIntExt* f : {&width, &height}) f->MinMax(0, kMax).NotNull();
  width.SetData(start.width());
  height.SetData(start.height());
  // The ratio always comes from the starting size, never from the other field's current value, so
  // repeated edits do not drift.
  width.WhenAction = [this] { Follow(width, height, start_.width(), start_.height()); };
  height.WhenAction = [this] { Follow(height, width, start_.height(), start_.width()); };
  for (Upp::Ctrl* c : std::initializer_list<Upp::Ctrl*>{&widthLabel, &width, &heightLabel, &height, &keep})
    dialog.Add(*c);
}

void SizeFields::Follow(const GUI_EX::EditIntExt& changed, GUI_EX::EditIntExt& other, int startChanged,
                        int startOther) {
  if (!keep.pushed) return;
  const Upp::Value v = changed.GetData();
  if (Upp::IsNull(v)) return;
  // Example: starting from 640 x 480, typing 320 into Width sets Height to 240. When
  // ProportionalSide gives no side, the other field is left as it is.
  if (const std::optional<int> side = ProportionalSide(startChanged, startOther, v.ToInt(), 0, kMax))
    other.SetData(*side);
}

QSize SizeFields::Result() const {
  // A 0 in either field, which the field's range allows, becomes 1 here.
  return {std::clamp(FieldResult(width, start_.width()), 1, kMax),
          std::clamp(FieldResult(height, start_.height()), 1, kMax)};
}

}  // namespace ORV::PAINTVIEW
