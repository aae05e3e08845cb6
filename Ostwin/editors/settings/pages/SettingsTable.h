#pragma once
// ORV::SettingsTable: the table of the settings pages (Colors, Static, Game
// Setting, Version, Statistics, Language, the plug-in lists and the
// "Function" dialog's arguments): a header of column titles over rows of
// text cells, a current row chosen by the mouse or the arrow keys, optional
// cell painters per column (the colour swatch of the Colors page) and
// in-place editing of the cells the owner makes editable.
//
// Editing: a double click on an editable cell, or Enter or F2 on the current
// row (its first editable column), lays the cell's editor over it (a text
// field, an integer field or a drop list of choices). Enter or leaving the
// field commits, Escape cancels; a committed text that differs from the
// cell's goes to WhenEdit, and the owner decides what the cell then shows
// (it refills the rows). Rows that do not fit scroll under the fixed
// header with a vertical kit scroll bar (shown only when needed); owners
// that change `rows` call Refresh, which also sets the bar. The kit has no
// grid control; this one holds no data of its own beyond the texts it
// shows.
//
// Owns copies of its texts and its editors (members, in its child list);
// a member of its page.
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "Ctrl.h"
#include "DropListEx.h"
#include "EditIntExt.h"
#include "ScrollBarEx.h"
#include "TextField.h"

namespace ORV {

// How a cell is edited in place.
struct CellEdit {
  enum Kind { kNone, kText, kNumber, kChoice } kind = kNone;
  int maxChars = 0;              // text: 0 for no limit
  int min = 0, max = 0;          // number
  std::vector<QString> choices;  // choice
};

class SettingsTable : public Upp::Ctrl {
 public:
  static constexpr int kRowHeight = 22;

  // Paints one cell of a column in place of its text.
  using CellPainter = std::function<void(Upp::Draw&, const QRect&, const QString& value)>;

  struct Column {
    QString title;
    CellPainter painter;  // empty: the text
  };

  SettingsTable();

  std::vector<Column> columns;
  std::vector<std::vector<QString>> rows;
  int current = -1;
  // The current row changed (by the mouse, the keys or an edit's start).
  Upp::Event<> WhenCursor;
  // Which cells are edited and how; empty: none.
  std::function<CellEdit(int row, int column)> editOf;
  // A double click on a row whose cell there is not edited in place.
  Upp::Event<int> WhenDoubleRow;
  // A committed edit whose text differs from the cell's.
  Upp::Event<int, int, const QString&> WhenEdit;

  // Repaints and fits the scroll bar to the rows.
  void Refresh();
  // The first pixel of the rows shown under the header.
  int ScrollPos() const { return scroll_.Get(); }
  GUI_EX::ScrollBarEx& ScrollBar() { return scroll_; }

  // The cell's rectangle in view coordinates (row 0 is the first below the
  // header), scrolled.
  QRect CellRect(int row, int column) const;
  // (row, column) under p, or (-1, -1).
  std::pair<int, int> CellAt(QPoint p) const;

  // Lays the cell's editor over it; false when the cell is not editable.
  bool StartEdit(int row, int column);
  // Ends a running edit, handing the text on when `commit`.
  void EndEdit(bool commit);
  bool IsEditing() const { return editRow_ >= 0; }
  TextField& TextEditor() { return text_; }
  GUI_EX::EditIntExt& NumberEditor() { return number_; }
  GUI_EX::DropListEx& ChoiceEditor() { return choice_; }

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  void Layout() override;

 private:
  void SetCurrent(int row);
  int ColumnWidth() const;
  QString EditorText() const;
  void SyncScroll();

  TextField text_;
  GUI_EX::EditIntExt number_;
  GUI_EX::DropListEx choice_;
  LineWatch numberWatch_;
  GUI_EX::ScrollBarEx scroll_;
  int editRow_ = -1, editColumn_ = -1;
  CellEdit::Kind editKind_ = CellEdit::kNone;
  // What the editor showed when the edit started: a cell left as it was
  // keeps its value whole, though its editor holds no more of a long value
  // than its own limit.
  QString editStart_;
};

}  // namespace ORV
