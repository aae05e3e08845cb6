/*
 * A two-column grid of X and Y integers over a copy of the collision points, with one in-place
 * integer editor. Clicks and the Up and Down keys move the picked row and fire WhenCursor. A
 * double click or Enter places the editor over a cell, and Commit passes an accepted value to
 * WhenEdit. The owner writes the result back through SetRow. Replacing or removing rows, and
 * scrolling, close any open edit first, so the editor never stays over a row that has moved.
 */
#include "PointGrid.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdint>

#include "Font.h"
#include "KeyCodes.h"

namespace ORV::OBJECTVIEW {
namespace {

const QColor kHeaderBack(222, 226, 232);
const QColor kLine(190, 196, 204);
const QColor kPicked(196, 218, 246);
constexpr int kTextLeft = 4;

}  // namespace

PointGrid::PointGrid() {
  // The editor accepts only 16-bit signed integers and refuses an empty text.
  editor_.MinMax(INT16_MIN, INT16_MAX).NotNull();
  editor_.Hide();
  Add(editor_);
  WantFocus();
}

void PointGrid::SetRows(const std::vector<QPoint>& points) {
  // Row indices may change, so an open edit is dropped. The picked row survives only if it still
  // exists, and the first shown row is limited to the new count.
  CancelEdit();
  rows_ = points;
  if (cursor_ >= int(rows_.size())) cursor_ = -1;
  top_ = std::clamp(top_, 0, std::max(0, int(rows_.size()) - 1));
  Refresh();
}

void PointGrid::SetRow(int row, QPoint p) {
  if (row < 0 || row >= int(rows_.size())) return;
  rows_[std::size_t(row)] = p;
  Refresh();
}

void PointGrid::RemoveRow(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  CancelEdit();
  rows_.erase(rows_.begin() + row);
  // Removing the last row while it is picked moves the pick to the new last row, or to -1 when
  // none remain.
  if (cursor_ >= int(rows_.size())) cursor_ = int(rows_.size()) - 1;
  Refresh();
}

QRect PointGrid::CellRect(int row, int column) const {
  // The left column gets the floor of half the width and the right column the rest: a width of 101
  // gives 50 and 51.
  const int half = GetSize().width() / 2;
  const int x = column == 0 ? 0 : half;
  const int cx = column == 0 ? half : GetSize().width() - half;
  // The y position is counted from top_, so rows above the first shown row get negative y.
  return QRect(x, kHeaderHeight + (row - top_) * kRowHeight, cx, kRowHeight);
}

QPoint PointGrid::CellAt(QPoint p) const {
  // The column is decided by the half of the width the point falls in; points in the header get
  // row -1.
  const int column = p.x() < GetSize().width() / 2 ? 0 : 1;
  if (p.y() < kHeaderHeight) return QPoint(column, -1);
  const int row = top_ + (p.y() - kHeaderHeight) / kRowHeight;
  return QPoint(column, row < int(rows_.size()) ? row : -1);
}

void PointGrid::Pick(int row) {
  // WhenCursor fires only when the picked row actually changes.
  if (row == cursor_) return;
  cursor_ = row;
  Refresh();
  WhenCursor();
}

void PointGrid::StartEdit(int row, int column) {
  if (row < 0 || row >= int(rows_.size())) return;
  Pick(row);
  editRow_ = row;
  editColumn_ = column == 0 ? 0 : 1;
  const QPoint p = rows_[std::size_t(row)];
  editor_.SetData(editColumn_ == 0 ? p.x() : p.y());
  editor_.SetRect(CellRect(row, editColumn_));
  editor_.Show();
  editor_.SetFocus();
  editor_.Line().selectAll();
}

void PointGrid::CancelEdit() {
  if (editRow_ < 0) return;
  editRow_ = -1;
  // Focus goes back to the grid only if the editor held it, so closing the editor never pulls
  // focus from elsewhere.
  const bool focused = editor_.HasFocusDeep();
  editor_.Hide();
  if (focused) SetFocus();
}

void PointGrid::Commit() {
  if (editRow_ < 0) return;
  if (editor_.IsRejected()) return;  // stays open, shown as refused
  // The values are read before CancelEdit, because it resets editRow_.
  const int row = editRow_, column = editColumn_, value = editor_.GetData().ToInt();
  CancelEdit();
  if (WhenEdit) WhenEdit(row, column, value);
}

void PointGrid::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const QFont font = Upp::StdFont();
  const int textTop = (kRowHeight - QFontMetrics(font).height()) / 2;
  w.DrawRect(0, 0, sz.width(), sz.height(), Qt::white);
  w.DrawRect(0, 0, sz.width(), kHeaderHeight, kHeaderBack);
  w.DrawText(kTextLeft, (kHeaderHeight - QFontMetrics(font).height()) / 2, QStringLiteral("X"), font,
             Qt::black);
  w.DrawText(sz.width() / 2 + kTextLeft, (kHeaderHeight - QFontMetrics(font).height()) / 2,
             QStringLiteral("Y"), font, Qt::black);
  for (int row = top_; row < int(rows_.size()); ++row) {
    const QRect r = CellRect(row, 0);
    // Stops at the first row that starts below the visible area.
    if (r.y() >= sz.height()) break;
    if (row == cursor_) w.DrawRect(0, r.y(), sz.width(), kRowHeight, kPicked);
    const QPoint p = rows_[std::size_t(row)];
    w.DrawText(kTextLeft, r.y() + textTop, QString::number(p.x()), font, Qt::black);
    w.DrawText(sz.width() / 2 + kTextLeft, r.y() + textTop, QString::number(p.y()), font, Qt::black);
    w.DrawRect(0, r.y() + kRowHeight - 1, sz.width(), 1, kLine);
  }
  w.DrawRect(sz.width() / 2, 0, 1, sz.height(), kLine);
  w.DrawRect(0, kHeaderHeight - 1, sz.width(), 1, kLine);
}

void PointGrid::LeftDown(QPoint p, Upp::dword) {
  SetFocus();
  const QPoint cell = CellAt(p);
  if (cell.y() >= 0) Pick(cell.y());
}

void PointGrid::LeftDouble(QPoint p, Upp::dword) {
  const QPoint cell = CellAt(p);
  if (cell.y() >= 0) StartEdit(cell.y(), cell.x());
}

void PointGrid::MouseWheel(QPoint, int zdelta, Upp::dword) {
  // Each 120 units of wheel movement scroll three rows, so a delta of 120 moves the first shown
  // row up by 3. A delta under 120 divides to 0 and scrolls nothing.
  const int steps = zdelta / 120 * kWheelRows;
  const int top = std::clamp(top_ - steps, 0, std::max(0, int(rows_.size()) - 1));
  if (top == top_) return;
  CancelEdit();
  top_ = top;
  Refresh();
}

bool PointGrid::Key(Upp::dword key, int) {
  // The editor's Enter and Escape come up here from its text line.
  if (IsEditing()) {
    if (key == Upp::K_ENTER) return Commit(), true;
    if (key == Upp::K_ESCAPE) return CancelEdit(), true;
    // While editing, keys other than Enter and Escape are left unhandled here.
    return false;
  }
  if (key == Upp::K_ENTER && cursor_ >= 0) {
    // Enter on the picked row opens the editor on the X cell.
    StartEdit(cursor_, 0);
    return true;
  }
  if (key == Upp::K_UP && cursor_ > 0) return Pick(cursor_ - 1), true;
  if (key == Upp::K_DOWN && cursor_ + 1 < int(rows_.size())) return Pick(cursor_ + 1), true;
  return false;
}

}  // namespace ORV::OBJECTVIEW
