/*
 * Shows a gallery's items as a grid of flat image-over-text buttons in a popup placed over its
 * owner. Add shapes each button with MakeGalleryItem and places it at the next cell, wrapping
 * after `columns` cells. PlaceOver sizes the popup from the item count. PopUp does not run again
 * while an opening is still in progress, and each close of an open popup runs WhenClose, whether
 * CancelMode, Deactivate or a release on an item closed it.
 */
#include "PaletteButtonPopUp.h"

#include <QPointer>

#include "BorderFrame.h"
#include "Popup.h"

namespace GUI_EX {

void MakeGalleryItem(ButtonEx& b, const QImage& image, const QString& text, Upp::Event<> action) {
  LabelEx& l = b.label;
  l.noSidePairing = true;
  l.noStackPairing = false;
  l.textHAlign = l.imageHAlign = LabelEx::CENTER;
  l.textVAlign = LabelEx::BOTTOM;
  l.imageVAlign = LabelEx::TOP;
  // A 56-pixel cell holds a 32-pixel image over a line of text only with a
  // narrower gap than a label's usual 10.
  l.gap = kGalleryItemGap;
  b.SetImage(image);
  b.SetLabel(text);
  b.look = ButtonEx::Look::Flat;
  b.WhenClick = std::move(action);
}

PaletteButtonPopUp::PaletteButtonPopUp() {
  NoWantFocus();
  SetFrame(PopUpBorderFrame());
}

PaletteButtonPopUp::~PaletteButtonPopUp() {
  WhenClose.Clear();  // its owner may be going too
  Close();
}

ButtonEx& PaletteButtonPopUp::Add(const QImage& image, const QString& text, Upp::Event<> action) {
  ButtonEx& b = *items.emplace_back(std::make_unique<ButtonEx>());
  MakeGalleryItem(b, image, text, std::move(action));
  b.SetRect(nextX, nextY, cellWidth, cellHeight);
  nextX += cellWidth;
  // Example: with 6 columns, the seventh item wraps to x 1, one cellHeight lower.
  if (++column == columns) {
    column = 0;
    nextX = 1;
    nextY += cellHeight;
  }
  Ctrl::Add(b);
  return b;
}

QRect PaletteButtonPopUp::PlaceOver(const QRect& owner) const {
  // Rows round up, so 7 items in 6 columns give 2, and an empty popup still gets one row.
  const int rows = columns > 0 ? (int(items.size()) - 1) / columns + 1 : 1;
  // The extra 4 pixels leave room for the 2-pixel border on each side.
  const QSize sz(cellWidth * columns + 4, rows * cellHeight + 4);
  // Laid over the owner from its top edge: placing it "under" the top edge
  // flips it to end there.
  return Upp::PlacePopup(owner.x(), owner.y(), owner.y(), sz, Upp::GetWorkArea(owner.topLeft()));
}

void PaletteButtonPopUp::PopUp(Upp::Ctrl* owner) {
  const QRect r = owner->GetScreenRect();
  if (nesting) return;
  nesting = 1;
  CancelMode();
  open = false;
  SetRect(PlaceOver(r));
  Ctrl::PopUp(owner, true);
  SetFocus();
  open = true;
  nesting = 0;
}

void PaletteButtonPopUp::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(Qt::white));
}

void PaletteButtonPopUp::CancelMode() {
  if (open) Close();
}

void PaletteButtonPopUp::Deactivate() {
  if (open) Close();
}

void PaletteButtonPopUp::Close() {
  const bool wasOpen = open;
  open = false;
  Ctrl::Close();
  if (wasOpen) WhenClose();
}

void PaletteButtonPopUp::ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int, Upp::dword keyflags) {
  // Only a mouse release on one of the items acts.
  if (event != LEFTUP) return;
  for (const auto& item : items) {
    if (item.get() != child) continue;
    QPointer<PaletteButtonPopUp> self(this);
    // The item's release runs its action, which may destroy the popup.
    item->LeftUp(p, keyflags);
    if (!self) return;
    item->MouseLeave();
    Close();
    return;
  }
}

}  // namespace GUI_EX
