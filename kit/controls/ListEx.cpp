/*
 * Lists rows of LabelEx, painting only the rows that reach into the view over skin images for the
 * hot and cursor rows, scrolled by its vertical bar. Rows come from items, or from rowOf for rows_
 * rows; GetCount picks between them and bounds every index. Handlers other than drag, enter, move
 * and leave act only when the list is enabled and editable; they move the cursor or hot row and
 * fire the When events.
 */
#include "ListEx.h"

#include <algorithm>
#include <utility>

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "Font.h"

namespace GUI_EX {

namespace {
QFont RowFont() { return Upp::StdFontBold(12); }
}  // namespace

ListEx::ListEx() {
  WantFocus();
  AddFrame(scroll);
  scroll.AutoHide();
  scroll.SetLine(32);
  scroll.Set(0);
  // Scrolling only repaints; the bar's page and total are set by SyncScroll.
  scroll.WhenAction = [this] { Refresh(); };
}

void ListEx::Style(LabelEx& l) {
  l.textHAlign = l.imageHAlign = LabelEx::LEFT;
  l.textVAlign = l.imageVAlign = LabelEx::CENTER;
  l.ink = Qt::black;
  l.SetFont(RowFont());
}

LabelEx& ListEx::NewRow() {
  LabelEx& l = items.emplace_back();
  Style(l);
  return l;
}

void ListEx::SetRows(int n) {
  rows_ = std::max(n, 0);
  // Shrinking moves the cursor onto the new last row, or to -1 for no rows.
  if (cursor >= rows_) cursor = rows_ - 1;
  if (hot >= rows_) hot = kNoHot;
  SyncScroll();
  Refresh();
}

LabelEx ListEx::Row(int i) const {
  LabelEx l;
  if (i < 0 || i >= GetCount()) return l;
  // Without rowOf this returns a copy of the stored label; with it, a freshly styled label that
  // the owner fills.
  if (!rowOf) return items[size_t(i)];
  Style(l);
  rowOf(i, l);
  return l;
}

ListEx& ListEx::Add(const QString& text) {
  LabelEx& l = NewRow();
  l.SetText(text);
  maxWidth = std::max(maxWidth, l.textWidth + 4);
  SyncScroll();
  Refresh();
  return *this;
}

ListEx& ListEx::Add(const QString& text, const QImage& image) {
  LabelEx& l = NewRow();
  l.SetText(text);
  l.SetImage(image);
  maxWidth = std::max(maxWidth, l.textWidth + lineCy + 4);
  SyncScroll();
  Refresh();
  return *this;
}

ListEx& ListEx::Add(const LabelEx& label) {
  LabelEx& l = NewRow();
  l.SetText(label.text);
  l.SetImage(label.image);
  l.gap = label.gap;
  // For a copied label, maxWidth grows only to 14 when it is empty, or to lineCy otherwise.
  maxWidth = std::max(maxWidth, label.textWidth == 0 && !label.HasImage() ? 14 : lineCy);
  SyncScroll();
  Refresh();
  return *this;
}

void ListEx::SetFont(int i, const QFont& font) {
  if (i >= 0 && i < GetCount()) items[size_t(i)].SetFont(font);
}

void ListEx::SyncScroll() {
  if (!noScroll_) scroll.Set(scroll.Get(), GetSize().height(), GetTotalCy());
}

void ListEx::SetCursor(int i) {
  cursor = i;
  SyncScroll();
  scroll.Set(i <= 0 ? 0 : i * scroll.GetLine());
  Refresh();
}

void ListEx::SetData(const Upp::Value& v) { SetCursor(v.ToInt()); }
Upp::Value ListEx::GetData() const { return Upp::Value(cursor); }

void ListEx::CursorUp() {
  cursor = std::max(cursor - 1, 0);
  Refresh();
}

void ListEx::CursorDown() {
  cursor = std::min(cursor + 1, GetCount() - 1);
  Refresh();
}

void ListEx::SetLineCy(int n) {
  lineCy = n;
  scroll.SetLine(n + 1);
  SyncScroll();
  Refresh();
}

QSize ListEx::GetTextSize() const {
  const QFont f = RowFont();
  int widest = 0;
  for (const LabelEx& l : items) widest = std::max(widest, GetTextWidth(f, l.text));
  return QSize(widest, GetTotalCy());
}

void ListEx::Swap(int i, int j) {
  if (items.empty()) return;
  const int last = GetCount() - 1;
  i = std::clamp(i, 0, last);
  j = std::clamp(j, 0, last);
  std::swap(items[size_t(i)], items[size_t(j)]);
  // The cursor steps once toward j's side, clamped to 0..last: swapping 2 and 5 with the cursor at
  // 2 leaves it at 3.
  cursor = std::clamp(cursor + (i < j ? 1 : -1), 0, last);
  Refresh();
}

void ListEx::Clear() {
  items.clear();
  rows_ = 0;
  cursor = -1;
  hot = kNoHot;
  SyncScroll();
  Refresh();
}

void ListEx::NoScrollBar() {
  noScroll_ = true;
  scroll.Hide();
  RemoveFrame(scroll);
  Refresh();
}

int ListEx::RowAt(QPoint p) const {
  const int v = p.y() + scroll.Get();
  if (v <= 0 || lineCy <= 0) return -1;
  // lineCy 32 and scroll 0: y 1 to 32 give row 0 and y 33 gives row 1; y 0 gives v 0 and so -1.
  const int i = (v - 1) / lineCy;
  return i < GetCount() ? i : -1;
}

void ListEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  if (!IsTransparent()) w.DrawRect(0, 0, sz.width(), sz.height(), QColor(255, 255, 255));
  const int sp = scroll.Get();
  // From the first row that reaches into the view.
  for (int i = lineCy > 0 ? std::max(sp / lineCy - 1, 0) : 0; i < GetCount(); ++i) {
    const int top = i * lineCy - sp;
    // Starting one row early can reach a row wholly above the view: sp 100 and lineCy 32 start at
    // row 2, whose top -36 is skipped, while row 3 at -4 is drawn.
    if (top < -lineCy) continue;
    if (top >= sz.height()) break;
    const QRect row(0, top, sz.width(), lineCy);
    if (i == hot && hot != cursor)
      DrawImageMargins(w, row.x(), row.y(), row.width(), row.height(), GUI_EX_O2010B::LB0(), 2);
    if (i == cursor)
      DrawImageMargins(w, row.x(), row.y(), row.width(), row.height(), GUI_EX_O2010B::LB1(), 2);
    if (rowOf) {
      // An owner row is a copy built for this paint and then dropped. A stored row is painted in
      // place, so an image that Paint scales stays scaled in items.
      LabelEx l = Row(i);
      l.Paint(w, row);
      continue;
    }
    LabelEx& l = items[size_t(i)];
    l.ink = Qt::black;
    l.Paint(w, row);
  }
}

