/*
 * Shows items as a grid of cells iconsize wide and iconsize + labelheight tall, filled row by row
 * and scrolled by a vertical bar. Each item holds a name, image, value and modified flag; a null
 * name lets textOf supply the text. The cursor plus the Ctrl+click list sel make up the selection.
 * Methods that reorder or remove items keep cursor, hot and sel valid and settle a rename in
 * progress. Paint draws only items in rows that meet the view and reports their range through
 * WhenShowItems.
 */
#include "ListView.h"

#include <algorithm>
#include <utility>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"
#include "ShownText.h"

namespace GUI_EX {

namespace {
QFont LabelFont() { return Upp::StdFontBold(12); }
const QColor kFocusOutline(28, 212, 0);
const QColor kModifiedLine(255, 170, 0);
}  // namespace

// --- The view ---

ListView::ListView() {
  BackPaint();
  AddFrame(scroll);
  scroll.AutoHide();
  scroll.SetLine(16);
  // While renaming, the field is moved with the content on each scroll.
  scroll.WhenScroll = [this] {
    if (renaming) PlaceEdit();
    Refresh();
  };
  WantFocus();
  edit.owner = this;
  edit.setParent(this);
  edit.hide();
  edit.WhenEnter = [this] {
    EndRename();
    Refresh();
  };
}

ListView::~ListView() {
  // The field dies first (a member); it must not call back into a view that
  // is going away.
  edit.owner = nullptr;
}

bool ListView::IsSelected(int i) const {
  // The cursor counts as selected even when it is not in sel; sel can hold one index more than
  // once after repeated Ctrl+clicks.
  return i == cursor || std::find(sel.begin(), sel.end(), i) != sel.end();
}

ListView::ITEM& ListView::NewItem(const QString& text) {
  ITEM& it = items.emplace_back();
  it.name = text;
  return it;
}

ListView& ListView::Add(const QString& text, const QImage& image) {
  ITEM& it = NewItem(text);
  it.image = image;
  it.hasimage = true;
  SyncScroll();
  return *this;
}

ListView& ListView::Add(const QString& text, int value) {
  ITEM& it = NewItem(text);
  it.hasvalue = true;
  it.value = value;
  SyncScroll();
  return *this;
}

void ListView::SetCount(int n) {
  n = std::max(n, 0);
  if (n < GetCount()) {
    // The rename is dropped while its item still exists; cursor, hot and selection entries beyond
    // the new count are then cleared.
    if (renaming && cursor >= n) DropRename();
    if (cursor >= n) cursor = -1;
    if (hot >= n) hot = -1;
    std::erase_if(sel, [n](int i) { return i >= n; });
  }
  // Added items start with no name or image but with hasimage set.
  ITEM blank;
  blank.hasimage = true;
  items.resize(size_t(n), blank);
  SyncScroll();
}

void ListView::Set(int i, const QString& text, const QImage& image) {
  if (i < 0 || i >= GetCount()) return;
  ITEM& it = items[size_t(i)];
  it.name = text;
  it.image = image;
  it.hasimage = true;
}

void ListView::SetImage(int i, const QImage& image) {
  if (i < 0 || i >= GetCount()) return;
  ITEM& it = items[size_t(i)];
  it.image = image;
  it.hasimage = true;
}

void ListView::SetText(int i, const QString& text) {
  if (i >= 0 && i < GetCount()) items[size_t(i)].name = text;
}

QString ListView::GetText(int i) const { return TextOf(i, -1); }

QString ListView::TextOf(int i, int pixels) const {
  if (i < 0 || i >= GetCount()) return QString();
  const QString& own = items[size_t(i)].name;
  // Only a null name defers to textOf, not an empty one. With pixels 0 or more, the own name is
  // cut to that width.
  if (!own.isNull() || !textOf) return pixels < 0 ? own : ShownText(own, pixels);
  return textOf(i, pixels);
}

QImage ListView::GetImage(int i) const {
  return i >= 0 && i < GetCount() ? items[size_t(i)].image : QImage();
}

void ListView::SetCursor(int i) {
  if (renaming && i != cursor) EndRename();
  // An index outside the items leaves no cursor (-1).
  cursor = i >= 0 && i < GetCount() ? i : -1;
}

void ListView::SetItemModify(int i, bool modified) {
  if (i < 0 || i >= GetCount()) return;
  items[size_t(i)].modified = modified;
  Refresh();
}

void ListView::ClearModify() {
  Ctrl::ClearModify();
  for (ITEM& it : items) it.modified = false;
  Refresh();
}

void ListView::Clear() {
  DropRename();  // the item being renamed is gone
  items.clear();
  sel.clear();
  cursor = -1;
  hot = -1;
  SyncScroll();
}

void ListView::RemoveSelected() {
  EndRename();
  const int n = GetCount();
  std::vector<int> removed;
  // Only in-range indexes count; sorting and removing duplicates let the pass below walk removed
  // in step with from.
  for (int i : sel)
    if (i >= 0 && i < n) removed.push_back(i);
  std::sort(removed.begin(), removed.end());
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  sel.clear();
  hot = -1;
  if (!removed.empty()) {
    // One pass: each kept item moves once, whatever was chosen.
    size_t to = 0;
    // Five items with removed {1, 3}: items 0, 2 and 4 move to 0, 1 and 2, and the vector shrinks
    // to 3.
    for (size_t from = 0, r = 0; from < items.size(); ++from) {
      if (r < removed.size() && removed[r] == int(from)) {
        ++r;
        continue;
      }
      if (to != from) items[to] = std::move(items[from]);
      ++to;
    }
    items.resize(to);
    cursor = -1;
    SyncScroll();
    WhenRemove(std::move(removed));
    return;
  }
  // With no Ctrl+click selection, only the cursor's item goes: four items with the cursor at 3
  // leave three items with the cursor at 2.
  if (cursor < 0 || cursor >= n) return;
  const int gone = cursor;
  items.erase(items.begin() + gone);
  cursor = std::min(cursor, GetCount() - 1);
  SyncScroll();
  WhenRemove(std::vector<int>{gone});
}

void ListView::Swap(int i, int j) {
  const int n = GetCount();
  if (n == 0) return;
  EndRename();
  i = std::clamp(i, 0, n - 1);
  j = std::clamp(j, 0, n - 1);
  std::swap(items[size_t(i)], items[size_t(j)]);
  // The cursor and the selection follow their items.
  const auto follow = [i, j](int k) { return k == i ? j : k == j ? i : k; };
  cursor = follow(cursor);
  for (int& k : sel) k = follow(k);
  Refresh();
}

void ListView::MoveLastTo(int i) {
  const int n = GetCount();
  if (n == 0) return;
  EndRename();
  i = std::clamp(i, 0, n - 1);
  ITEM last = std::move(items.back());
  items.pop_back();
  items.insert(items.begin() + i, std::move(last));
  // The moved item becomes the one chosen item: an older Ctrl+click
  // selection would now name shifted places.
  sel.clear();
  cursor = i;
  hot = -1;
  Refresh();
}

void ListView::CloseView() {
  EndRename();
  Hide();
}

// --- Layout and paint ---

int ListView::PerRow() const {
  const int cell = iconsize + labelheight;
  // With cell 100 and width less kMargin 250, two columns fit; a narrower view still gets one.
  return cell > 0 ? std::max(1, (GetSize().width() - kMargin) / cell) : 1;
}

int ListView::Columns() const { return std::min(PerRow(), GetCount()); }

QRect ListView::ItemRect(int i) const {
  const int cell = iconsize + labelheight;
  const int per = PerRow();
  // Item 5 with 2 per row is row 2, column 1: x is kMargin + cell and y is kMargin + 2 cells less
  // the scroll position; the rectangle is iconsize wide and a whole cell high.
  return QRect(kMargin + i % per * cell, kMargin + i / per * cell - scroll.Get(), iconsize, cell);
}

int ListView::ContentHeight() const {
  const int cell = iconsize + labelheight;
  // There is always one cell beyond the full rows: 4 items at 2 per row give kMargin + 3 cells.
  return kMargin + GetCount() / PerRow() * cell + cell;
}

int ListView::ItemAt(QPoint p) const {
  const int cell = iconsize + labelheight;
  if (cell <= 0) return -1;
  const int x = p.x() - kMargin, y = p.y() + scroll.Get() - kMargin;
  if (x < 0 || y < 0) return -1;
  const int per = PerRow();
  const int column = x / cell;
  if (column >= per) return -1;
  // 64-bit, so a large row times per cannot overflow before it is compared with the count.
  const qint64 i = qint64(y / cell) * per + column;
  if (i >= GetCount()) return -1;
  // Strictly inside: the cell's edges and the gap right of the item hold none.
  const QRect r = ItemRect(int(i));
  return r.x() < p.x() && p.x() < r.x() + r.width() && r.y() < p.y() && p.y() < r.y() + r.height() ? int(i)
                                                                                                   : -1;
}

bool ListView::IsOnLabel(int i, QPoint p) const {
  const QRect r = ItemRect(i);
  const int fh = Upp::GetFontHeight(LabelFont());
  // The label band is fh high and ends 5 pixels above the cell's bottom, where PaintItem draws the
  // name.
  const int t = r.y() + r.height() - fh - 5;
  return r.x() < p.x() && p.x() < r.x() + r.width() && t < p.y() && p.y() < t + fh;
}

void ListView::SyncScroll() { scroll.Set(scroll.Get(), GetSize().height(), ContentHeight()); }

void ListView::Layout() { SyncScroll(); }

void ListView::PaintItem(Upp::Draw& w, int i) const {
  const ITEM& it = items[size_t(i)];
  const QRect r = ItemRect(i);
  const int x = r.x(), y = r.y(), cx = r.width(), cy = r.height();
  const bool selected = IsSelected(i);
  // The frame covers the icon square; the name line below it stays plain.
  if ((i == hot) != selected) DrawImageMargins(w, x, y, cx, cx, GUI_EX_O2010B::xx2(), 3);
  if (selected) DrawImageMargins(w, x, y, cx, cx, GUI_EX_O2010B::xx(), 3);
  if (it.hasimage)
    w.DrawImage(x + cx / 2 - it.image.width() / 2, y + cx / 2 - it.image.height() / 2, it.image);
  if (renaming && i == cursor) return;  // only the item under the field hides its name
  const QString name = TextOf(i, cx);
  const QFont font = LabelFont();
  const int fh = Upp::GetFontHeight(font);
  const int tw = GetTextWidth(font, name);
  const bool clipped = tw > cx;
  // The clip starts 20 pixels above the cell's bottom and loses 7 pixels for a name that is too
  // wide, leaving room for the dots image.
  w.Clip(QRect(x, y + cy - 20, clipped ? cx - 7 : cx, cy));
  // A name wider than the cell starts at the cell's left edge instead of being centred.
  w.DrawText(std::max(x, x + cx / 2 - tw / 2), y + cy - fh - 5, name, font, Qt::black);
  w.End();
  if (clipped) w.DrawImage(x + cx - 5, y + cy - 13, GUI_EX_O2010B::dots());
  if (it.modified) w.DrawRect(x, y + cy - 2, cx, 1, kModifiedLine);
}

void ListView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  if (sz.width() <= 0 || sz.height() <= 0) return;
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(Look::ListViewBack));
  const int cell = iconsize + labelheight;
  const int n = GetCount();
  if (cell > 0 && n > 0) {
    // The rows that meet the view (row r spans kMargin + r * cell and the
    // cell below it, less the scroll position), and the items they hold.
    const int per = PerRow();
    const int top = scroll.Get() - kMargin;
    const int firstRow = std::max(top, 0) / cell;
    const int bottom = top + sz.height();  // the first content line below the view
    // Cell 100, 3 per row, top 250 and height 300 give rows 2 to 5 and items 6 to 17, capped at n
    // - 1.
    const int lastRow = bottom > 0 ? (bottom - 1) / cell : -1;
    const int first = int(std::min<qint64>(qint64(firstRow) * per, n));
    const int last = int(std::min<qint64>((qint64(lastRow) + 1) * per, n)) - 1;
    if (lastRow >= firstRow && first <= last) {
      WhenShowItems(first, last);
      for (int i = first; i <= last; ++i) PaintItem(w, i);
    }
  }
  if (HasFocus()) DrawRectFrame(w, 0, 0, sz.width(), sz.height(), kFocusOutline, 1);
}

