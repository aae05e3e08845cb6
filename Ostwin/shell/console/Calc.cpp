#include "Calc.h"

#include <QFontMetrics>
#include <algorithm>

namespace ORV {

Calc::Calc(int budgetMs) : console_(Text(), budgetMs) {
  NoHorzScrollbar(true);
  RemoveFrame(Bar());
}

int Calc::Columns() const {
  const int x = QFontMetrics(GetFont()).horizontalAdvance(u'x');
  return std::max(GetSize().width() / std::max(x, 1), 1);
}

void Calc::Execute() {
  Text().NextUndo();
  console_.Execute(Columns());
  SyncCaret();
}

bool Calc::Key(Upp::dword key, int count) {
  if (key != Upp::K_ENTER) return CodeEditor::Key(key, count);
  if (IsEditable()) Execute();
  return true;
}

void Calc::LeftDouble(QPoint p, Upp::dword keyflags) {
  CodeEditor::LeftDouble(p, keyflags);
  // The editor selects at least the character under the mouse; a blank one
  // (a double click past a line's end) is no word to copy.
  if (IsSelection() && !Text().GetSelectedText().trimmed().isEmpty()) Execute();
}

}  // namespace ORV
