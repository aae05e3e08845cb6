#pragma once
// GUI_EX::RibbonPaletteButton: the ribbon's gallery. A box showing one row
// of image-and-text items at a time, with three 15 x 20 buttons stacked at
// its right edge: scroll up a row, scroll down a row, and open the whole
// gallery in its PaletteButtonPopUp. Scrolling moves the rows in 5-pixel
// steps, one step per timed callback 1 ms apart, a request replacing the
// pending step. Held by value by its window; it owns its item buttons, its
// three scroll buttons and its popup.
//
// Invariants: 0 <= row <= lastRow, lastRow = (item count - 1) / columns
// (0 without items); between steps scrollOffset = row x (cellHeight + 2).
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "Button2.h"
#include "ButtonEx.h"
#include "Ctrl.h"
#include "PaletteButtonPopUp.h"

namespace GUI_EX {

class RibbonPaletteButton : public Upp::Ctrl {
 public:
  enum Request { SCROLL_UP = 0, SCROLL_DOWN = 1, OPEN = 2 };
  static constexpr int kButtonWidth = 15;
  static constexpr int kButtonHeight = 20;
  static constexpr int kStep = 5;
  static constexpr int kStepDelayMs = 1;

  RibbonPaletteButton();

  std::vector<std::unique_ptr<ButtonEx>> items;
  int rowsValue = 0;  // the first value of SetColumns, kept for the owner
  int columns = 6;
  int cellWidth = 72, cellHeight = 56;
  int minWidth = 0, minHeight = 0;
  Button2 up, down, expand;
  PaletteButtonPopUp popup;
  int row = 0;
  int lastRow = 0;
  int scrollOffset = 0;

  void SetColumns(int a, int cols);
  // Appends an item to the gallery and to its popup; returns the gallery's.
  ButtonEx& Add(const QImage& image, const QString& text, Upp::Event<> action);
  // Scroll up, scroll down or open (the three buttons' requests).
  void DoRequest(int code);
  bool IsScrolling() const { return ExistsTimeCallback(); }

  void Paint(Upp::Draw& w) override;
  void MouseEnter(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void MouseLeave() override { Refresh(); }
  // The wheel over an item scrolls the gallery.
  void ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) override;
  void GotFocus() override { Refresh(); }
  void LostFocus() override { Refresh(); }
  void Layout() override;
  QSize GetMinSize() const override { return QSize(minWidth, minHeight); }
  // Enables or disables every item, then the gallery itself.
  void Enable(bool b = true);
  void Disable() { Enable(false); }

 private:
  int RowPitch() const { return cellHeight + 2; }
  void StepUp();
  void StepDown();
  void SetScrollImages();
};

}  // namespace GUI_EX
