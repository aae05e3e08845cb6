// Painting of the multi-line editor: cells, selection, tabs and the caret.
#include <algorithm>

#include "Font.h"
#include "LineEdit.h"
#include "TextColumns.h"

namespace GUI_EX {

using namespace Upp;

void LineEdit::HighlightLine(int, std::vector<HighlightCell>&, int) {}

void LineEdit::Paint(Draw& w) {
  paintCount++;
  const QSize sz = GetSize();
  const QPoint s = sb_.Get();
  const QColor paper = noBackground_                 ? QColor()
                       : IsEditable() && IsEnabled() ? colours_[PAPER_NORMAL]
                                                     : colours_[PAPER_READONLY];
  int l = 0, h = 0;
  if (!IsEnabled() || !text_.GetSelection(l, h)) l = h = -1;
  int y = 0;
  for (int line = s.y(); line < text_.GetLineCount() && y < sz.height(); line++, y += cell_.height())
    if (w.IsPainting(QRect(0, y, sz.width(), cell_.height()))) PaintLine(w, line, y, l, h);
  if (y < sz.height() && paper.isValid()) w.DrawRect(0, y, sz.width(), sz.height() - y, paper);
  if (HasFocus()) w.DrawRect(caretRect_, colours_[INK_NORMAL]);
  if (dropCaret_) PaintDropCaret(w);
  scrollerPos_ = s;
}

void LineEdit::PaintLine(Draw& w, int line, int y, int selL, int selH) {
  const QString& t = text_.GetLine(line);
  const int n = int(t.size());
  const int linePos = text_.GetPos(line);
  const int cx = cell_.width(), cy = cell_.height();
  const int width = GetSize().width();
  const int firstColumn = sb_.x.Get();

  HighlightCell plain;
  plain.ink = colours_[IsEnabled() ? INK_NORMAL : INK_DISABLED];
  plain.paper = noBackground_                 ? QColor()
                : IsEditable() && IsEnabled() ? colours_[PAPER_NORMAL]
                                              : colours_[PAPER_READONLY];
  std::vector<HighlightCell> cells(size_t(n) + 1, plain);
  for (int i = 0; i < n; i++) cells[size_t(i)].chr = t[i].unicode();
  HighlightLine(line, cells, linePos);
  const bool lastLine = line + 1 >= text_.GetLineCount();
  for (int i = 0; i <= n; i++)
    if (linePos + i >= selL && linePos + i < selH && (i < n || !lastLine)) {
      cells[size_t(i)].paper = colours_[PAPER_SELECTED];
      cells[size_t(i)].ink = colours_[INK_SELECTED];
    }

  auto fontOf = [&](const HighlightCell& c) {
    QFont f = font_;
    f.setBold(c.bold);
    f.setItalic(c.italic);
    f.setUnderline(c.underline);
    return f;
  };
  auto border = [&](int fromColumn, int toColumn) {
    if (borderColumn_ > 0 && borderColumn_ >= fromColumn && borderColumn_ < toColumn)
      w.DrawRect((borderColumn_ - firstColumn) * cx, y, 1, cy, borderColour_);
  };
  int endX = 0;
  for (int pass = 0; pass < 2; pass++) {
    int column = 0;
    for (int i = 0; i < n;) {
      const HighlightCell& c = cells[size_t(i)];
      const int x = (column - firstColumn) * cx;
      if (x >= width) break;  // the rest of the line lies beyond the right edge
      if (c.chr == u'\t') {
        const int next = NextColumn(column, u'\t', tabSize_);
        const int tw = (next - column) * cx;
        if (pass == 0) {
          if (c.paper.isValid()) w.DrawRect(x, y, tw, cy, c.paper);
          if (showTabs_ && c.paper != colours_[PAPER_SELECTED]) {
            const QColor sign(165, 191, 237);
            w.DrawRect(x + 2, y + cy / 2, std::max(tw - 4, 1), 1, sign);
            w.DrawRect(x + tw - 3, y + 3, 1, std::max(cy - 6, 1), sign);
          }
          border(column, next);
        }
        column = next;
        i++;
        continue;
      }
      const bool dbl = IsDoubleWidth(c.chr);
      int j = i + 1;
      while (j < n && j - i < 128 && cells[size_t(j)].chr != u'\t' && cells[size_t(j)].LooksLike(c) &&
             IsDoubleWidth(cells[size_t(j)].chr) == dbl)
        j++;
      const int step = dbl ? 2 : 1;
      const int runColumns = (j - i) * step;
      if (x + runColumns * cx > 0) {
        if (pass == 0) {
          if (c.paper.isValid()) w.DrawRect(x, y, runColumns * cx, cy, c.paper);
          border(column, column + runColumns);
        } else {
          const QFont f = fontOf(c);
          const int ty = y + ascent_ - GetFontAscent(f);
          if (dbl) {
            for (int k = i; k < j; k++)
              w.DrawText(x + (k - i) * 2 * cx, ty, QString(QChar(cells[size_t(k)].chr)), f, c.ink);
          } else {
            w.DrawText(x, ty, t.mid(i, j - i), f, c.ink);
          }
        }
      }
      column += runColumns;
      i = j;
    }
    if (pass == 0) {
      endX = std::max((column - firstColumn) * cx, 0);
      const HighlightCell& end = cells[size_t(n)];
      if (end.paper.isValid() && endX < width) w.DrawRect(endX, y, width - endX, cy, end.paper);
      if (borderColumn_ > 0 && borderColumn_ >= column)
        w.DrawRect((borderColumn_ - firstColumn) * cx, y, 1, cy, borderColour_);
    }
  }
}

}  // namespace GUI_EX
