/*
 * Runs a pane of 33-pixel rows, each a LabelEx with icon and caption, painted over the skin's TL
 * images; rows beyond what the height holds go to the tool strip as buttons. Add and Layout both
 * call SyncTools, so the strip is rebuilt whenever the row count or the size changes. The mouse
 * handlers track hot, the row under the pointer, and pressed, the row where the left button went
 * down. LeftUp turns pressed into the new cursor and fires WhenSelect then WhenClick; a tool
 * button goes through SelectFromTool, which fires only WhenSelect, and SetCursor fires nothing.
 */
#include "OutLook.h"

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"

namespace GUI_EX {

OutLook::OutLook() {
  BackPaint();
  AddFrame(tool);
  title.NoWantFocus();
}

void OutLook::Add(const QString& text, const QImage& image) {
  LabelEx label;
  label.ink = Qt::white;
  label.SetFont(Upp::StdFontBold(12));
  label.SetText(text);
  label.SetImage(image);
  label.textHAlign = label.imageHAlign = LabelEx::LEFT;
  label.textVAlign = label.imageVAlign = LabelEx::CENTER;
  rows.push_back(label);
  SyncTools();
  Refresh();
}

void OutLook::SetTitle(const QString& text) {
  if (!hasTitle_) {
    hasTitle_ = true;
    title.Height(kTitleHeight);
    AddFrame(title);
    RefreshParentLayout();
    SyncLayout();
  }
  title.label.SetText(text);
  title.Refresh();
  Refresh();
}

void OutLook::SetCursor(int i) {
  cursor = i;
  Refresh();
}

// For example, a height of 100 holds 100 / 33 = 3 rows, or fewer if the pane has fewer rows.
int OutLook::GetShownCount() const { return std::min(GetCount(), GetSize().height() / kRowHeight); }

int OutLook::RowAt(QPoint p) const {
  if (p.x() < 0 || p.x() >= GetSize().width() || p.y() < 0) return -1;
  const int row = p.y() / kRowHeight;
  // A point below the last shown row, in the slack at the bottom, gives -1.
  return row < GetShownCount() ? row : -1;
}

void OutLook::SyncTools() {
  tool.Clear();
  // The strip holds rows from the first one that does not fit up to the last; each lambda captures
  // its own j, so each button selects its own row.
  for (int j = GetShownCount(); j < GetCount(); ++j)
    tool.Add(rows[size_t(j)], [this, j] { SelectFromTool(j); });
}

void OutLook::SelectFromTool(int row) {
  // As with the rows, picking the current item again does nothing.
  if (row == cursor) return;
  cursor = row;
  Refresh();
  WhenSelect();
}

void OutLook::Layout() { SyncTools(); }

void OutLook::Paint(Upp::Draw& w) {
  const int W = GetSize().width(), H = GetSize().height();
  // The loop runs to H / kRowHeight inclusive, so the partial row at the bottom also gets a
  // background; a height of 100 paints four backgrounds, the last starting at 99 and reaching past
  // the bottom.
  for (int i = 0; i <= H / kRowHeight; ++i)
    DrawImageMargins(w, 0, kRowHeight * i, W, kRowHeight, GUI_EX_O2010B::TL0(), 5);
  const int shown = GetShownCount();
  for (int j = 0; j < shown; ++j) {
    const QRect r(0, kRowHeight * j, W, kRowHeight);
    QImage state;
    // The cursor row takes TL3 when it is also hot and TL2 otherwise; a pressed row that is not
    // the cursor takes TL2, a row that is only hot takes TL1, and any other row keeps just the
    // background.
    if (j == cursor)
      state = j == hot ? GUI_EX_O2010B::TL3() : GUI_EX_O2010B::TL2();
    else if (j == pressed)
      state = GUI_EX_O2010B::TL2();
    else if (j == hot)
      state = GUI_EX_O2010B::TL1();
    if (!state.isNull()) DrawImageMargins(w, r.x(), r.y(), r.width(), r.height(), state, 5);
    rows[size_t(j)].Paint(w, r);
  }
}

void OutLook::MouseMove(QPoint p, Upp::dword) {
  // While the mouse is captured, hot is not updated.
  if (!Active() || HasCapture()) return;
  const int row = RowAt(p);
  if (row == hot) return;
  hot = row;
  Refresh();
}

void OutLook::LeftDown(QPoint p, Upp::dword) {
  if (!Active()) return;
  const int row = RowAt(p);
  if (row >= 0) pressed = row;
  Refresh();
}

void OutLook::LeftUp(QPoint, Upp::dword) {
  ReleaseCapture();
  // The press ends here whatever it chose, so no row keeps the pressed look.
  const int chosen = pressed;
  pressed = -1;
  Refresh();
  // A release with no press, or on the row already selected, changes nothing and fires nothing.
  if (!Active() || chosen < 0 || chosen == cursor) return;
  cursor = chosen;
  WhenSelect();
  WhenClick();
}

void OutLook::RightUp(QPoint, Upp::dword) {
  if (!Active()) return;
  WhenRightUp();
  Refresh();
}

void OutLook::MouseLeave() {
  hot = -1;
  Refresh();
}

}  // namespace GUI_EX
