/*
 * Lays tabs of the tab skin's fixed size side by side, each paired with a page control, and keeps
 * the selected index in value_. AddItem reapplies the default rectangle after each tab, so the
 * bar's width follows the count. MouseDown picks a tab from x alone against rect_. SelectedPage
 * turns an out-of-range value into no page, and Draw places the selected page directly under the
 * row before drawing it.
 */
#include "GUITabBar.h"

#include <algorithm>
#include <memory>

#include "base/FloatToInt.h"
#include "GuiPainter.h"

namespace {
constexpr SkinSize kTab = SkinSizeOf(Skin::TabNormal);
}

GUITabBar::GUITabBar(GuiPainter& painter) : GUI(painter) { SetSize(kTab.width, kTab.height); }

bool GUITabBar::AddItem(const char* text, GUI* page) {
  if (GuiContains(page, this)) return false;
  auto item = std::make_unique<ITEM>(ITEM{text, page});
  // A full list drops the item and the unique_ptr frees it, yet AddItem still returns true.
  if (items_.Add(item.get())) item.release();  // the list owns it now
  // max keeps one tab's width for an empty bar.
  SetSize(kTab.width * static_cast<float>(std::max(1, GetCount())), kTab.height);
  SetRect({rect_.x1, rect_.y1, -1, -1});
  return true;
}

GUI* GUITabBar::SelectedPage() const {
  return value_ >= 0 && value_ < GetCount() ? items_[value_]->page : nullptr;
}

void GUITabBar::Draw() {
  const float x = originX_ + rect_.x1, y = originY_ + rect_.y1;
  const int halfHeight = painter_.TextHeight() / 2;
  for (int i = 0; i < GetCount(); ++i) {
    const float left = x + static_cast<float>(i) * kTab.width;
    painter_.DrawSkin(i == value_ ? Skin::TabSelected : Skin::TabNormal, left, y);
    const char* text = items_[i]->text.c_str();
    const int halfWidth = painter_.TextWidth(text) / 2;
    painter_.DrawText(left + kTab.width * 0.5f - static_cast<float>(halfWidth),
                      y + kTab.height * 0.5f - static_cast<float>(halfHeight), text, kGuiTextColour);
  }
  if (GUI* page = SelectedPage()) {
    page->SetOrigin(x, y + kTab.height);
    page->Draw();
  }
}

void GUITabBar::MouseDown(GuiPoint p) {
  const int width = static_cast<int>(kTab.width);
  for (int i = 0; i < GetCount(); ++i) {
    if (p.x > rect_.x1 + static_cast<float>(i * width) &&
        p.x < rect_.x1 + static_cast<float>((i + 1) * width)) {
      value_ = i;
      return;
    }
  }
}

void GUITabBar::Update(const Input& input) {
  for (int i = 0; i < GetCount(); ++i) items_[i]->page->SetShow(false);
  if (GUI* page = SelectedPage()) {
    page->SetShow(true);
    page->Update(input);
  }
}

void GUITabBar::ForEachContained(const std::function<void(GUI*)>& visit) const {
  for (int i = 0; i < GetCount(); ++i) visit(items_[i]->page);
}
