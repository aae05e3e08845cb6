#pragma once
// GUI_EX::PaletteButtonPopUp: the whole gallery of a RibbonPaletteButton in
// a popup laid over the gallery: every item in a grid of cells, in the kit's
// 2-pixel popup border. Releasing the mouse on an item runs the item's
// action and closes the popup. Held by value by its gallery and reused for
// every opening; it owns its item buttons.
//
// Invariants: `open` is true exactly while the popup shows; `nesting` is 1
// only inside PopUp. WhenClose runs once for every closing of an open popup,
// whatever closed it.
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "ButtonEx.h"
#include "Ctrl.h"

namespace GUI_EX {

class PaletteButtonPopUp : public Upp::Ctrl {
 public:
  PaletteButtonPopUp();
  ~PaletteButtonPopUp() override;

  Upp::Event<> WhenClose;
  std::vector<std::unique_ptr<ButtonEx>> items;
  int nesting = 0;
  bool open = false;
  int rowsValue = 0;  // the first value of SetColumns, kept for the owner
  int columns = 6;
  int cellWidth = 72, cellHeight = 56;
  int nextX = 1, nextY = 1;
  int column = 0;

  // Appends an item at the next cell of the grid.
  ButtonEx& Add(const QImage& image, const QString& text, Upp::Event<> action);
  // Opens over the owner from its top-left corner; moved above the owner
  // when it would pass the bottom of the work area.
  void PopUp(Upp::Ctrl* owner);
  // The screen rectangle PopUp gives the popup over that owner rectangle.
  QRect PlaceOver(const QRect& ownerScreenRect) const;

  void Paint(Upp::Draw& w) override;
  void CancelMode() override;
  void Deactivate() override;
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;
  void Close() override;
};

// Shapes a button as a gallery item: image over text, centred, flat, the
// image this far below the top and the text this far above the bottom.
inline constexpr int kGalleryItemGap = 4;
void MakeGalleryItem(ButtonEx& b, const QImage& image, const QString& text, Upp::Event<> action);

}  // namespace GUI_EX
