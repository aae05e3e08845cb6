/*
 * The strip keeps its items in a vector and paints each cell at a position derived from its index
 * and the scroll bar's offset (CellRect), so scrolling only moves where cells are drawn. Mouse and
 * key handlers turn positions into indices through ItemAt and move cursor_ and hover_, then
 * repaint and fire the owner's callbacks; SetCursor itself stays silent. Changes to the item list
 * also recompute the scroll range.
 */
#include "SpriteListView.h"

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"

namespace ORV {

SpriteListView::SpriteListView() {
  WantFocus();
  setAcceptDrops(true);
  AddFrame(scroll);
  scroll.AutoHide();
  scroll.SetLine(16);
  // The scroll position only enters painting through CellRect, so a scroll needs nothing but a
  // repaint.
  scroll.WhenScroll = [this] { Refresh(); };
}

// The scroll bar keeps its position and gets the visible width and the strip's full length, count
// × 116; five items give 580.
void SpriteListView::UpdateScroll() { scroll.Set(scroll.Get(), GetSize().width(), GetCount() * kPitch); }

void SpriteListView::Layout() { UpdateScroll(); }

void SpriteListView::Add(const QString& label) {
  items_.push_back(ITEM{label, {}, false});
  UpdateScroll();
  // The cursor is moved before scrolling to the end, so the new item is both selected and in view
  // when WhenAction fires.
  cursor_ = GetCount() - 1;
  scroll.End();
  Refresh();
  WhenAction();
}

void SpriteListView::Fill(std::vector<ITEM> items) {
  items_ = std::move(items);
  hover_ = -1;
  UpdateScroll();
  cursor_ = GetCount() - 1;
  scroll.End();
  Refresh();
  WhenAction();
}

void SpriteListView::SetLabel(int i, const QString& label) {
  if (i < 0 || i >= GetCount()) return;
  items_[std::size_t(i)].label = label;
  Refresh();
}

void SpriteListView::SetThumbnail(int i, const QImage& image) {
  if (i < 0 || i >= GetCount()) return;
  items_[std::size_t(i)].thumbnail = image;
  items_[std::size_t(i)].hasThumbnail = true;
  Refresh();
}

void SpriteListView::SetCursor(int i) {
  // Any out-of-range index, including every index on an empty list, turns into -1.
  cursor_ = i >= 0 && i < GetCount() ? i : -1;
  // A strip still at its start stays put; a scrolled one puts the cursor's cell at the left edge,
  // e.g. cursor 3 gives position 348.
  if (cursor_ >= 0 && scroll.Get() > 0) scroll.Set(cursor_ * kPitch);
  Refresh();
}

void SpriteListView::RemoveCursor() {
  if (cursor_ < 0) return;
  items_.erase(items_.begin() + cursor_);
  hover_ = -1;
  UpdateScroll();
  // When the last item was removed the cursor equals the new count and steps back: four items with
  // cursor 3 become three with cursor 2.
  if (items_.empty())
    cursor_ = -1;
  else if (cursor_ >= GetCount())
    SetCursor(GetCount() - 1);
  Refresh();
  WhenAction();
}

void SpriteListView::Clear() {
  items_.clear();
  cursor_ = hover_ = -1;
  UpdateScroll();
  Refresh();
  WhenAction();
}

void SpriteListView::Swap(int a, int b) {
  if (a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) return;
  ITEM& x = items_[std::size_t(a)];
  ITEM& y = items_[std::size_t(b)];
  std::swap(x, y);
  // The whole items are exchanged first, then the labels are swapped back, so only the thumbnails
  // and their flags change places.
  std::swap(x.label, y.label);  // labels stay with the positions
  Refresh();
  WhenAction();
}

QRect SpriteListView::CellRect(int i) const {
  // For i = 2 at scroll position 50 the cell starts at x = 10 + 232 - 50 = 192; its height 116
  // includes the label strip.
  return QRect(kMargin + i * kPitch - scroll.Get(), kMargin, kCell, kCell + kLabelCy);
}

int SpriteListView::ItemAt(QPoint p) const {
  for (int i = 0; i < GetCount(); ++i) {
    const QRect r = CellRect(i);
    // Strictly inside: the cell's border line counts as empty space.
    if (r.x() < p.x() && p.x() < r.x() + r.width() && r.y() < p.y() && p.y() < r.y() + r.height()) return i;
  }
  return -1;
}

void SpriteListView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  if (sz.width() <= 0 || sz.height() <= 0) return;
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(kBack));
  for (int i = 0; i < GetCount(); ++i)
    if (w.IsPainting(CellRect(i))) PaintItem(w, i);
  if (HasFocus()) GUI_EX::DrawRectFrame(w, 0, 0, sz.width(), sz.height(), QColor(kFocus), 1);
}

