#pragma once
// GUI_EX::RibbonMenu: the application menu that the ribbon's application
// button opens: a popup with a column of large rows on the left (an item
// list), a pane on the right that the owner fills or paints through a
// display, and the optional "Options" and "Exit" buttons at the bottom right.
// It opens under its button at the width of its `width` field (above the
// button when it would leave the work area), closes when it loses activation
// (a click outside it, another window) with a fade, and on Escape or a
// chosen row (the cancel operation), running WhenClose after each closing.
//
// Ownership: a member of its ribbon and reused for every opening; owns its
// item list, pane and buttons. `owner` points at the button that opened it
// last (the ribbon's application button, which outlives it). The pane's
// display is the owner window's, not owned.
//
// Invariants: `open` is true from the moment the menu shows at its full size
// until it closes; `nesting` is 1 only while an opening runs, during which the
// owner's `pushed` is set and activation changes do not close the menu.
#include <QImage>
#include <functional>

#include "Button2.h"
#include "ButtonEx.h"
#include "ListEx.h"

namespace GUI_EX {

class RibbonMenu : public Upp::Ctrl {
 public:
  static constexpr int kListLeft = 5;
  static constexpr int kListWidth = 111;
  static constexpr int kListTop = 10;
  static constexpr int kListBottom = 10;
  static constexpr int kListBottomWithButtons = 31;
  static constexpr int kRowHeight = 44;

  // The owner's own painting of the right-hand pane: given the pane's
  // surface and area, and the pane's background image as the value.
  using Display = std::function<void(Upp::Draw& w, const QRect& r, const QImage& back)>;

  // The right-hand pane.
  class EmptyPane : public Upp::Ctrl {
   public:
    EmptyPane();
    RibbonMenu* owner = nullptr;
    Display display;
    void Paint(Upp::Draw& w) override;
  };

  RibbonMenu();
  ~RibbonMenu() override;

  Upp::Event<> WhenClose;
  Upp::Event<> WhenLeftUp;
  Upp::Event<> WhenExit;
  Upp::Event<> WhenOptions;

  ListEx list;
  EmptyPane pane;
  ButtonEx exit;
  ButtonEx options;
  Button2* owner = nullptr;
  int nesting = 0;
  bool open = false;
  bool autoSize = true;
  int width = 126;
  int height = 330;
  int cursorAtOpening = -1;
  // Length of the fade when activation is lost (0: none, as in tests).
  int fadeMs = 150;

  RibbonMenu& ShowOptions();
  RibbonMenu& ShowExit();
  // Opens under the owner's screen rectangle, `cx` (when not 0) wide.
  void PopUpUnder(Button2& owner, int cx);
  // Opens at x under (or above) the owner's vertical extent. cx is not used:
  // the menu is `width` wide.
  void PopUp(Button2& owner, int x, int ownerTop, int ownerBottom, int cx);
  // The height the next opening gives the menu, its frame included.
  int OpeningHeight() const;
  // Closes the menu when open and runs WhenClose.
  void Cancel();
  // Whether the menu has just closed (in the event being dispatched) on a
  // loss of activation with the mouse over its button: the press on the
  // button that should close it, not open it again. Answers once.
  bool TakeClosedOverOwner();

  void Paint(Upp::Draw& w) override;
  void CancelMode() override;
  void Deactivate() override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;
  void Close() override;

 private:
  bool Active() const { return IsEnabled() && IsEditable(); }
  void PlaceList();

  bool closedOverOwner_ = false;
};

}  // namespace GUI_EX
