#include "SettingsTable.h"

#include "Draw.h"
#include "Font.h"

namespace ORV {

QColor CellValueColor(std::uint32_t v) {
  return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

void PaintColorCell(Upp::Draw& w, const QRect& r, const QString& value) {
  w.DrawRect(r, CellValueColor(value.toUInt(nullptr, 0)));
}

void SettingsTable::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(QRect(QPoint(0, 0), sz), Qt::white);
  if (columns.empty()) return;
  const QFont font = Upp::StdFont();
  const int colWidth = sz.width() / int(columns.size());
  const int textTop = (kRowHeight - Upp::GetFontHeight(font)) / 2;
  const QColor grid(214, 214, 214);
  w.DrawRect(0, 0, sz.width(), kRowHeight, QColor(240, 240, 240));
  for (std::size_t c = 0; c < columns.size(); ++c)
    w.DrawText(int(c) * colWidth + 4, textTop, columns[c].title, font, QColor(40, 40, 40));
  w.DrawRect(0, kRowHeight - 1, sz.width(), 1, grid);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int y = kRowHeight * int(r + 1);
    const bool cur = int(r) == current;
    if (cur) w.DrawRect(0, y, sz.width(), kRowHeight - 1, QColor(51, 153, 255));
    for (std::size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
      const QRect cell(int(c) * colWidth, y, colWidth - 1, kRowHeight - 1);
      if (columns[c].painter)
        columns[c].painter(w, cell, rows[r][c]);
      else
        w.DrawText(cell.x() + 4, y + textTop, rows[r][c], font, cur ? Qt::white : Qt::black);
    }
    w.DrawRect(0, y + kRowHeight - 1, sz.width(), 1, grid);
  }
  for (std::size_t c = 1; c < columns.size(); ++c)
    w.DrawRect(int(c) * colWidth - 1, 0, 1, kRowHeight * int(rows.size() + 1), grid);
}

void SettingsTable::LeftDown(QPoint p, Upp::dword) {
  const int row = p.y() / kRowHeight - 1;
  const int pick = p.y() >= kRowHeight && row < int(rows.size()) ? row : -1;
  if (pick == current) return;
  current = pick;
  Refresh();
  WhenCursor();
}

}  // namespace ORV
