#pragma once
// GUI_EX::ListView: a grid of items, each an icon with its name under it, on
// a light grey ground with the kit's vertical scroll bar as its frame. It
// tracks a cursor item, the item under the mouse, a Ctrl+click selection and
// a "modified" underline per item; a double click on a name renames the item
// in place in an EditName laid over the name. The owner (the resource pane)
// reacts through the When... callbacks; mutators called by the owner fire
// none of them. Every paint first tells the owner which items it is about
// to show (WhenShowItems), so that an owner may give images only to the
// items in view and leave the others without one.
//
// Ownership: the view owns its items, its scroll bar, its context menu and
// its rename field (all held by value).
//
// Invariants, kept by every operation here:
// - `cursor` is -1 or a valid index; `sel` holds valid indexes only.
// - `sel` names items, not places: a swap remaps it with the items, moving
//   the last item into the list (a duplicate) clears it, as the owner then
//   sets a new single cursor; so a Delete removes only what the user sees
//   chosen.
// - `renaming` is true exactly while the field is shown, and then `cursor`
//   is the item being renamed.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "BarEx.h"
#include "ContextMenu.h"
#include "Ctrl.h"
#include "EditName.h"
#include "VScrollBarEx.h"

namespace GUI_EX {

class ListView : public Upp::Ctrl {
 public:
  static constexpr int kMargin = 10;  // left and top of the first cell

  // A plain value: copying copies every field (the image is shared). Where
  // it lies is no part of it: the grid places item i by its index alone
  // (ItemRect).
  struct ITEM {
    // Null for an item that shows its owner's name (textOf).
    QString name;
    QImage image;
    bool hasimage = false;
    bool hasvalue = false;
    int value = 0;  // the owner's; never read by the view
    bool modified = false;

    // What the item holds, which an owner that gives images only to the
    // items in view (WhenShowItems) may have left null.
    QImage GetImage() const { return image; }
  };

  ListView();
  ~ListView() override;

  Upp::Event<> WhenLeftDouble;
  Upp::Event<> WhenDeselect;
  Upp::Event<> WhenStartRename;
  Upp::Event<> WhenRename;
  Upp::Event<> WhenEnter;
  Upp::Event<> WhenSel;
  Upp::Event<BarEx&> WhenBar;
  ContextMenu menu;
  // The removed indexes, distinct and ascending.
  Upp::Event<std::vector<int>> WhenRemove;
  // Fired by every paint, after the layout and before anything is drawn,
  // with the first and the last item the paint shows (every item between
  // them shows too); not fired when none shows. The owner may set those
  // items' images here, which this paint then draws; it must not add,
  // remove or move items, nor repaint.
  Upp::Event<int, int> WhenShowItems;
  // Where an owner that keeps the names itself has them: an item whose
  // name is null shows textOf(i, pixels), the owner's name for it as
  // ShownText cuts it for a line that many pixels wide (all of it for -1).
  // Asked only for the items a paint shows, with the cell's width, by the
  // rename field, and by GetText.
  std::function<QString(int, int)> textOf;

  std::vector<ITEM> items;
  int cursor = -1;
  int hot = -1;
  // Set it before a Layout (as a resize runs one): the scroll bar's total
  // follows from it.
  int iconsize = 96;
  VScrollBarEx scroll;
  bool multiselect = true;
  EditName edit;
  bool renameable = true;
  bool renaming = false;
  // Ctrl+click order; an index may occur more than once.
  std::vector<int> sel;
  int labelheight = 20;

  int GetCount() const { return int(items.size()); }
  bool IsSelected(int i) const;

  ListView& Add(const QString& text, const QImage& image);
  ListView& Add(const QString& text, int value);
  // Makes the list n items long: items beyond n go, new ones come without
  // a name of their own (see textOf) and without an image.
  void SetCount(int n);
  void Set(int i, const QString& text, const QImage& image);
  // Item i's image; its name stays.
  void SetImage(int i, const QImage& image);
  void SetText(int i, const QString& text);
  QString GetText(int i) const;
  // What item i holds: null for an item the owner left without an image
  // (see WhenShowItems).
  QImage GetImage(int i) const;
  void SetCursor(int i);
  void SetItemModify(int i, bool modified);
  void ClearModify() override;
  void Clear();
  void RemoveSelected();
  void Swap(int i, int j);
  void MoveLastTo(int i);
  void StartRename();
  void EndRename();
  virtual void CloseView();

  // The grid for the view's width: items of a row, row after row in index
  // order from kMargin, each a cell of iconsize + labelheight pixels whose
  // item is iconsize wide; a row holds as many cells as fit after the
  // margin, at least one. All in view coordinates, scroll applied.
  // Items in a row (the first row's, so at most the item count).
  int Columns() const;
  QRect ItemRect(int i) const;
  // The content height, the scroll bar's total: the rows, plus one empty
  // row after a full last row.
  int ContentHeight() const;
  // The item whose rectangle strictly holds p, -1 for none.
  int ItemAt(QPoint p) const;
  // Strictly inside item i's name line.
  bool IsOnLabel(int i, QPoint p) const;

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void RightUp(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override;
  bool Key(Upp::dword key, int count) override;
  void GotFocus() override { Refresh(); }
  void LostFocus() override { Refresh(); }
  void Layout() override;

 private:
  bool Active() const { return IsEnabled() && IsEditable(); }
  ITEM& NewItem(const QString& text);
  int PerRow() const;
  // The scroll bar's page and total from the view and the items: run by
  // every change of either, never by a paint (a paint that set them would
  // repaint the bar, and so the view under it, without end).
  void SyncScroll();
  // Item i's name as ShownText cuts it for a line `pixels` wide (-1: all).
  QString TextOf(int i, int pixels) const;
  void PaintItem(Upp::Draw& w, int i) const;
  // Hides the field and drops the rename without storing anything.
  void DropRename();
  // Lays the field over the cursor item's name (it follows the scrolling).
  void PlaceEdit();
  // Runs a cursor key: the new cursor, a repaint and WhenSel.
  void MoveCursor(int to);

  // The rename field holds only the start of the name (see StartRename).
  bool renameCut_ = false;
};

}  // namespace GUI_EX
