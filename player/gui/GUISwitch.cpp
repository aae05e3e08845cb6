/*
 * Keeps a vertical stack of labels with one selected index (value_). AddItem copies a label and
 * reruns Layout, which derives one row size from the skin and the widest label and sizes the
 * control to hold every row. Draw and MouseDown both place row i at i row heights below the top.
 */
#include "GUISwitch.h"

#include <algorithm>
#include <memory>

#include "base/FloatToInt.h"
#include "GuiPainter.h"

namespace {
constexpr SkinSize kItemSkin = SkinSizeOf(Skin::SwitchNormal);
}

GUISwitch::GUISwitch(GuiPainter& painter) : GUI(painter) { Layout(); }

void GUISwitch::AddItem(const char* text) {
  auto item = std::make_unique<std::string>(text);
  // On a full list Add fails and the unique_ptr frees the copy, leaving the layout unchanged.
  if (!items_.Add(item.get())) return;
  item.release();  // the list owns it now
  Layout();
}

void GUISwitch::Layout() {
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) widest = std::max(widest, painter_.TextWidth(items_[i]->c_str()));
  itemHeight_ = static_cast<int>(kItemSkin.height + 4);
  itemWidth_ = static_cast<int>(static_cast<float>(widest) + kItemSkin.width + 2);
  SetSize(static_cast<float>(itemWidth_), static_cast<float>(itemHeight_ * GetCount()));
}

void GUISwitch::Draw() {
  const float x = originX_ + rect_.x1, y = originY_ + rect_.y1;
  // This is rect height over row height, so with the default size it equals the item count: for
  // three items, 78 / 26 = 3.
  const int labelOffset = FloatToInt(rect_.Height()) / itemHeight_;
  for (int i = GetCount() - 1; i >= 0; --i) {
    const float top = y + static_cast<float>(i * itemHeight_);
    painter_.DrawSkin(i == value_ ? Skin::SwitchSelected : Skin::SwitchNormal, x, top);
    painter_.DrawText(x + kItemSkin.width + 2, top + static_cast<float>(labelOffset), items_[i]->c_str(),
                      kGuiTextColour);
  }
}

void GUISwitch::MouseDown(GuiPoint p) {
  if (!(p.x > rect_.x1 && p.x < rect_.x1 + static_cast<float>(itemWidth_))) return;
  for (int i = GetCount() - 1; i >= 0; --i) {
    const float top = static_cast<float>(FloatToInt(rect_.y1 + static_cast<float>(i * itemHeight_)));
    if (p.y > top && p.y < top + static_cast<float>(itemHeight_)) {
      value_ = i;
      return;
    }
  }
}
