#pragma once
// ORV::SettingsTable: the table of the settings window's table pages (Colors,
// Static, Game Setting, Version, Statistics): a header of column titles over
// rows of text cells, a current row chosen by the mouse, and optional cell
// painters per column (the colour swatch of the Colors page). The kit has no
// grid control; this one only shows and selects, the page edits through its
// model. Owns copies of its texts; a member of its page.
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "Ctrl.h"

namespace ORV {

class SettingsTable : public Upp::Ctrl {
 public:
  static constexpr int kRowHeight = 22;

  // Paints one cell of a column in place of its text.
  using CellPainter = std::function<void(Upp::Draw&, const QRect&, const QString& value)>;

  struct Column {
    QString title;
    CellPainter painter;  // empty: the text
  };

  std::vector<Column> columns;
  std::vector<std::vector<QString>> rows;
  int current = -1;
  Upp::Event<> WhenCursor;

  void Paint(Upp::Draw& w) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
};

// The Colors page's swatch: the cell filled with the colour of its value
// 0xRRGGBB, no text.
QColor CellValueColor(std::uint32_t value);
void PaintColorCell(Upp::Draw& w, const QRect& r, const QString& value);

}  // namespace ORV