void SpriteListView::PaintItem(Upp::Draw& w, int i) {
  const ITEM& it = items_[std::size_t(i)];
  const QRect r = CellRect(i);
  const bool selected = i == cursor_, hot = i == hover_;
  // A cell that is only hovered, or selected but not hovered, gets the xx2 frame; a selected cell
  // also gets xx drawn over it.
  if (selected != hot)
    GUI_EX::DrawImageMargins(w, r.x(), r.y(), r.width(), r.height() - kLabelCy, GUI_EX::SkinImg::xx2(), 3);
  if (selected)
    GUI_EX::DrawImageMargins(w, r.x(), r.y(), r.width(), r.height() - kLabelCy, GUI_EX::SkinImg::xx(), 3);
  // The thumbnail is centred in the 96 × 96 square above the label.
  if (it.hasThumbnail && !it.thumbnail.isNull())
    w.DrawImage(r.x() + kCell / 2 - it.thumbnail.width() / 2, r.y() + kCell / 2 - it.thumbnail.height() / 2,
                it.thumbnail);
  const QFont font = Upp::StdFontBold(12);
  const QRect strip(r.x(), r.y() + r.height() - kLabelCy, r.width(), kLabelCy);
  // The clip keeps a long label inside its own strip; End removes it again.
  w.Clip(strip);
  w.DrawText(r.x() + r.width() / 2 - GUI_EX::GetTextWidth(font, it.label) / 2,
             r.y() + r.height() - Upp::GetFontHeight(font) - 5, it.label, font, Qt::black);
  w.End();
}

void SpriteListView::LeftDown(QPoint p, Upp::dword) {
  if (!Acting()) return;
  SetFocus();
  const int i = ItemAt(p);
  // Pressing an item only moves the cursor without a callback; the WhenAction from LeftUp on
  // release reports it.
  if (i >= 0) {
    SetCursor(i);
    return;
  }
  // Capture makes the release arrive here even outside the strip, so LeftUp always releases it.
  SetCapture();
  cursor_ = -1;
  Refresh();
  WhenLeftClick();
  WhenAction();
}

void SpriteListView::LeftUp(QPoint, Upp::dword) {
  if (!Acting()) return;
  ReleaseCapture();
  Refresh();
  WhenAction();
}

void SpriteListView::LeftDouble(QPoint p, Upp::dword) {
  if (!Acting()) return;
  const int i = ItemAt(p);
  if (i >= 0)
    SetCursor(i);
  else
    cursor_ = -1;
  Refresh();
  // WhenLeftDouble fires only when the double click hit an item.
  if (cursor_ >= 0) WhenLeftDouble();
  WhenAction();
}

void SpriteListView::RightUp(QPoint p, Upp::dword) {
  if (!Acting()) return;
  const int i = ItemAt(p);
  if (i >= 0) SetCursor(i);
  // The owner fills the menu on each opening; with no WhenBar it stays empty.
  menu.PopUpAtMouse([this](GUI_EX::BarEx& bar) {
    if (WhenBar) WhenBar(bar);
  });
  WhenAction();
}

void SpriteListView::MouseMove(QPoint p, Upp::dword) {
  const int i = ItemAt(p);
  // Repaints only when the hovered cell changes.
  if (i == hover_) return;
  hover_ = i;
  Refresh();
}

void SpriteListView::MouseLeave() {
  hover_ = -1;
  Refresh();
  WhenAction();
}

void SpriteListView::MouseWheel(QPoint, int zdelta, Upp::dword) {
  scroll.Wheel(zdelta, 3);
  Refresh();
}

bool SpriteListView::Key(Upp::dword key, int count) {
  switch (key) {
    case Upp::K_LEFT:
      if (cursor_ > 0) --cursor_;
      Refresh();
      WhenAction();
      // The selected cell is scrolled to the left edge: cursor 3 gives position 348.
      scroll.Set(cursor_ * kPitch);
      return true;
    case Upp::K_RIGHT:
      if (cursor_ < GetCount() - 1) ++cursor_;
      Refresh();
      WhenAction();
      // The cell now selected reaches the right edge: one pitch further.
      if (cursor_ >= 0 && CellRect(cursor_).x() + kPitch >= GetSize().width())
        scroll.Set(scroll.Get() + kPitch);
      return true;
    case Upp::K_ENTER:
      if (cursor_ >= 0) WhenEnter();
      Refresh();
      return true;
    default:
      // The bar's own keys (Home, End, pages) scroll the strip; the key still
      // goes on to the window's hot keys.
      scroll.Key(key, count);
      return false;
  }
}

void SpriteListView::DragAndDrop(QPoint p, Upp::PasteClip& d) {
  // Drops on the strip are handled by the parent window, which reads the dropped files.
  if (Upp::Ctrl* parent = GetParent()) parent->DragAndDrop(p, d);
}

}  // namespace ORV
