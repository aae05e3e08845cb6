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

void DrawBufferInStrips(QPainter& painter, const QRect& clip, const QImage& buffer) {
  const qreal dpr = buffer.devicePixelRatio();
  for (int y = clip.y(); y < clip.y() + clip.height(); y += kStrip) {
    const QRect band(clip.x(), y, clip.width(), std::min(kStrip, clip.y() + clip.height() - y));
    painter.drawImage(QRectF(band), buffer,
                      QRectF(band.x() * dpr, band.y() * dpr, band.width() * dpr, band.height() * dpr));
  }
}

namespace {

bool LineEditSameCell(const HighlightCell& a, const HighlightCell& b) {
  return a.chr == b.chr && a.LooksLike(b);
}

}  // namespace

bool LineEdit::PaintedRow::operator==(const PaintedRow& o) const {
  return drawn && o.drawn && (line >= 0) == (o.line >= 0) && column == o.column && end == o.end &&
         std::equal(cells.begin(), cells.end(), o.cells.begin(), o.cells.end(), LineEditSameCell);
}

QColor LineEdit::ViewPaper() const {
  return noBackground_                 ? QColor()
         : IsEditable() && IsEnabled() ? colours_[PAPER_NORMAL]
                                       : colours_[PAPER_READONLY];
}

// Painted into a buffer of the view first, then copied in one draw: the
// widget's own paint area excludes its frame children (line bar, scroll
// bars), and on such an area every glyph and fill takes the raster engine's
// slow, thread-dispatched way. The buffer outlives the paint: a row whose
// cells did not change since it was drawn there is not drawn again, so a
// key repaints the rows it changed even when the whole view is asked for.
// Without a background the text is drawn directly over what lies below.
void LineEdit::Paint(Draw& w) {
  paintCount++;
  auto* direct = dynamic_cast<QPainterDraw*>(&w);
  const QRect clip = w.GetClip().intersected(QRect(QPoint(), GetSize()));
  if (clip == QRect(QPoint(), GetSize())) fullRepaint_ = false;
  if (!direct || noBackground_ || clip.isEmpty() || !direct->Painter().device()) {
    PaintView(w, nullptr);
    return;
  }
  const qreal dpr = direct->Painter().device()->devicePixelRatioF();
  const QSize pixels = GetSize() * dpr;
  const QColor paper = ViewPaper();
  // An opaque buffer is copied out as it is, without blending.
  const QImage::Format format =
      paper.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  if (buffer_.size() != pixels || buffer_.format() != format) {
    buffer_ = QImage(pixels, format);
    buffer_.setDevicePixelRatio(dpr);
    bufferRows_.clear();
  }
  const ViewLook look{GetSize(), dpr,       font_,         cell_,         sb_.x.Get(),
                      tabSize_,  showTabs_, borderColumn_, borderColour_, colours_[PAPER_SELECTED],
                      paper};
  if (!(look == bufferLook_)) {
    bufferRows_.clear();
    bufferLook_ = look;
  }
  {
    QPainter p(&buffer_);
    QPainterDraw b(p, clip);
    p.setClipping(false);  // only the clip is copied out; a clip would slow every glyph
    PaintView(b, &bufferRows_);
  }
  DrawBufferInStrips(direct->Painter(), clip, buffer_);
  PaintOverlays(w);
}