// --- Mouse ---

void ListView::MouseMove(QPoint p, Upp::dword) {
  const int h = ItemAt(p);
  // Repaints only when the hot item changes.
  if (h == hot) return;
  hot = h;
  Refresh();
}

void ListView::MouseLeave() {
  hot = -1;
  Refresh();
}

void ListView::MouseWheel(QPoint, int zdelta, Upp::dword) {
  scroll.Wheel(zdelta, 3);
  Refresh();
}

void ListView::LeftDown(QPoint p, Upp::dword keyflags) {
  if (!Active()) return;
  // Also on a view that no longer allows renaming: the rename must end
  // before the cursor moves, or the name would land on another item.
  EndRename();
  SetFocus();
  // Ctrl+click adds to sel only in a multiselect view; the cursor then stays.
  const bool addToSel = multiselect && (keyflags & Upp::K_CTRL);
  const int i = ItemAt(p);
  if (i >= 0) {
    const int y = ItemRect(i).y();
    // An item cut off at the top scrolls into view, rounded down to a multiple of iconsize: scroll
    // 130, y -30 and iconsize 64 give 64.
    if (y < 0) scroll.Set((scroll.Get() + y) / iconsize * iconsize);
    if (addToSel) {
      sel.push_back(i);
    } else {
      sel.clear();
      cursor = i;
    }
    WhenSel();
    Refresh();
    return;
  }
  // A Ctrl+click on empty space changes nothing. A plain click clears sel and the cursor, captures
  // the mouse until LeftUp and fires WhenDeselect.
  if (addToSel) return;
  sel.clear();
  SetCapture();
  cursor = -1;
  Refresh();
  WhenDeselect();
}