void ListEx::Layout() { SyncScroll(); }

void ListEx::MouseEnter(QPoint, Upp::dword) { Refresh(); }

void ListEx::MouseMove(QPoint p, Upp::dword) {
  const int row = RowAt(p);
  hot = row < 0 ? kNoHot : row;
  Refresh();
}

void ListEx::MouseLeave() {
  Refresh();
  hot = kNoHot;
}

void ListEx::LeftDown(QPoint p, Upp::dword) {
  if (!Active()) return;
  SetFocus();
  const int row = RowAt(p);
  if (row >= 0) {
    cursor = row;
    Refresh();
  }
  WhenLeftDown();
  // Both events fire even when the press hits no row; the cursor then stays where it was.
  WhenPick();
}

void ListEx::LeftDouble(QPoint, Upp::dword) {
  if (Active()) WhenLeftDouble();
}

void ListEx::LeftDrag(QPoint, Upp::dword) { WhenLeftDrag(); }

void ListEx::RightUp(QPoint, Upp::dword) {
  if (!Active()) return;
  WhenRightUp();
  Refresh();
}

void ListEx::MouseWheel(QPoint, int zdelta, Upp::dword) {
  if (!Active()) return;
  scroll.Wheel(zdelta, 3);
  Refresh();
}

bool ListEx::Key(Upp::dword key, int) {
  if (!Active()) return false;
  switch (key) {
    case Upp::K_ENTER:
      WhenEnter();
      WhenPick();
      break;
    case Upp::K_UP:
      CursorUp();
      break;
    case Upp::K_DOWN:
      CursorDown();
      break;
    default:
      return false;
  }
  Refresh();
  return true;
}

}  // namespace GUI_EX
