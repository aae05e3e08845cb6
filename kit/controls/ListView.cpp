#include "ListView.h"

#include <algorithm>
#include <utility>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"

namespace GUI_EX {

namespace {
QFont LabelFont() { return Upp::StdFontBold(12); }
const QColor kFocusOutline(28, 212, 0);
const QColor kModifiedLine(255, 170, 0);
}  // namespace

// --- ITEM ---

bool ListView::ITEM::Contains(QPoint p) const {
  return x < p.x() && p.x() < x + cx && y < p.y() && p.y() < y + cy;
}

bool ListView::ITEM::IsOnLabel(QPoint p) const {
  const int fh = Upp::GetFontHeight(LabelFont());
  const int t = y + cy - fh - 5;
  return x < p.x() && p.x() < x + cx && t < p.y() && p.y() < t + fh;
}

void ListView::ITEM::Paint(Upp::Draw& w, bool selected, bool hot, bool renaming) const {
  // The frame covers the icon square; the name line below it stays plain.
  if (hot != selected) DrawImageMargins(w, x, y, cx, cx, GUI_EX_O2010B::xx2(), 3);
  if (selected) DrawImageMargins(w, x, y, cx, cx, GUI_EX_O2010B::xx(), 3);
  if (hasimage) w.DrawImage(x + cx / 2 - image.width() / 2, y + cx / 2 - image.height() / 2, image);
  if (renaming && selected) return;  // the rename field covers the name
  const QFont font = LabelFont();
  const int fh = Upp::GetFontHeight(font);
  const int tw = GetTextWidth(font, name);
  const bool clipped = tw > cx;
  w.Clip(QRect(x, y + cy - 20, clipped ? cx - 7 : cx, cy));
  w.DrawText(std::max(x, x + cx / 2 - tw / 2), y + cy - fh - 5, name, font, Qt::black);
  w.End();
  if (clipped) w.DrawImage(x + cx - 5, y + cy - 13, GUI_EX_O2010B::dots());
  if (modified) w.DrawRect(x, y + cy - 2, cx, 1, kModifiedLine);
}

// --- The view ---

ListView::ListView() {
  BackPaint();
  AddFrame(scroll);
  scroll.AutoHide();
  scroll.SetLine(16);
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
  return i == cursor || std::find(sel.begin(), sel.end(), i) != sel.end();
}

ListView::ITEM& ListView::NewItem(const QString& text) {
  ITEM& it = items.emplace_back();
  it.name = text;
  it.owner = this;
  return it;
}

ListView& ListView::Add(const QString& text, const QImage& image) {
  ITEM& it = NewItem(text);
  it.image = image;
  it.hasimage = true;
  return *this;
}

ListView& ListView::Add(const QString& text, int value) {
  ITEM& it = NewItem(text);
  it.hasvalue = true;
  it.value = value;
  return *this;
}

void ListView::Set(int i, const QString& text, const QImage& image) {
  if (i < 0 || i >= GetCount()) return;
  ITEM& it = items[size_t(i)];
  it.name = text;
  it.image = image;
  it.hasimage = true;
}

void ListView::SetText(int i, const QString& text) {
  if (i >= 0 && i < GetCount()) items[size_t(i)].name = text;
}

QString ListView::GetText(int i) const {
  return i >= 0 && i < GetCount() ? items[size_t(i)].name : QString();
}

QImage ListView::GetImage(int i) const {
  return i >= 0 && i < GetCount() ? items[size_t(i)].image : QImage();
}

void ListView::SetCursor(int i) {
  if (renaming && i != cursor) EndRename();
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
}

void ListView::RemoveSelected() {
  EndRename();
  const int n = GetCount();
  std::vector<int> removed;
  for (int i : sel)
    if (i >= 0 && i < n) removed.push_back(i);
  std::sort(removed.begin(), removed.end());
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  sel.clear();
  hot = -1;
  if (!removed.empty()) {
    for (auto i = removed.rbegin(); i != removed.rend(); ++i) items.erase(items.begin() + *i);
    cursor = -1;
    WhenRemove(std::move(removed));
    return;
  }
  if (cursor < 0 || cursor >= n) return;
  const int gone = cursor;
  items.erase(items.begin() + gone);
  cursor = std::min(cursor, GetCount() - 1);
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

int ListView::LayoutItems() {
  const int width = GetSize().width();
  const int cell = iconsize + labelheight;
  const int top0 = -scroll.Get();
  int x = kMargin, top = kMargin;
  bool firstRow = true;
  columns = 0;
  for (ITEM& it : items) {
    it.x = x;
    it.y = top + top0;
    it.cx = iconsize;
    it.cy = cell;
    it.owner = this;
    if (firstRow) ++columns;
    x += cell;
    if (x + cell > width) {
      top += cell;
      x = kMargin;
      firstRow = false;
    }
  }
  return top + cell;
}

int ListView::ItemAt(QPoint p) const {
  for (int i = 0; i < GetCount(); ++i)
    if (items[size_t(i)].Contains(p)) return i;
  return -1;
}

int ListView::HitTest(QPoint p) {
  LayoutItems();
  return ItemAt(p);
}

void ListView::Layout() {
  scroll.SetPage(GetSize().height());
  scroll.SetTotal(LayoutItems());
}

void ListView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  if (sz.width() <= 0 || sz.height() <= 0) return;
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(Look::ListViewBack));
  const int total = LayoutItems();
  const auto outside = [&](const ITEM& it) { return it.y + it.cy <= 0 || it.y >= sz.height(); };
  // The items lie in index order, row by row: those in view follow each
  // other.
  int first = -1, last = -1;
  for (int i = 0; i < GetCount(); ++i) {
    if (outside(items[size_t(i)])) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first >= 0) WhenShowItems(first, last);
  for (int i = 0; i < GetCount(); ++i) {
    const ITEM& it = items[size_t(i)];
    if (outside(it)) continue;
    // Only the item under the field hides its name.
    it.Paint(w, IsSelected(i), i == hot, renaming && i == cursor);
  }
  if (HasFocus()) DrawRectFrame(w, 0, 0, sz.width(), sz.height(), kFocusOutline, 1);
  scroll.SetTotal(total);
}

// --- Mouse ---

void ListView::MouseMove(QPoint p, Upp::dword) {
  const int h = HitTest(p);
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
  const bool addToSel = multiselect && (keyflags & Upp::K_CTRL);
  const int i = HitTest(p);
  if (i >= 0) {
    const ITEM& it = items[size_t(i)];
    if (it.y < 0) scroll.Set((scroll.Get() + it.y) / iconsize * iconsize);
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
  const int i = HitTest(p);
  if (i >= 0) {
    cursor = i;
    Refresh();
    if (renameable && items[size_t(i)].IsOnLabel(p)) {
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
  const int i = HitTest(p);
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
  scroll.Key(key, count);
  const int n = GetCount();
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
      MoveCursor(std::min(cursor + columns, n - 1));
      return true;
    case Upp::K_ENTER:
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
