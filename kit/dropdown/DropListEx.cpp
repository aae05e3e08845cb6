/*
 * Runs a skinned drop-down box over a DropListPopUp whose cursor is the selection. Add appends
 * rows and enables the box. SetIndex moves the cursor and copies the row's text to the label, and
 * to the edit field in edit mode. GetData reads the text back through the cursor. Drop records the
 * selection, opens the list and installs an application-wide event filter; a press on the box sets
 * pressClosedList_, which LeftUp consumes so the release does not reopen the list. A pick ends in
 * OnPick, a cancel restores dropIndex_, and both remove the filter.
 */
#include "DropListEx.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <utility>

#include "DrawHelpers.h"
#include "Font.h"
#include "GUI_EX_O2010B.h"
#include "Look.h"

namespace GUI_EX {

// The box starts disabled with no entries; Appended enables it when the first row arrives.
DropListEx::DropListEx() {
  WantFocus();
  Disable();
  label.textMargin = 2;
  label.SetFont(Upp::StdFont());
  // The edit field fills the box inside a 1-pixel border and stops at the arrow; it becomes a
  // child only through SetEditable.
  edit.HSizePos(1, kArrowWidth).VSizePos(1, 1);
  edit.SetFrame(Upp::NullFrame());
  list.WhenSelect = [this] { OnPick(); };
  // Moving the list's cursor is no choice: closing without a pick puts the
  // selection back.
  list.WhenCancel = [this] {
    list.SetCursor(dropIndex_);
    // A close without a pick also ends the press watch that Drop installed.
    ListClosed();
  };
  list.Clear();  // no entries, nothing selected
}

// Called right after list.Add, so back() is the row that call appended.
LabelEx& DropListEx::Appended() {
  if (!IsEnabled()) Enable();
  return list.items.back();
}

LabelEx& DropListEx::Add(const QString& text) {
  list.Add(text);
  LabelEx& row = Appended();
  row.textMargin = 4;
  return row;
}

LabelEx& DropListEx::Add(const QImage& image, const QString& text) {
  list.Add(text, image);
  LabelEx& row = Appended();
  row.imageMargin = 4;
  // The text starts after the image as the row shows it: one larger than
  // the row shows at the row's size.
  row.textMargin = row.ImageSizeIn(list.lineCy).width() + 4;
  return row;
}

int DropListEx::GetIndex() const {
  const int i = list.GetCursor();
  // The list cursor can stand outside the entries, for example at -1; every such value reads as
  // -1.
  return i >= 0 && i < list.GetCount() ? i : -1;
}

void DropListEx::SetIndex(int i) {
  // Out of range clears the selection but keeps the label, so a text set by SetText or SetData
  // stays shown.
  if (i < 0 || i >= list.GetCount()) {
    list.SetCursor(-1);
    return;
  }
  list.SetCursor(i);
  SetText(list.items[size_t(i)].text);
}

void DropListEx::SetText(const QString& text) {
  // The edit field covers the label in edit mode, so both get the text; the label keeps the copy
  // that GetText returns.
  if (editMode) edit.SetText(text);
  label.SetText(text);
  Refresh();
}

void DropListEx::Clear() {
  list.SetCursor(0);
  SetText(QString());
  list.Clear();
}

void DropListEx::SetFont(int i, const QFont& font) { list.SetFont(i, font); }

DropListEx& DropListEx::SetEditable(bool on) {
  if (on == editMode) return *this;
  if (on) {
    // Adding the field as a child re-applies its position and seeds it from the label, so it
    // matches the shown text.
    Ctrl::Add(edit);
    edit.HSizePos(1, kArrowWidth).VSizePos(1, 1);
    edit.SetText(label.text);
  } else {
    edit.Remove();
  }
  editMode = on;
  Refresh();
  return *this;
}

DropListEx& DropListEx::SetRect(int x, int y, int cx, int cy) {
  // Every size set here is clamped: with minWidth 80 and minHeight 0, a request of 50×10 gives
  // 80×10.
  Ctrl::SetRect(x, y, std::max(cx, minWidth), std::max(cy, minHeight));
  return *this;
}

void DropListEx::SetMinSize(int cx, int cy) {
  minWidth = cx;
  minHeight = cy;
  const QRect r = GetRect();
  // Re-applying the current rectangle makes a new minimum take effect at once.
  SetRect(r.x(), r.y(), r.width(), r.height());
}

void DropListEx::SetData(const Upp::Value& v) { SetText(v.ToString()); }

Upp::Value DropListEx::GetData() const {
  const int i = GetIndex();
  return Upp::Value(i < 0 ? QString() : list.items[size_t(i)].text);
}

void DropListEx::Restore(const QString& text, int index) {
  // Example: a stored index of 5 with three entries becomes -1, then the first entry with the
  // stored text wins; with no match, SetIndex(-1) clears the selection and leaves the text that
  // SetData showed.
  if (index < 0 || index >= list.GetCount()) {
    index = -1;
    for (int i = 0; i < list.GetCount() && index < 0; ++i)
      if (list.items[size_t(i)].text == text) index = i;
  }
  SetIndex(index);
}

void DropListEx::Serialize(Upp::Stream& s) {
  if (s.IsStoring()) {
    // The text is written before the index, and reading follows the same order.
    s.Writer()->PutPackedString(GetData().ToString().toStdString());
    std::int32_t index = GetIndex();
    s % index;
    return;
  }
  const QString text = QString::fromStdString(s.Reader()->GetPackedString());
  std::int32_t index = 0;
  s % index;
  // On a short or failed read nothing has changed yet.
  if (s.IsError()) return;
  SetData(text);
  Restore(text, index);
}

void DropListEx::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const int W = sz.width(), H = sz.height();
  const bool lit = hot || HasFocus();
  // With the arrow hidden, the box always draws its lit frame.
  DrawImageMargins(w, 0, 0, W, H, lit || !arrowShown ? GUI_EX_O2010B::CBHIG() : GUI_EX_O2010B::CBHIDE(), 1);
  if (arrowShown) {
    // The idle image shows when the box is not lit. The second shows when it is lit with the
    // pointer off the arrow, the fourth when it is pressed over the arrow, and the third when the
    // pointer only hovers over it.
    QImage arrow = !lit         ? GUI_EX_O2010B::CBBUTTON0()
                   : !overArrow ? GUI_EX_O2010B::CBBUTTON1()
                   : pressed    ? GUI_EX_O2010B::CBBUTTON3()
                                : GUI_EX_O2010B::CBBUTTON2();
    w.DrawImage(W - kArrowWidth, 0, arrow);
  }
  if (!editMode) {
    label.ink = IsEnabled() ? QColor(Qt::black) : QColor(Look::MenuDisabledInk);
    // The text area ends 16 pixels short of the right edge, clear of the 14-pixel arrow.
    label.Paint(w, QRect(1, 1, W - 17, H - 3));
  }
}

