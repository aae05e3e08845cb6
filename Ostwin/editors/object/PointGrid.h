#pragma once
// ORV::OBJECTVIEW::PointGrid: the collision page's list of shape points,
// one row per point with its "X" and "Y" cells under a header. A click
// picks a row; a double click on a cell (or Enter on the picked row, X
// first) opens an integer editor over it. Enter in the editor hands the
// value to WhenEdit and closes it; a text that is not an integer of 16
// signed bits stays open in the editor's refused colours, so an edit is
// applied or visibly refused, never dropped; Escape closes the editor
// unchanged. The wheel scrolls the rows.
//
// Ownership: a member of the object editor, which keeps `rows` equal to
// the canvas's points (SetRows, SetRow, RemoveRow). The editor is a child.
#include <QPoint>
#include <functional>
#include <vector>

#include "Ctrl.h"
#include "EditIntExt.h"

namespace ORV::OBJECTVIEW {

class PointGrid : public Upp::Ctrl {
 public:
  static constexpr int kHeaderHeight = 22;
  static constexpr int kRowHeight = 20;
  static constexpr int kWheelRows = 3;

  PointGrid();

  // The row the user picked (-1 none) changed.
  Upp::Event<> WhenCursor;
  // An accepted edit of row `row`, column 0 ("X") or 1 ("Y").
  std::function<void(int row, int column, int value)> WhenEdit;

  void SetRows(const std::vector<QPoint>& points);
  void SetRow(int row, QPoint p);
  void RemoveRow(int row);
  const std::vector<QPoint>& Rows() const { return rows_; }
  int GetCursor() const { return cursor_; }

  // Opens the editor over a cell of a row; nothing outside the rows.
  void StartEdit(int row, int column);
  void CancelEdit();
  bool IsEditing() const { return editRow_ >= 0; }
  GUI_EX::EditIntExt& Editor() { return editor_; }

  // The cell under a point: (column, row), row -1 outside the rows.
  QPoint CellAt(QPoint p) const;
  QRect CellRect(int row, int column) const;

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftDouble(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  bool Key(Upp::dword key, int count) override;

 private:
  void Commit();
  void Pick(int row);

  std::vector<QPoint> rows_;
  int cursor_ = -1;
  int top_ = 0;  // the first row shown
  int editRow_ = -1, editColumn_ = 0;
  GUI_EX::EditIntExt editor_;
};

}  // namespace ORV::OBJECTVIEW
