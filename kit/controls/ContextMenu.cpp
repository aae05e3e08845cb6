/*
 * Build refills the BarEx from the caller's function and sizes the menu from its rows and widest
 * item. It places the menu against the work area and pops it up with a fade. Paint draws the rows
 * and sets each label's rect, which ItemAt hit-tests, and the keys move `cursor` past separators.
 */
#include "ContextMenu.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

#include "BorderFrame.h"
#include "DrawHelpers.h"
#include "FadeWindow.h"
#include "GUI_EX_O2010B.h"
#include "Font.h"
#include "Look.h"
#include "Popup.h"

namespace GUI_EX {

ContextMenu::ContextMenu() {
  NoWantFocus();
  BackPaint();
  SetFrame(PopUpBorderFrame());
}

void ContextMenu::PopUp(QPoint screenPoint, const MenuFn& menu) {
  Build(GetParent(), screenPoint.x(), screenPoint.y(), menu);
}

void ContextMenu::PopUpAtMouse(const MenuFn& menu) { PopUp(GetMousePos(), menu); }

QRect ContextMenu::PlaceAt(int x, int y, const QRect& screen) const {
  // For example, items 120 wide and 88 tall give 150x92, moved above y when y + 92 + 50 passes the
  // screen's bottom.
  QRect r(x, y, widest + 30, totalHeight + 4);
  if (r.y() + r.height() + 50 > screen.y() + screen.height()) r.moveTop(y - r.height());
  if (r.x() + r.width() > screen.x() + screen.width()) r.moveLeft(x - r.width());
  return r;
}

void ContextMenu::Build(Upp::Ctrl* owner, int x, int y, const MenuFn& menu) {
  // Each build starts from an empty list, so nothing from the previous popup survives.
  items.items.clear();
  if (menu) menu(items);
  cursor = -1;
  totalHeight = 0;
  widest = 0;
  for (int i = 0; i < int(items.items.size()); ++i) {
    if (items.items[size_t(i)].separator) {
      totalHeight += kSeparatorCy;
      continue;
    }
    // Sets each item's font before measuring it, so every width uses the standard font.
    items.SetItemFont(i, Upp::StdFont(), Qt::black);
    widest = std::max(widest, items.GetItemWidth(i));
    totalHeight += kRowCy;
  }
  // An empty menu is never shown, though the cursor and sizes have been reset.
  if (items.items.empty()) return;
  SetRect(PlaceAt(x, y, Upp::GetWorkArea(QPoint(x, y))));
  Ctrl::PopUp(owner, true);
  open_ = true;
  FadeWindow(*this, fadeMs, true);
}

void ContextMenu::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(255, 255, 255));
  // The rule at x 25 marks off the image column; the items' 32-pixel text margin keeps the text
  // clear of it.
  w.DrawRect(25, 2, 1, sz.height() - 4, QColor(Look::MenuSeparator));
  int y = 0;
  for (int i = 0; i < int(items.items.size()); ++i) {
    BarEx::Item& item = items.items[size_t(i)];
    if (item.separator) {
      w.DrawImage(32, y, GUI_EX_O2010B::PopUpSeparator());
      y += kSeparatorCy;
      continue;
    }
    // A disabled item can hold the cursor through the keys, and it gets its own highlight image.
    if (i == cursor)
      DrawImageMargins(w, 0, y, sz.width(), kRowCy,
                       item.label.enabled ? GUI_EX_O2010B::LB1() : GUI_EX_O2010B::LB2(), 3);
    item.label.ink = item.label.enabled ? QColor(Qt::black) : QColor(Look::MenuDisabledInk);
    item.label.Paint(w, QRect(0, y, sz.width(), kRowCy));
    const QString hint = items.GetKeyHint(i);
    if (!hint.isEmpty()) {
      const int hw = QFontMetrics(item.label.font).horizontalAdvance(hint);
      // The hint is right-aligned 14 pixels from the edge and centred vertically in the row.
      w.DrawText(sz.width() - hw - 14, y + (kRowCy - Upp::GetFontHeight(item.label.font)) / 2, hint,
                 item.label.font, item.label.ink);
    }
    y += kRowCy;
  }
}

bool ContextMenu::Choosable(int i) const {
  return i >= 0 && i < int(items.items.size()) && !items.items[size_t(i)].separator &&
         items.items[size_t(i)].label.enabled;
}

int ContextMenu::ItemAt(QPoint p) const {
  for (int i = int(items.items.size()) - 1; i >= 0; --i)
    if (Choosable(i) && items.items[size_t(i)].label.rect.contains(p)) return i;
  return -1;
}

void ContextMenu::MouseMove(QPoint p, Upp::dword) {
  const int i = ItemAt(p);
  // Moving off every item keeps the last cursor, so the highlight stays where it was.
  if (i >= 0) cursor = i;
  Refresh();
}

void ContextMenu::LeftDown(QPoint p, Upp::dword keyflags) {
  if (IsEnabled() && IsEditable()) MouseMove(p, keyflags);
}

void ContextMenu::Choose(int i) {
  // The action may open this menu again, which rebuilds `items`: it runs
  // from here, outside the items, after the menu has closed.
  Upp::Event<> action = std::move(items.items[size_t(i)].action);
  items.items[size_t(i)].action.Clear();
  Close();
  action();
}

void ContextMenu::LeftUp(QPoint p, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  Refresh();
  const int i = ItemAt(p);
  if (i >= 0) Choose(i);
}

bool ContextMenu::Key(Upp::dword key, int) {
  if (!IsEnabled() || !IsEditable()) return false;
  const int n = int(items.items.size());
  if (n == 0) return false;
  auto separator = [&](int i) { return items.items[size_t(i)].separator; };
  if (key == Upp::K_UP) --cursor;
  if (key == Upp::K_DOWN) ++cursor;
  // For example, Up from -1 gives -2, which is clamped to 0. A separator landed on is stepped over
  // once, but one at either end stays under the cursor.
  cursor = std::clamp(cursor, 0, n - 1);
  if (key == Upp::K_UP && separator(cursor) && cursor > 0) --cursor;
  if (key == Upp::K_DOWN && separator(cursor) && cursor < n - 1) ++cursor;
  Refresh();
  if (key == Upp::K_ENTER && Choosable(cursor)) Choose(cursor);
  return false;
}

void ContextMenu::Close() {
  // Choose and Deactivate both reach Close; `open_` lets WhenClose and the close itself run once
  // per popup.
  if (!open_) return;
  open_ = false;
  WhenClose();
  WhenHide();
  Ctrl::Close();
}

void ContextMenu::Deactivate() {
  if (!open_) return;
  FadeWindow(*this, fadeMs, false);
  WhenHide();
  Close();
}

}  // namespace GUI_EX
