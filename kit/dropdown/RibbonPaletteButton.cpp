/*
 * Shows a gallery of item buttons in rows of `columns` cells, with up, down and expand buttons
 * stacked in a strip at the right. Each Add creates a button here and a matching one in the popup,
 * and SetColumns keeps the popup at the same grid. DoRequest starts a timer chain: StepUp or
 * StepDown move scrollOffset by kStep per tick and re-lay the rows. The chain stops once a whole
 * row pitch is passed, snapping to the new row. Layout also sets the scroll images from row and
 * lastRow, and the expand button opens the popup over the gallery.
 */
#include "RibbonPaletteButton.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

RibbonPaletteButton::RibbonPaletteButton() {
  using I = GUI_EX_O2010B;
  up.SetImages(I::GLB_UP0(), I::GLB_UP0(), I::GLB_UP0());
  down.SetImages(I::GLB_CENTER0(), I::GLB_CENTER0(), I::GLB_CENTER0());
  expand.SetImages(I::GLB_DOWN0(), I::GLB_DOWN1(), I::GLB_DOWN1());
  SetColumns(0, 6);
  Ctrl::Add(up.RightPos(0, kButtonWidth).TopPos(0, kButtonHeight));
  Ctrl::Add(down.RightPos(0, kButtonWidth).TopPos(kButtonHeight, kButtonHeight));
  Ctrl::Add(expand.RightPos(0, kButtonWidth).TopPos(2 * kButtonHeight, kButtonHeight));
  up.WhenClick = up.WhenRepeat = [this] { DoRequest(SCROLL_UP); };
  down.WhenClick = down.WhenRepeat = [this] { DoRequest(SCROLL_DOWN); };
  expand.WhenClick = [this] { DoRequest(OPEN); };
}

void RibbonPaletteButton::SetColumns(int a, int cols) {
  // The first value is only stored; a column count below 1 becomes 1 so that Layout never divides
  // by zero.
  rowsValue = popup.rowsValue = a;
  columns = popup.columns = cols > 0 ? cols : 1;
  popup.cellWidth = cellWidth;
  popup.cellHeight = cellHeight;
  // Example: 6 columns with cellWidth 72 give a minimum width of 6×72+17 = 449.
  minWidth = columns * cellWidth + 17;
  minHeight = cellHeight + 4;
  Layout();
  Refresh();
  popup.Refresh();
}

ButtonEx& RibbonPaletteButton::Add(const QImage& image, const QString& text, Upp::Event<> action) {
  ButtonEx& b = *items.emplace_back(std::make_unique<ButtonEx>());
  // The action is copied here and moved into the popup's matching button, so both buttons run it.
  MakeGalleryItem(b, image, text, action);
  // Before the scroll buttons, so that they stay on top of the rows.
  AddChildBefore(&b, &up);
  Layout();
  popup.Add(image, text, std::move(action));
  return b;
}

void RibbonPaletteButton::Layout() {
  // lastRow is the index of the last row: 13 items in 6 columns give 2.
  lastRow = items.empty() ? 0 : (int(items.size()) - 1) / columns;
  // Rows start at y 2 and move up by scrollOffset, so the current row sits at the top.
  int x = 1, y = 2 - scrollOffset;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->SetRect(x, y, cellWidth, cellHeight);
    x += cellWidth;
    if ((int(i) + 1) % columns == 0) {
      x = 1;
      y += RowPitch();
    }
  }
  SetScrollImages();
}

void RibbonPaletteButton::SetScrollImages() {
  using I = GUI_EX_O2010B;
  const bool canUp = row > 0;
  const bool canDown = row < lastRow;
  if (canUp)
    up.SetImages(I::GLB_UP1(), I::GLB_UP2(), I::GLB_UP3());
  else
    up.SetImages(I::GLB_UP0(), I::GLB_UP0(), I::GLB_UP0());
  if (canDown)
    down.SetImages(I::GLB_CENTER1(), I::GLB_CENTER2(), I::GLB_CENTER3());
  else
    down.SetImages(I::GLB_CENTER0(), I::GLB_CENTER0(), I::GLB_CENTER0());
}

void RibbonPaletteButton::DoRequest(int code) {
  switch (code) {
    case SCROLL_UP:
      // Each request starts one step chain, and the guard stops scrolling above the first row or
      // below lastRow.
      if (row >= 1) SetTimeCallback(kStepDelayMs, [this] { StepUp(); });
      break;
    case SCROLL_DOWN:
      if (row < lastRow) SetTimeCallback(kStepDelayMs, [this] { StepDown(); });
      break;
    case OPEN:
      popup.PopUp(this);
      break;
    default:
      break;
  }
}

void RibbonPaletteButton::StepUp() {
  scrollOffset -= kStep;
  // Passing the previous row's position snaps to it. If RowPitch() is 58 and row is 2, an offset
  // below 58 sets row 1 and offset 58, and the chain stops.
  if (scrollOffset < (row - 1) * RowPitch()) {
    --row;
    scrollOffset = row * RowPitch();
    KillTimeCallback();
    Layout();
    return;
  }
  Layout();
  SetTimeCallback(kStepDelayMs, [this] { StepUp(); });
}

void RibbonPaletteButton::StepDown() {
  scrollOffset += kStep;
  // Same snapping as StepUp, towards the next row.
  if (scrollOffset > (row + 1) * RowPitch()) {
    ++row;
    scrollOffset = row * RowPitch();
    KillTimeCallback();
    Layout();
    return;
  }
  Layout();
  SetTimeCallback(kStepDelayMs, [this] { StepDown(); });
}

void RibbonPaletteButton::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  // The frame stops 14 pixels short of the right edge, leaving the scroll buttons' strip.
  DrawImageMargins(w, 0, 0, sz.width() - 14, sz.height(), GUI_EX_O2010B::GALLERIES(), 1);
}

void RibbonPaletteButton::MouseEnter(QPoint, Upp::dword) { Refresh(); }

void RibbonPaletteButton::LeftDown(QPoint, Upp::dword) {
  SetFocus();
  SetCapture();
  Refresh();
}

void RibbonPaletteButton::LeftUp(QPoint, Upp::dword) {
  // A disabled or read-only gallery returns before releasing the capture taken in LeftDown.
  if (!IsEnabled() || IsReadOnly()) return;
  ReleaseCapture();
  Refresh();
}

void RibbonPaletteButton::MouseWheel(QPoint, int zdelta, Upp::dword) {
  // A zero delta counts as down.
  DoRequest(zdelta <= 0 ? SCROLL_DOWN : SCROLL_UP);
}

void RibbonPaletteButton::ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta,
                                          Upp::dword keyflags) {
  // The wheel over an item scrolls the gallery; events from the scroll buttons are not redirected.
  if ((event & ACTION) == MOUSEWHEEL)
    for (const auto& item : items)
      if (item.get() == child) {
        MouseWheel(p, zdelta, keyflags);
        break;
      }
  Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void RibbonPaletteButton::Enable(bool b) {
  // The items are switched before the gallery itself.
  for (const auto& item : items) item->Enable(b);
  Ctrl::Enable(b);
}

}  // namespace GUI_EX