void ListView::LeftUp(QPoint, Upp::dword) {
  if (!Active()) return;
  ReleaseCapture();
  Refresh();
}

void ListView::LeftDouble(QPoint p, Upp::dword) {
  if (!Active()) return;
  sel.clear();
  const int i = ItemAt(p);
  if (i >= 0) {
    cursor = i;
    Refresh();
    // A double-click on the name line of a renameable view starts renaming. Anywhere else,
    // including empty space with an older cursor, it fires WhenLeftDouble when there is a cursor.
    if (renameable && IsOnLabel(i, p)) {
      StartRename();
      WhenStartRename();
      return;
    }
  }
  if (cursor >= 0) WhenLeftDouble();
  Refresh();
}

void ListView::RightUp(QPoint p, Upp::dword) {
  if (!Active()) return;
  EndRename();  // before the cursor follows the click
  const int i = ItemAt(p);
  if (i >= 0) {
    cursor = i;
    WhenSel();
    Refresh();
  }
  if (WhenBar) menu.PopUpAtMouse([this](BarEx& bar) { WhenBar(bar); });
}

// --- Keys ---

void ListView::MoveCursor(int to) {
  cursor = to;
  Refresh();
  WhenSel();
  Refresh();
}

bool ListView::Key(Upp::dword key, int count) {
  // Every key is passed to the scroll bar first, whether or not the switch below handles it.
  scroll.Key(key, count);
  const int n = GetCount();
  const int columns = Columns();
  switch (key) {
    case Upp::K_LEFT:
      MoveCursor(cursor > 0 ? cursor - 1 : cursor);
      return true;
    case Upp::K_RIGHT:
      MoveCursor(cursor < n - 1 ? cursor + 1 : cursor);
      return true;
    case Upp::K_UP:
      // An empty list has no item to land on.
      MoveCursor(n == 0 ? -1 : std::max(cursor - columns, 0));
      return true;
    case Upp::K_DOWN:
      // Up and down move by one grid row, capped at the last item: 4 columns and cursor 6 go to 2,
      // or to 8 in a list of 9.
      MoveCursor(std::min(cursor + columns, n - 1));
      return true;
    case Upp::K_ENTER:
      // Enter ends a rename in progress; otherwise it fires WhenEnter only when there is a cursor.
      if (renaming)
        EndRename();
      else if (cursor >= 0)
        WhenEnter();
      Refresh();
      return true;
    default:
      return false;
  }
}

}  // namespace GUI_EX
