#include "EditString.h"

#include <algorithm>

#include "DrawHelpers.h"
#include "Font.h"

namespace Upp {
namespace {
constexpr int kTextLeft = 2;
}  // namespace

EditString::EditString() { WantFocus(); }

void EditString::SetText(const QString& text) {
  text_ = text;
  cursor_ = int(text_.size());
  Refresh();
}

int EditString::CaretX(int i) const { return kTextLeft + GUI_EX::GetTextWidth(StdFont(), text_.left(i)); }

void EditString::Paint(Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), IsEnabled() ? QColor(Qt::white) : QColor(240, 240, 240));
  const QFont font = StdFont();
  const int fontHeight = QFontMetrics(font).height();
  const int y = (sz.height() - fontHeight) / 2;
  w.DrawText(kTextLeft, y, text_, font, IsEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
  if (HasFocus()) w.DrawRect(CaretX(cursor_), y, 1, fontHeight, QColor(Qt::black));
}

void EditString::LeftDown(QPoint p, dword) {
  if (!IsEnabled()) return;
  SetFocus();
  // The caret goes to the character boundary nearest the click.
  int best = 0;
  for (int i = 1; i <= int(text_.size()); ++i)
    if (std::abs(CaretX(i) - p.x()) < std::abs(CaretX(best) - p.x())) best = i;
  cursor_ = best;
  Refresh();
}

bool EditString::Key(dword key, int) {
  if (!IsEnabled() || IsReadOnly()) return false;
  const int n = int(text_.size());
  bool changed = false;
  switch (key) {
    case K_LEFT:
      cursor_ = std::max(cursor_ - 1, 0);
      break;
    case K_RIGHT:
      cursor_ = std::min(cursor_ + 1, n);
      break;
    case K_HOME:
      cursor_ = 0;
      break;
    case K_END:
      cursor_ = n;
      break;
    case K_BACKSPACE:
      if (cursor_ == 0) return true;
      text_.remove(--cursor_, 1);
      changed = true;
      break;
    case K_DELETE:
      if (cursor_ == n) return true;
      text_.remove(cursor_, 1);
      changed = true;
      break;
    default:
      // A typed character arrives as its code, above the control characters.
      if (key < 32 || key >= K_DELTA) return false;
      const char32_t c = key;
      const QString typed = QString::fromUcs4(&c, 1);
      text_.insert(cursor_, typed);
      cursor_ += int(typed.size());
      changed = true;
  }
  Refresh();
  if (changed) WhenAction();
  return true;
}

}  // namespace Upp
