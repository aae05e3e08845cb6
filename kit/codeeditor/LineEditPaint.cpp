// Painting of the multi-line editor: cells, selection, tabs and the caret.
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

#include "Font.h"
#include "LineEdit.h"
#include "TextColumns.h"

namespace GUI_EX {

using namespace Upp;

void LineEdit::HighlightLine(int, std::vector<HighlightCell>&, int) {}

// Glyphs at exact cell positions from the font's own tables: no text layout
// or shaping on every paint, which made the larger part of painting a
// screen. Characters the font lacks go the general way (the text layout
// finds them in another font).
bool LineEdit::DrawCells(QPainterDraw& w, int x, int y, QStringView text, const HighlightCell& c, int step) {
  QRawFont& raw = rawFonts_[(c.bold ? 1 : 0) | (c.italic ? 2 : 0)];
  if (!raw.isValid()) {
    QFont f = font_;
    f.setBold(c.bold);
    f.setItalic(c.italic);
    raw = QRawFont::fromFont(f);
    if (!raw.isValid()) return false;
  }
  const int n = int(text.size());
  glyphs_.resize(n);
  int count = n;
  if (!raw.glyphIndexesForChars(text.data(), n, glyphs_.data(), &count) || count != n) return false;
  positions_.resize(n);
  for (int i = 0; i < n; i++) {
    if (glyphs_[i] == 0 && !text[i].isSpace()) return false;
    positions_[i] = QPointF(i * step * cell_.width(), 0);
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs_);
  run.setPositions(positions_);
  run.setUnderline(c.underline);
  w.Painter().setPen(c.ink);
  w.Painter().drawGlyphRun(QPointF(x, y + ascent_), run);
  return true;
}

// Painted into a buffer of the view first, then copied in one draw: the
// widget's own paint area excludes its frame children (line bar, scroll
// bars), and on such an area every glyph and fill takes the raster engine's
// slow, thread-dispatched way. Without a background the text is drawn
// directly over what lies below.
void LineEdit::Paint(Draw& w) {
  paintCount++;
  auto* direct = dynamic_cast<QPainterDraw*>(&w);
  const QRect clip = w.GetClip().intersected(QRect(QPoint(), GetSize()));
  if (clip == QRect(QPoint(), GetSize())) fullRepaint_ = false;
  if (!direct || noBackground_ || clip.isEmpty() || !direct->Painter().device()) {
    PaintView(w);
    return;
  }
  const qreal dpr = direct->Painter().device()->devicePixelRatioF();
  const QSize pixels = GetSize() * dpr;
  if (buffer_.size() != pixels) {
    buffer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    buffer_.setDevicePixelRatio(dpr);
  }
  {
    QPainter p(&buffer_);
    QPainterDraw b(p, clip);
    p.setClipping(false);  // only the clip is copied out; a clip would slow every glyph
    PaintView(b);
  }
  for (int y = clip.y(); y < clip.y() + clip.height(); y += kStrip) {
    const QRect band(clip.x(), y, clip.width(), std::min(kStrip, clip.y() + clip.height() - y));
    direct->Painter().drawImage(
        QRectF(band), buffer_,
        QRectF(band.x() * dpr, band.y() * dpr, band.width() * dpr, band.height() * dpr));
  }
}

void LineEdit::PaintView(Draw& w) {
  const QSize sz = GetSize();
  const QPoint s = sb_.Get();
  const QColor paper = noBackground_                 ? QColor()
                       : IsEditable() && IsEnabled() ? colours_[PAPER_NORMAL]
                                                     : colours_[PAPER_READONLY];
  int l = 0, h = 0;
  if (!IsEnabled() || !text_.GetSelection(l, h)) l = h = -1;
  // The plain paper first: the lines then paint only the cells whose paper
  // differs from it.
  if (paper.isValid()) w.DrawRect(w.GetClip().intersected(QRect(QPoint(), sz)), paper);
  int y = 0;
  for (int line = s.y(); line < text_.GetLineCount() && y < sz.height(); line++, y += cell_.height())
    if (w.IsPainting(QRect(0, y, sz.width(), cell_.height()))) PaintLine(w, line, y, l, h, paper);
  if (HasFocus()) w.DrawRect(caretRect_, colours_[INK_NORMAL]);
  if (dropCaret_) PaintDropCaret(w);
  scrollerPos_ = s;
}

// Only the visible part of a line is coloured and drawn: from the character
// at the first visible column to the one past the right edge.
void LineEdit::PaintLine(Draw& w, int line, int y, int selL, int selH, QColor filled) {
  const QString& t = text_.GetLine(line);
  const int n = int(t.size());
  const int linePos = text_.GetPos(line);
  const int cx = cell_.width(), cy = cell_.height();
  const int width = GetSize().width();
  const int firstColumn = sb_.x.Get();
  const int from = IndexAt(line, firstColumn);
  int to = IndexAt(line, firstColumn + width / cx + 1);
  if (to < n) to = text_.NextCharPos(linePos + to) - linePos;  // the whole character across the edge
  const int count = to - from + (to == n ? 1 : 0);             // with the line end when it shows

  HighlightCell plain;
  plain.ink = colours_[IsEnabled() ? INK_NORMAL : INK_DISABLED];
  plain.paper = filled;
  // Paper that the whole view already has needs no fill.
  auto fill = [&](int x, int cx, QColor paper) {
    if (paper.isValid() && paper != filled) w.DrawRect(x, y, cx, cy, paper);
  };
  std::vector<HighlightCell> cells(size_t(count), plain);
  for (int i = from; i < to; i++) cells[size_t(i - from)].chr = t[i].unicode();
  HighlightLine(line, cells, linePos + from);
  const bool lastLine = line + 1 >= text_.GetLineCount();
  for (int i = from; i < from + count; i++)
    if (linePos + i >= selL && linePos + i < selH && (i < n || !lastLine)) {
      cells[size_t(i - from)].paper = colours_[PAPER_SELECTED];
      cells[size_t(i - from)].ink = colours_[INK_SELECTED];
    }
  auto cell = [&](int i) -> const HighlightCell& { return cells[size_t(i - from)]; };
  auto pairAt = [&](int i) { return t[i].isHighSurrogate() && i + 1 < to && t[i + 1].isLowSurrogate(); };

  QPainterDraw* painter = dynamic_cast<QPainterDraw*>(&w);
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
  const int startColumn = ColumnOf(line, from);
  for (int pass = 0; pass < 2; pass++) {
    int column = startColumn;
    for (int i = from; i < to;) {
      const HighlightCell& c = cell(i);
      const int x = (column - firstColumn) * cx;
      if (x >= width) break;  // the rest of the line lies beyond the right edge
      if (c.chr == u'\t') {
        const int next = NextColumn(column, u'\t', tabSize_);
        const int tw = (next - column) * cx;
        if (pass == 0) {
          fill(x, tw, c.paper);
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
      if (pairAt(i)) {  // a character above U+FFFF: two columns, drawn whole
        if (pass == 0) {
          fill(x, 2 * cx, c.paper);
          border(column, column + 2);
        } else {
          const QFont f = fontOf(c);
          w.DrawText(x, y + ascent_ - GetFontAscent(f), t.mid(i, 2), f, c.ink);
        }
        column += 2;
        i += 2;
        continue;
      }
      const bool dbl = IsDoubleWidth(c.chr);
      int j = i + 1;
      while (j < to && j - i < 128 && cell(j).chr != u'\t' && cell(j).LooksLike(c) &&
             IsDoubleWidth(cell(j).chr) == dbl && !pairAt(j))
        j++;
      const int step = dbl ? 2 : 1;
      const int runColumns = (j - i) * step;
      if (x + runColumns * cx > 0) {
        if (pass == 0) {
          fill(x, runColumns * cx, c.paper);
          border(column, column + runColumns);
        } else if (!(painter && DrawCells(*painter, x, y, QStringView(t).mid(i, j - i), c, step))) {
          const QFont f = fontOf(c);
          const int ty = y + ascent_ - GetFontAscent(f);
          if (dbl) {
            for (int k = i; k < j; k++)
              w.DrawText(x + (k - i) * 2 * cx, ty, QString(QChar(cell(k).chr)), f, c.ink);
          } else {
            w.DrawText(x, ty, t.mid(i, j - i), f, c.ink);
          }
        }
      }
      column += runColumns;
      i = j;
    }
    if (pass == 0 && to == n) {
      const int endX = std::max((column - firstColumn) * cx, 0);
      const HighlightCell& end = cell(n);
      if (endX < width) fill(endX, width - endX, end.paper);
      if (borderColumn_ > 0 && borderColumn_ >= column)
        w.DrawRect((borderColumn_ - firstColumn) * cx, y, 1, cy, borderColour_);
    }
  }
}

}  // namespace GUI_EX
