#include "BarEx.h"

namespace GUI_EX {

BarEx& BarEx::Add(bool enabled, const QString& text, Upp::Event<> action) {
  return Add(enabled, text, QImage(), std::move(action));
}

BarEx& BarEx::Add(bool enabled, const QString& text, const QImage& image, Upp::Event<> action) {
  Item& item = items.emplace_back();
  LabelEx& l = item.label;
  l.textHAlign = l.imageHAlign = LabelEx::LEFT;
  l.textVAlign = l.imageVAlign = LabelEx::CENTER;
  l.textMargin = 32;
  l.SetText(text);
  l.SetImage(image);
  // Centres the image in a 24-pixel column.
  if (l.HasImage()) l.imageMargin = 12 - image.width() / 2;
  l.enabled = enabled;
  item.action = std::move(action);
  return *this;
}

BarEx& BarEx::Separator() {
  items.emplace_back().separator = true;
  return *this;
}

int BarEx::GetItemWidth(int i) const {
  const LabelEx& l = items[i].label;
  return l.HasImage() ? l.textWidth + l.image.width() + 19 : l.textWidth + 15;
}

void BarEx::SetItemFont(int i, const QFont& font, QColor ink) {
  items[i].label.SetFont(font);
  items[i].label.ink = ink;
}

}  // namespace GUI_EX
