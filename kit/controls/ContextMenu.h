#pragma once
// GUI_EX::ContextMenu: the kit's popup menu. A caller hands it a function that
// fills a BarEx; the menu lays the items out in one column (rows 22 pixels,
// separators 8), pops up at a screen point, fades in and lets the user pick an
// item with the mouse or the keys. Picking runs the item's action and closes
// the menu; losing activation fades it out and closes it.
//
// It places itself by its own rule, not the owner-anchored one of the other
// popups: at the point, moved above it when its bottom + 50 would pass the
// screen's bottom, and to the left of it when its right would pass the
// screen's right edge.
//
// A menu is held by the control that offers it (or is shared) and reused:
// every PopUp rebuilds the items, which the menu owns. An item's action may
// open this same menu again (a dialog opened from a menu that shows a menu):
// the chosen action is taken out of the items and the menu closed before it
// runs, so a rebuild never destroys a running action.
#include <functional>

#include "BarEx.h"
#include "Ctrl.h"

namespace GUI_EX {

class ContextMenu : public Upp::Ctrl {
 public:
  using MenuFn = std::function<void(BarEx&)>;
  static constexpr int kRowCy = 22;
  static constexpr int kSeparatorCy = 8;

  ContextMenu();

  Upp::Event<> WhenClose;
  Upp::Event<> WhenHide;  // on losing activation and again on closing

  BarEx items;
  int totalHeight = 0;
  int widest = 0;
  int cursor = -1;
  // Length of the fades in and out (0: none, as in tests).
  int fadeMs = 150;

  // Builds and shows the menu at a screen point, owned by the menu's parent.
  void PopUp(QPoint screenPoint, const MenuFn& menu);
  void PopUpAtMouse(const MenuFn& menu);
  void Build(Upp::Ctrl* owner, int x, int y, const MenuFn& menu);
  // The screen rectangle (border included) for the built items at (x, y)
  // on a screen whose right and bottom edges are `screen`'s.
  QRect PlaceAt(int x, int y, const QRect& screen) const;
  bool IsMenuOpen() const { return open_; }

  void Paint(Upp::Draw& w) override;
  void Deactivate() override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;
  void Close() override;

 private:
  // The last enabled item whose painted rectangle holds p, -1 for none.
  int ItemAt(QPoint p) const;
  bool Choosable(int i) const;
  // Takes the item's action out, closes the menu, then runs the action.
  void Choose(int i);

  bool open_ = false;
};

}  // namespace GUI_EX
