/*
 * Holds a one-line text and a caret counted in UTF-16 units. BoundariesTo measures the text with
 * the standard font from the left margin, one character or surrogate pair at a time, up to the
 * first boundary past a given x. Paint uses these boundaries to clip the drawn text and place the
 * caret, and LeftDown uses them to snap a click to the nearest boundary. Key moves the caret or
 * edits around it, and runs WhenAction only when the text changed.
 */
#include "EditString.h"

#include <algorithm>
#include <vector>

#include "DrawHelpers.h"
#include "Font.h"

namespace Upp {
namespace {
constexpr int kTextLeft = 2;
}  // namespace

EditString::EditString() { WantFocus(); }

void EditString::SetText(const QString& text) {
  text_ = text;
  // The caret goes to the end of the new text.
  cursor_ = int(text_.size());
  Refresh();
}

std::vector<EditString::Boundary> EditString::BoundariesTo(int x) const {
  // The field never scrolls: what lies right of its width is never shown,
  // so a long text costs only the characters up to the first past x.
  const QFontMetrics fm(StdFont());
  std::vector<Boundary> boundaries{{0, kTextLeft}};
  for (int at = 0, left = kTextLeft; at < int(text_.size()) && left <= x;) {
    // A surrogate pair is measured as one character so no boundary falls inside it; a high
    // surrogate in the last unit counts alone.
    const int units = text_[at].isHighSurrogate() && at + 1 < int(text_.size()) ? 2 : 1;
    left += fm.horizontalAdvance(text_.mid(at, units));
    at += units;
    boundaries.push_back({at, left});
  }
  return boundaries;
}

void EditString::Paint(Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), IsEnabled() ? QColor(Qt::white) : QColor(240, 240, 240));
  const QFont font = StdFont();
  const int fontHeight = QFontMetrics(font).height();
  const int y = (sz.height() - fontHeight) / 2;
  const std::vector<Boundary> shown = BoundariesTo(sz.width());
  // Drawn up to the last measured boundary, the first one past the width, so a partly visible
  // character is still drawn.
  w.DrawText(kTextLeft, y, text_.left(shown.back().at), font,
             IsEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
  if (!HasFocus()) return;
  // The caret is drawn only on a measured boundary, so a caret beyond the first boundary past the
  // width is not shown.
  for (const Boundary& b : shown)
    if (b.at == cursor_) w.DrawRect(b.x, y, 1, fontHeight, QColor(Qt::black));
}

void EditString::LeftDown(QPoint p, dword) {
  if (!IsEnabled()) return;
  SetFocus();
  // The caret goes to the character boundary nearest the click.
  const std::vector<Boundary> reached = BoundariesTo(p.x());
  // front() is the start boundary at the left margin, so the list is never empty. Ties keep the
  // earlier boundary. Example: with boundaries at x 2, 9 and 16, a click at 12 picks 9, since 3 is
  // less than 4.
  const Boundary* best = &reached.front();
  for (const Boundary& b : reached)
    if (std::abs(b.x - p.x()) < std::abs(best->x - p.x())) best = &b;
  cursor_ = best->at;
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
      // At either end Backspace and Delete change nothing but still count as handled.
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
      // A character above U+FFFF inserts two units, and the caret moves past both.
      cursor_ += int(typed.size());
      changed = true;
  }
  Refresh();
  if (changed) WhenAction();
  return true;
}

}  // namespace Upp
