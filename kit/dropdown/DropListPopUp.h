#pragma once
// GUI_EX::DropListPopUp: the list that a drop-down list opens, a ListEx with
// 30-pixel rows in the kit's 2-pixel popup border. It opens under its owner
// (or above it near the bottom of the work area), at most 13 rows high, and
// closes on a pick, Enter, Escape, an outside click or the loss of
// activation (the last one fading out). Held by value by its DropListEx; it
// owns its rows.
//
// Invariants: `open` is true exactly while the list shows as a popup;
// `nesting` is 1 only inside PopUp, so an opening never nests.
#include "ListEx.h"

namespace GUI_EX {

class DropListPopUp : public ListEx {
 public:
  static constexpr int kRowCy = 30;
  static constexpr int kScrollRoom = 16;

  DropListPopUp();
  ~DropListPopUp() override;

  Upp::Event<> WhenCancel;  // the list closed without a pick
  Upp::Event<> WhenSelect;  // the user picked a row
  int nesting = 0;
  bool open = false;
  int visibleRows = 13;
  // Length of the fade-out on losing activation (0: none, as in tests).
  int fadeMs = 150;

  // Opens at screen x under ownerBottom (above ownerTop near the bottom of
  // the work area), at least cx wide and as wide as its widest row, but no
  // wider than the work area (unless cx is).
  void PopUp(Upp::Ctrl* owner, int x, int ownerTop, int ownerBottom, int cx);
  // Under the owner's screen rectangle, at least as wide as the owner.
  void PopUpUnder(Upp::Ctrl* owner);
  // The screen rectangle PopUp gives the list for that placement.
  QRect PlaceFor(int x, int ownerTop, int ownerBottom, int cx) const;

  void CancelMode() override;
  void Deactivate() override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;
  void Close() override;

 private:
  // Runs WhenSelect; the closing that follows is then no cancel.
  void Pick();
  bool picked_ = false;
};

}  // namespace GUI_EX
