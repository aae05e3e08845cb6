#pragma once
// ORV::SpriteListView: the sprite editor's horizontal strip of frame cells:
// a thumbnail above its label in each 96 x 116 cell, one selected cell (the
// cursor), a hover cell, a horizontal kit scroll bar, the keys Left, Right
// and Enter, a context menu that its owner fills, and file drops passed on
// to the parent window. It knows nothing of frames: the window sets labels
// and thumbnails, the list reports selection changes through its callbacks.
//
// Ownership: a member of its window; it owns its items and its scroll bar
// and menu (members).
//
// Invariants: the cursor is -1 or a valid item index (-1 when empty); the
// hover index likewise. Cell i lies at x = 10 + i x 116 - scroll position,
// y = 10, in view coordinates.
#include <QImage>
#include <QString>
#include <vector>

#include "ContextMenu.h"
#include "Ctrl.h"
#include "HScrollBarEx.h"

namespace ORV {

class SpriteListView : public Upp::Ctrl {
 public:
  static constexpr int kCell = 96;                 // S: the cell's width, the thumbnail's area
  static constexpr int kLabelCy = 20;              // the label strip below the thumbnail
  static constexpr int kPitch = kCell + kLabelCy;  // 116: from one cell to the next
  static constexpr int kMargin = 10;               // the first cell's left and every cell's top
  static constexpr QRgb kBack = qRgb(230, 230, 230);
  static constexpr QRgb kFocus = qRgb(28, 212, 0);

  struct ITEM {
    QString label;
    QImage thumbnail;
    bool hasThumbnail = false;
  };

  SpriteListView();

  Upp::Event<> WhenLeftDouble;  // a double click that leaves an item selected
  Upp::Event<> WhenLeftClick;   // a press on empty space
  Upp::Event<> WhenEnter;       // Enter with an item selected
  std::function<void(GUI_EX::BarEx&)> WhenBar;

  GUI_EX::HScrollBarEx scroll;
  GUI_EX::ContextMenu menu;

  int GetCount() const { return int(items_.size()); }
  const ITEM& Item(int i) const { return items_[std::size_t(i)]; }
  int GetCursor() const { return cursor_; }
  int GetHover() const { return hover_; }
  int GetScroll() const { return scroll.Get(); }

  // Appends an item (labelled or not, no thumbnail), makes it the cursor,
  // scrolls to the end of the strip and fires WhenAction.
  void Add(const QString& label = {});
  // Replaces every item at once, as that many Adds would leave the list
  // (cursor on the last item, strip scrolled to its end) but firing
  // WhenAction once.
  void Fill(std::vector<ITEM> items);
  void SetLabel(int i, const QString& label);
  void SetThumbnail(int i, const QImage& image);
  // Sets the cursor without a callback; a strip scrolled away from its
  // start follows it.
  void SetCursor(int i);
  // Removes the cursor's item; the cursor stays at its index or moves to
  // the new last item; fires WhenAction.
  void RemoveCursor();
  void Clear();
  // Exchanges the pictures of items a and b; the labels stay where they
  // are. Fires WhenAction.
  void Swap(int a, int b);
  void ScrollTo(int pos) { scroll.Set(pos); }

  // Cell i's rectangle in view coordinates (as it is painted now).
  QRect CellRect(int i) const;
  // The item whose cell holds p strictly inside its edges; -1 for none.
  int ItemAt(QPoint p) const;

  void Paint(Upp::Draw& w) override;
  void Layout() override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void MouseLeave() override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;
  void DragAndDrop(QPoint p, Upp::PasteClip& d) override;
  void GotFocus() override { Refresh(); }
  void LostFocus() override { Refresh(); }

 private:
  void PaintItem(Upp::Draw& w, int i);
  bool Acting() const { return IsEnabled() && IsShown(); }
  void UpdateScroll();

  std::vector<ITEM> items_;
  int cursor_ = -1;
  int hover_ = -1;
};

}  // namespace ORV
