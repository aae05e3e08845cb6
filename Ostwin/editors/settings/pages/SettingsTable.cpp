/*
 * Implements the settings table. Rows are painted under a fixed header and scrolled by pixel.
 * Refresh and Layout keep the scroll bar in step with the rows. SetCurrent moves the current row
 * and fires WhenCursor. Three hidden editors do the in-place editing: StartEdit places and shows
 * one, and EndEdit hides it and reports a changed text through WhenEdit. While an edit runs,
 * editRow_ is at least 0, and clicks, scrolling and new edits end it first.
 */
#include "SettingsTable.h"

#include <QPointer>
#include <algorithm>

#include "Draw.h"
#include "Font.h"
#include "ShownText.h"

namespace ORV {

SettingsTable::SettingsTable() {
  WantFocus();
  // One arrow step of the bar is one row.
  AddFrame(scroll_.Vert().AutoHide().SetLine(kRowHeight));
  scroll_.WhenScroll = [this] {
    // The editor sits where its cell was before the scroll, so the edit is committed and closed.
    EndEdit(true);
    Upp::Ctrl::Refresh();
  };
  // The three editors are permanent children, hidden until an edit lays one over its cell.
  for (Upp::Ctrl* editor : {static_cast<Upp::Ctrl*>(&text_), static_cast<Upp::Ctrl*>(&number_),
                            static_cast<Upp::Ctrl*>(&choice_)}) {
    Add(*editor);
    editor->Hide();
  }
  text_.WhenEnter = [this] { EndEdit(true); };
  text_.WhenEscape = [this] { EndEdit(false); };
  // Losing focus commits, as Enter does.
  text_.WhenFocusOut = [this] { EndEdit(true); };
  numberWatch_.enter = [this] { EndEdit(true); };
  numberWatch_.escape = [this] { EndEdit(false); };
  numberWatch_.focusOut = [this] { EndEdit(true); };
  numberWatch_.Watch(number_.Line());
  // A drop-list edit commits as soon as a choice is made.
  choice_.WhenSelect = [this] { EndEdit(true); };
}

void SettingsTable::Refresh() {
  SyncScroll();
  Upp::Ctrl::Refresh();
}

void SettingsTable::Layout() { SyncScroll(); }

void SettingsTable::SyncScroll() {
  // The page is the height under the header. For example, 200 pixels with 10 rows gives page 178
  // and total 220, so 42 pixels can scroll.
  const int page = std::max(0, GetSize().height() - kRowHeight);
  const int total = kRowHeight * int(rows.size());
  // Sets the bar only when its page or total changed, and keeps the current position.
  if (scroll_.GetPage() != page || scroll_.GetTotal() != total) scroll_.Set(scroll_.Get(), page, total);
}

// Each wheel notch scrolls three rows.
void SettingsTable::MouseWheel(QPoint, int zdelta, Upp::dword) { scroll_.Wheel(zdelta, 3); }

int SettingsTable::ColumnWidth() const {
  // Columns share the width equally; pixels left over by the integer division stay at the right.
  return columns.empty() ? 0 : GetSize().width() / int(columns.size());
}

QRect SettingsTable::CellRect(int row, int column) const {
  const int cw = ColumnWidth();
  // Row 0 begins under the header. For example, row 2 with scroll 10 gives y = 22·3 − 10 = 56. One
  // pixel is kept off each size for the grid lines.
  return QRect(column * cw, kRowHeight * (row + 1) - scroll_.Get(), cw - 1, kRowHeight - 1);
}

std::pair<int, int> SettingsTable::CellAt(QPoint p) const {
  const int cw = ColumnWidth();
  if (p.y() < kRowHeight || cw <= 0 || p.x() < 0) return {-1, -1};
  // The inverse of CellRect: y 56 with scroll 10 gives (56 − 22 + 10) / 22 = 2.
  const int row = (p.y() - kRowHeight + scroll_.Get()) / kRowHeight;
  const int column = p.x() / cw;
  if (row >= int(rows.size()) || column >= int(columns.size())) return {-1, -1};
  return {row, column};
}

void SettingsTable::SetCurrent(int row) {
  // Scrolls to the row even when it is already current.
  if (row >= 0) scroll_.ScrollInto(row * kRowHeight);
  if (row == current) return;
  current = row;
  Refresh();
  WhenCursor();
}

bool SettingsTable::StartEdit(int row, int column) {
  if (row < 0 || row >= int(rows.size()) || column < 0 || column >= int(columns.size()) || !editOf)
    return false;
  const CellEdit how = editOf(row, column);
  if (how.kind == CellEdit::kNone) return false;
  EndEdit(true);
  // SetCurrent fires WhenCursor, whose handler may destroy the table or shrink the rows. The guard
  // and the size check below detect both cases.
  QPointer<SettingsTable> self(this);
  SetCurrent(row);
  if (!self || row >= int(rows.size())) return false;
  const QString value =
      column < int(rows[std::size_t(row)].size()) ? rows[std::size_t(row)][std::size_t(column)] : QString();
  // Grown by one pixel so the editor also covers the cell's grid lines.
  const QRect cell = CellRect(row, column).adjusted(0, 0, 1, 1);
  editRow_ = row;
  editColumn_ = column;
  editKind_ = how.kind;
  Upp::Ctrl* editor = nullptr;
  switch (how.kind) {
    case CellEdit::kText:
      text_.MaxChars(how.maxChars);
      text_.SetText(value);
      text_.Line().selectAll();
      editor = &text_;
      break;
    case CellEdit::kNumber:
      number_.MinMax(how.min, how.max);
      number_.SetData(Upp::Value(value.toInt()));
      number_.Line().selectAll();
      editor = &number_;
      break;
    default:
      choice_.Clear();
      for (const QString& c : how.choices) choice_.Add(c);
      // Selects the choice whose text matches the cell's.
      choice_.SetIndex(int(std::find(how.choices.begin(), how.choices.end(), value) - how.choices.begin()));
      editor = &choice_;
      break;
  }
  // Read back from the editor after its limits applied, so an untouched cell compares equal even
  // when the editor could not hold all of it.
  editStart_ = EditorText();
  editor->SetRect(cell);
  editor->Show();
  editor->SetFocus();
  return true;
}

QString SettingsTable::EditorText() const {
  switch (editKind_) {
    case CellEdit::kText:
      return text_.GetText();
    case CellEdit::kNumber:
      // A number counts without surrounding spaces.
      return number_.GetText().trimmed();
    default:
      return choice_.GetData().ToString();
  }
}

void SettingsTable::EndEdit(bool commit) {
  // With no running edit, EndEdit does nothing, so the editor's focus-out after a finished edit is
  // harmless.
  if (editRow_ < 0) return;
  const int row = editRow_, column = editColumn_;
  const QString text = EditorText();
  // Hiding the editor takes its focus away, which must not end the edit a
  // second time.
  editRow_ = editColumn_ = -1;
  // Checked before hiding, because hiding moves focus away.
  const bool hadFocus = HasFocusDeep();
  for (Upp::Ctrl* editor : {static_cast<Upp::Ctrl*>(&text_), static_cast<Upp::Ctrl*>(&number_),
                            static_cast<Upp::Ctrl*>(&choice_)})
    editor->Hide();
  // Focus goes back to the table, so the arrow keys keep working after an edit.
  if (hadFocus) SetFocus();
  Refresh();
  // Nothing is reported on cancel, when the row has gone, or when the text is still the one the
  // edit started with.
  if (!commit || row >= int(rows.size()) || text == editStart_) return;
  const auto& cells = rows[std::size_t(row)];
  if (column < int(cells.size()) && cells[std::size_t(column)] == text) return;
  WhenEdit(row, column, text);
}

void SettingsTable::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(QRect(QPoint(0, 0), sz), Qt::white);
  if (columns.empty()) return;
  const QFont font = Upp::StdFont();
  const int colWidth = ColumnWidth();
  const int textTop = (kRowHeight - Upp::GetFontHeight(font)) / 2;
  const QColor grid(214, 214, 214);
  // Painting starts at the first row the scroll reaches.
  const int first = scroll_.Get() / kRowHeight;
  int bottom = kRowHeight;
  for (std::size_t r = std::size_t(first); r < rows.size(); ++r) {
    const int y = CellRect(int(r), 0).y();
    if (y >= sz.height()) break;
    const bool cur = int(r) == current;
    if (cur) w.DrawRect(0, y, sz.width(), kRowHeight - 1, QColor(51, 153, 255));
    for (std::size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
      const QRect cell = CellRect(int(r), int(c));
      // A column painter takes the place of the text. Text is cut to fit between the cell's left
      // edge and the table's right edge.
      if (columns[c].painter)
        columns[c].painter(w, cell, rows[r][c]);
      else
        w.DrawText(cell.x() + 4, y + textTop, GUI_EX::ShownText(rows[r][c], sz.width() - cell.x() - 4), font,
                   cur ? Qt::white : Qt::black);
    }
    w.DrawRect(0, y + kRowHeight - 1, sz.width(), 1, grid);
    bottom = y + kRowHeight;
  }
  // The column lines stop at the bottom of the last row painted.
  for (std::size_t c = 1; c < columns.size(); ++c) w.DrawRect(int(c) * colWidth - 1, 0, 1, bottom, grid);
  // The header stays put over the scrolled rows.
  w.DrawRect(0, 0, sz.width(), kRowHeight, QColor(240, 240, 240));
  for (std::size_t c = 0; c < columns.size(); ++c) {
    w.DrawText(int(c) * colWidth + 4, textTop, columns[c].title, font, QColor(40, 40, 40));
    if (c) w.DrawRect(int(c) * colWidth - 1, 0, 1, kRowHeight, grid);
  }
  w.DrawRect(0, kRowHeight - 1, sz.width(), 1, grid);
}

void SettingsTable::LeftDown(QPoint p, Upp::dword) {
  EndEdit(true);
  SetFocus();
  // A click on the header or below the rows sets current to -1.
  SetCurrent(CellAt(p).first);
}

void SettingsTable::LeftDouble(QPoint p, Upp::dword keyflags) {
  const auto [row, column] = CellAt(p);
  // A double click on an editable cell edits it; anywhere else it selects the row and reports it
  // through WhenDoubleRow.
  if (StartEdit(row, column)) return;
  LeftDown(p, keyflags);
  if (row >= 0) WhenDoubleRow(row);
}

bool SettingsTable::Key(Upp::dword key, int) {
  switch (key) {
    case Upp::K_UP:
      // Up and Down are consumed even at the ends of the list.
      if (current > 0) SetCurrent(current - 1);
      return true;
    case Upp::K_DOWN:
      if (current + 1 < int(rows.size())) SetCurrent(current + 1);
      return true;
    case Upp::K_ENTER:
    case Upp::K_F2:
      // Edits the first editable column of the current row. With no current row or none editable,
      // the key is passed on.
      for (int c = 0; c < int(columns.size()); ++c)
        if (StartEdit(current, c)) return true;
      return false;
    default:
      return false;
  }
}

}  // namespace ORV