void LineEdit::PaintView(Draw& w, std::vector<PaintedRow>* rows) {
  const QSize sz = GetSize();
  const QPoint s = sb_.Get();
  const QColor paper = ViewPaper();
  const int cy = cell_.height();
  int l = 0, h = 0;
  if (!IsEnabled() || !text_.GetSelection(l, h)) l = h = -1;
  // Without kept rows the plain paper first: the lines then paint only the
  // cells whose paper differs from it.
  if (!rows && paper.isValid()) w.DrawRect(w.GetClip().intersected(QRect(QPoint(), sz)), paper);
  if (rows) rows->resize(size_t((sz.height() + cy - 1) / cy));
  int line = s.y();
  for (int y = 0, r = 0; y < sz.height(); line++, y += cy, r++) {
    if (line >= text_.GetLineCount() && !rows) break;
    if (!w.IsPainting(QRect(0, y, sz.width(), cy))) continue;
    PaintedRow& row = scratchRow_;
    row.drawn = true;
    if (line < text_.GetLineCount()) {
      BuildRow(row, line, l, h, paper);
    } else {
      row.line = -1;
      row.cells.clear();
    }
    if (rows) {
      PaintedRow& kept = (*rows)[size_t(r)];
      if (kept == row) continue;
      std::swap(kept, row);  // the old cells become the next row's scratch
      w.DrawRect(0, y, sz.width(), cy, paper);
      rowsDrawn++;
      if (kept.line >= 0) PaintLine(w, kept, y, paper);
    } else {
      rowsDrawn++;
      PaintLine(w, row, y, paper);
    }
  }
  if (!rows) PaintOverlays(w);
  scrollerPos_ = s;
}

void LineEdit::PaintOverlays(Draw& w) {
  if (HasFocus()) w.DrawRect(caretRect_, colours_[INK_NORMAL]);
  if (dropCaret_) PaintDropCaret(w);
}

// Only the visible part of a line is coloured and drawn: from the character
// at the first visible column to the one past the right edge.
void LineEdit::BuildRow(PaintedRow& row, int line, int selL, int selH, QColor filled) {
  const QString& t = text_.GetLine(line);
  const int n = int(t.size());
  const int linePos = text_.GetPos(line);
  const int cx = cell_.width();
  const int firstColumn = sb_.x.Get();
  const int from = IndexAt(line, firstColumn);
  int to = IndexAt(line, firstColumn + GetSize().width() / cx + 1);
  if (to < n) to = text_.NextCharPos(linePos + to) - linePos;  // the whole character across the edge
  const int count = to - from + (to == n ? 1 : 0);             // with the line end when it shows
  row.line = line;
  row.from = from;
  row.to = to;
  row.end = to == n;
  row.column = ColumnOf(line, from);

  HighlightCell plain;
  plain.ink = colours_[IsEnabled() ? INK_NORMAL : INK_DISABLED];
  plain.paper = filled;
  row.cells.assign(size_t(count), plain);
  for (int i = from; i < to; i++) row.cells[size_t(i - from)].chr = t[i].unicode();
  HighlightLine(line, row.cells, linePos + from);
  const bool lastLine = line + 1 >= text_.GetLineCount();
  for (int i = from; i < from + count; i++)
    if (linePos + i >= selL && linePos + i < selH && (i < n || !lastLine)) {
      row.cells[size_t(i - from)].paper = colours_[PAPER_SELECTED];
      row.cells[size_t(i - from)].ink = colours_[INK_SELECTED];
    }
}

void LineEdit::PaintLine(Draw& w, const PaintedRow& row, int y, QColor filled) {
  const QString& t = text_.GetLine(row.line);
  const int n = int(t.size());
  const int from = row.from, to = row.to;
  const int cx = cell_.width(), cy = cell_.height();
  const int width = GetSize().width();
  const int firstColumn = sb_.x.Get();
  // Paper that the whole row already has needs no fill.
  auto fill = [&](int x, int cx, QColor paper) {
    if (paper.isValid() && paper != filled) w.DrawRect(x, y, cx, cy, paper);
  };
  auto cell = [&](int i) -> const HighlightCell& { return row.cells[size_t(i - from)]; };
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
  for (int pass = 0; pass < 2; pass++) {
    int column = row.column;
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
    if (pass == 0 && row.end) {
      const int endX = std::max((column - firstColumn) * cx, 0);
      const HighlightCell& end = cell(n);
      if (endX < width) fill(endX, width - endX, end.paper);
      if (borderColumn_ > 0 && borderColumn_ >= column)
        w.DrawRect((borderColumn_ - firstColumn) * cx, y, 1, cy, borderColour_);
    }
  }
}

}  // namespace GUI_EX
