/*
 * Add appends a left-aligned item laid out around a 24-pixel image column, and Key attaches
 * accelerators to the last item. RunKey hands a key to a matching enabled item, and the width and
 * hint helpers measure rows for the menu. GetKeyDesc turns a key code with modifier bits into hint
 * text.
 */
#include "BarEx.h"

#include <QFontMetrics>
#include <algorithm>

namespace GUI_EX {

BarEx& BarEx::Add(bool enabled, const QString& text, Upp::Event<> action) {
  return Add(enabled, text, QImage(), std::move(action));
}

BarEx& BarEx::Add(bool enabled, const QString& text, const QImage& image, Upp::Event<> action) {
  Item& item = items.emplace_back();
  LabelEx& l = item.label;
  l.textHAlign = l.imageHAlign = LabelEx::LEFT;
  l.textVAlign = l.imageVAlign = LabelEx::CENTER;
  // Keeps the text to the right of the image column and of the rule the menu draws at x 25.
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

BarEx& BarEx::Key(Upp::dword key) {
  // A key added before any item is dropped.
  if (!items.empty()) items.back().keys.push_back(key);
  return *this;
}

bool BarEx::RunKey(Upp::dword key) {
  // When two items share a key, the earliest one added runs; separators and items without an
  // action never run.
  for (Item& item : items)
    if (!item.separator && item.label.enabled && item.action &&
        std::find(item.keys.begin(), item.keys.end(), key) != item.keys.end()) {
      item.action();
      return true;
    }
  return false;
}

int BarEx::GetItemWidth(int i) const {
  const LabelEx& l = items[i].label;
  // For example, a 40-pixel text with a 16-pixel image measures 75; without an image it measures
  // 55.
  const int width = l.HasImage() ? l.textWidth + l.image.width() + 19 : l.textWidth + 15;
  const QString hint = GetKeyHint(i);
  return hint.isEmpty() ? width : width + kKeyGap + QFontMetrics(l.font).horizontalAdvance(hint);
}

QString BarEx::GetKeyHint(int i) const {
  const Item& item = items[size_t(i)];
  return item.keys.empty() ? QString() : GetKeyDesc(item.keys.front());
}

QString GetKeyDesc(Upp::dword key) {
  using namespace Upp;
  QString s;
  if (key & K_CTRL) s += QStringLiteral("Ctrl+");
  if (key & K_ALT) s += QStringLiteral("Alt+");
  if (key & K_SHIFT) s += QStringLiteral("Shift+");
  // With the modifier bits removed, the code is matched against the names, the function keys and
  // the characters below.
  const dword k = key & ~(K_CTRL | K_ALT | K_SHIFT);
  static const struct {
    dword key;
    const char* name;
  } names[] = {{K_DELETE, "Del"},  {K_INSERT, "Ins"},    {K_BACKSPACE, "Backspace"},
               {K_ENTER, "Enter"}, {K_TAB, "Tab"},       {K_SPACE, "Space"},
               {K_ESCAPE, "Esc"},  {K_HOME, "Home"},     {K_END, "End"},
               {K_PAGEUP, "PgUp"}, {K_PAGEDOWN, "PgDn"}, {K_LEFT, "Left"},
               {K_RIGHT, "Right"}, {K_UP, "Up"},         {K_DOWN, "Down"}};
  for (const auto& n : names)
    if (n.key == k) return s + QLatin1String(n.name);
  if (k >= K_F1 && k <= K_F12) return s + QStringLiteral("F%1").arg(k - K_F1 + 1);
  // Digits and letters carry K_DELTA; subtracting it leaves the character, so Ctrl with K_DELTA +
  // 'Z' shows as "Ctrl+Z".
  if (k >= K_DELTA + '0' && k <= K_DELTA + 'Z') return s + QChar(char16_t(k - K_DELTA));
  if (k < K_DELTA) return s + QChar(char16_t(k));
  return s + QStringLiteral("?");
}

void BarEx::SetItemFont(int i, const QFont& font, QColor ink) {
  items[i].label.SetFont(font);
  items[i].label.ink = ink;
}

}  // namespace GUI_EX
