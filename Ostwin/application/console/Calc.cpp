#include "Calc.h"

#include <QFontMetrics>
#include <algorithm>

namespace ORV {

namespace {

constexpr int kMargin = 4;

QImage Blank() {
  QImage image(3 * kMargin, 3 * kMargin, QImage::Format_RGBA8888);
  image.fill(Qt::white);
  return image;
}

}  // namespace

Calc::Calc(int budgetMs) : console_(Text(), budgetMs), margin_(Blank(), kMargin) {
  NoHorzScrollbar(true);
  RemoveFrame(Bar());
  AddFrame(margin_);
}

// The margin is a member: out of the frame chain before it goes.
Calc::~Calc() { RemoveFrame(margin_); }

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