void DropListEx::MouseMove(QPoint p, Upp::dword) {
  if (!IsEnabled()) return;
  // Example: in a 100-pixel box the arrow zone is x greater than 86.
  overArrow = p.x() > GetSize().width() - kArrowWidth;
  hot = true;
  Refresh();
}

void DropListEx::MouseLeave() {
  if (!IsEnabled()) return;
  hot = false;
  overArrow = false;
  Refresh();
}

void DropListEx::LeftDown(QPoint, Upp::dword) {
  if (!IsEnabled()) return;
  if (IsWantFocus()) SetFocus();
  pressed = true;
  Refresh();
}

void DropListEx::Drop() {
  // Same conditions as Key and Step, so a click, Enter and the wheel agree on when the box
  // responds.
  if (!IsEnabled() || IsReadOnly() || list.GetCount() == 0) return;
  // Opening can run events that destroy this box, and the guard stops the rest from touching it.
  QPointer<DropListEx> self(this);
  // Saved before opening so that a cancel can put the selection back.
  dropIndex_ = GetIndex();
  list.PopUpUnder(this);
  if (!self) return;
  // Ahead of the popups' own watch, which closes the list on this press.
  if (list.open) qApp->installEventFilter(this);
  WhenDrop();
}

bool DropListEx::eventFilter(QObject* watched, QEvent* e) {
  if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && list.open) {
    auto* w = qobject_cast<QWidget*>(watched);
    // A press on the box or any of its children, such as the edit field, counts; only LeftUp reads
    // and clears the flag.
    if (w && (w == this || isAncestorOf(w))) pressClosedList_ = true;
  }
  // The event always goes on, so the popup still closes on this press.
  return Ctrl::eventFilter(watched, e);
}

void DropListEx::ListClosed() { qApp->removeEventFilter(this); }

void DropListEx::LeftUp(QPoint, Upp::dword) {
  if (!IsEnabled()) return;
  pressed = false;
  QPointer<DropListEx> self(this);
  // std::exchange reads and clears the flag together: the one release after a closing press is
  // swallowed, and the next click opens normally.
  if (!std::exchange(pressClosedList_, false)) Drop();
  if (self) Refresh();
}

void DropListEx::Step(int zdelta) {
  if (!IsEnabled() || IsReadOnly() || list.GetCount() == 0) return;
  const int was = GetIndex();
  if (zdelta < 0)
    list.CursorDown();
  else
    list.CursorUp();
  // When the cursor does not move, GetIndex still equals was and no event runs.
  SetIndex(list.GetCursor());
  // The owner shows and stores the entry it was told of last.
  if (GetIndex() != was) WhenSelect();
}

void DropListEx::MouseWheel(QPoint, int zdelta, Upp::dword) { Step(zdelta); }

void DropListEx::ChildMouseEvent(Upp::Ctrl* child, int event, QPoint p, int zdelta, Upp::dword keyflags) {
  QPointer<DropListEx> self(this);
  // The edit field swallows the wheel, so the box steps here; default handling follows only if
  // stepping left the box alive.
  if (child == &edit && (event & ACTION) == MOUSEWHEEL) Step(zdelta);
  if (self) Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

bool DropListEx::Key(Upp::dword key, int) {
  // Only Enter on a list it can open is the box's; Escape, Tab and hot keys
  // go on to the window.
  if (key != Upp::K_ENTER || !IsEnabled() || IsReadOnly() || list.GetCount() == 0) return false;
  Drop();
  return true;
}

void DropListEx::OnPick() {
  // A pick closes the list without WhenCancel, so the press watch ends here.
  ListClosed();
  QPointer<DropListEx> self(this);
  // Re-selecting the list's own cursor copies the picked row's text to the label before the owner
  // is told.
  SetIndex(GetIndex());
  WhenSelect();
  if (self) Refresh();
}

}  // namespace GUI_EX
