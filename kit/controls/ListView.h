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

  // A plain value: copying copies every field (the image is shared).
  struct ITEM {
    QString name;
    QImage image;
    bool hasimage = false;
    // The rectangle of the last paint, view coordinates (scroll applied).
    int x = 0, y = 0, cx = 0, cy = 0;
    ListView* owner = nullptr;
    bool hasvalue = false;
    int value = 0;  // the owner's; never read by the view
    bool modified = false;

    // What the item holds, which an owner that gives images only to the
    // items in view (WhenShowItems) may have left null.
    QImage GetImage() const { return image; }
    // Strictly inside the item's rectangle.
    bool Contains(QPoint p) const;
    // Strictly inside the name's line.
    bool IsOnLabel(QPoint p) const;
    void Paint(Upp::Draw& w, bool selected, bool hot, bool renaming) const;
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

  std::vector<ITEM> items;
  int cursor = -1;
  int hot = -1;
  int iconsize = 96;
  VScrollBarEx scroll;
  bool multiselect = true;
  EditName edit;
  bool renameable = true;
  bool renaming = false;
  // Ctrl+click order; an index may occur more than once.
  std::vector<int> sel;
  int columns = 0;  // items in the first row at the last paint
  int labelheight = 20;

  int GetCount() const { return int(items.size()); }
  bool IsSelected(int i) const;

  ListView& Add(const QString& text, const QImage& image);
  ListView& Add(const QString& text, int value);
  void Set(int i, const QString& text, const QImage& image);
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

  // The first item whose rectangle strictly holds p, -1 for none.
  int ItemAt(QPoint p) const;
  // Lays the items out for the view's width as Paint does; returns the
  // content height (the scroll bar's total).
  int LayoutItems();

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
  // Hides the field and drops the rename without storing anything.
  void DropRename();
  // Lays the field over the cursor item's name (it follows the scrolling).
  void PlaceEdit();
  // Runs a cursor key: the new cursor, a repaint and WhenSel.
  void MoveCursor(int to);
  // Lays out, then the item at p.
  int HitTest(QPoint p);
};

}  // namespace GUI_EX
