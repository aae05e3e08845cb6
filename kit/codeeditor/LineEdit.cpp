/*
 * Implements the plain-text editor's settings, geometry and caret on a character grid. A text
 * position maps to (column, line) through tab-aware helpers, and cells of cell_ size map those to
 * pixels, offset by the scroll bars. As the model's hooks, the control runs PreInsert/PostInsert
 * or PreRemove/PostRemove around every change; these keep the long-line column indexes, the scroll
 * totals and the repainted region in step. Caret moves go through SetCaretPos, which repaints the
 * lines whose selection look changes, sets the goal column and scrolls the caret into view.
 */
#include "LineEdit.h"

#include <QFontMetrics>
#include <algorithm>

#include "BorderFrame.h"
#include "Font.h"
#include "TextColumns.h"

namespace GUI_EX {

using namespace Upp;

LineEdit::LineEdit() {
  // From here on the model calls back into this control on every change.
  text_.SetHooks(this);
  text_.WhenSel = [this] { WhenSel(); };
  text_.WhenChange = [this] { WhenChange(); };
  SetFrame(Border2Frame());
  sb_.NoBox();
  AddFrame(sb_);
  sb_.WhenScroll = [this] { OnScroll(); };
  sb_.SetLine(1, 1);
  colours_[INK_NORMAL] = QColor(0, 0, 0);
  colours_[INK_DISABLED] = QColor(128, 128, 128);
  colours_[INK_SELECTED] = QColor(255, 255, 255);
  colours_[PAPER_NORMAL] = QColor(255, 255, 255);
  colours_[PAPER_READONLY] = QColor(240, 240, 240);
  colours_[PAPER_SELECTED] = QColor(51, 153, 255);
  WhenBar = [this](BarEx& bar) { StdBar(bar); };
  WantFocus();
  setAcceptDrops(true);
  setAttribute(Qt::WA_InputMethodEnabled);
  QFont f(QStringLiteral("Liberation Mono"));
  f.setPixelSize(16);
  SetFont(f);
}

// Unregisters so that the model, a member that outlives this body, keeps no pointer to the control
// being destroyed.
LineEdit::~LineEdit() { text_.SetHooks(nullptr); }

void LineEdit::SetText(const QString& s) { text_.SetText(s); }

void LineEdit::SetData(const Value& v) { SetText(v.ToString()); }

Value LineEdit::GetData() const { return Value(GetText()); }

// --- Settings ---

void LineEdit::SetFont(const QFont& font) {
  font_ = font;
  // With kerning off, each character keeps its own advance, as the fixed cell grid assumes.
  font_.setKerning(false);
  // The glyph tables belong to the old font and are made again on first use.
  rawFonts_ = {};
  const QFontMetrics m(font_);
  // For a monospaced face both advances are the same; otherwise the larger one is taken.
  cell_ = QSize(std::max(m.horizontalAdvance(QLatin1Char('W')), m.horizontalAdvance(QLatin1Char('M'))),
                GetFontHeight(font_));
  ascent_ = GetFontAscent(font_);
  Layout();
  const QPoint cl = GetColumnLine(GetCursor());
  // Re-places the caret at its own position so that scrolling into view and the caret rectangle
  // are redone in the new cell size.
  SetCaretPos(GetColumnPos(cl.y(), cl.x()), false, false);
  Refresh();
}

void LineEdit::SetTabSize(int n) {
  // A size below 1 becomes 1. The column indexes were built with the old size, so they are
  // dropped.
  tabSize_ = std::max(n, 1);
  longLines_.clear();
  Refresh();
}

void LineEdit::ShowTabs(bool b) {
  showTabs_ = b;
  Refresh();
}

void LineEdit::NoHorzScrollbar(bool b) {
  noHorzBar_ = b;
  Layout();
}

void LineEdit::SetBorderColumn(int column, QColor colour) {
  borderColumn_ = column;
  borderColour_ = colour;
  Refresh();
}

void LineEdit::SetOverwrite(bool b) {
  overwrite_ = b;
  PlaceCaret(GetCursor(), IsSelection());
}

void LineEdit::SetColor(int i, QColor c) {
  colours_[i] = c;
  Refresh();
}

// --- Geometry ---

// Lines longer than this keep a column index while shown, so that a key or a
// paint in them costs what is visible, not their length.
constexpr int kLongLine = 4 * LineColumnIndex::kSpacing;
constexpr size_t kLongLinesKept = 64;

// Returns the cached index of a line at least kLongLine units long, building it on first request;
// shorter lines get null and are measured directly. At kLongLinesKept entries the cache is emptied
// whole before the new entry goes in, so a returned pointer holds only until the next call.
const LineColumnIndex* LineEdit::LongLine(int line) const {
  const QString& t = text_.GetLine(line);
  if (t.size() < kLongLine) return nullptr;
  auto it = longLines_.find(line);
  if (it != longLines_.end()) return &it->second;
  if (longLines_.size() >= kLongLinesKept) longLines_.clear();
  return &longLines_.emplace(line, LineColumnIndex(t, tabSize_)).first->second;
}

int LineEdit::ColumnOf(int line, int index) const {
  const LineColumnIndex* c = LongLine(line);
  return c ? c->Column(text_.GetLine(line), index) : ColumnOfIndex(text_.GetLine(line), index, tabSize_);
}

int LineEdit::IndexAt(int line, int column) const {
  const LineColumnIndex* c = LongLine(line);
  return c ? c->Index(text_.GetLine(line), column) : IndexAtColumn(text_.GetLine(line), column, tabSize_);
}

QPoint LineEdit::GetColumnLine(int pos) const {
  int index = 0;
  // pos is clamped into [0, length], so a position past the end maps to the end of the last line.
  const int line = text_.GetLinePos(std::clamp(pos, 0, text_.GetLength()), &index);
  return QPoint(ColumnOf(line, index), line);
}

int LineEdit::GetColumnPos(int line, int column) const {
  // A line outside the text clamps to the first or last line.
  line = std::clamp(line, 0, text_.GetLineCount() - 1);
  return text_.GetPos(line) + IndexAt(line, column);
}

int LineEdit::GetMousePos(QPoint p) const {
  const QPoint s = sb_.Get();
  // Adding half a cell picks the nearer boundary. With cells 8 wide and no horizontal scroll, x 11
  // gives (11+4)/8 = 1 and x 12 gives 2, so a click on a character's right half puts the caret
  // after it.
  const int column = (p.x() + cell_.width() / 2 + cell_.width() * s.x()) / cell_.width();
  const int line = (p.y() + cell_.height() * s.y()) / cell_.height();
  return GetColumnPos(line, column);
}

int LineEdit::LineWidth(int line) const {
  if (const LineColumnIndex* c = LongLine(line)) return c->Width();
  const QString& s = text_.GetLine(line);
  return ColumnOfIndex(s, int(s.size()), tabSize_);
}

QSize LineEdit::ViewSize() const { return GetSize(); }

// At least 1, so a view shorter than one cell still pages and scrolls.
int LineEdit::GetPageLines() const { return std::max(ViewSize().height() / cell_.height(), 1); }

void LineEdit::Layout() {
  const QSize v = ViewSize();
  sb_.SetPage(std::max(v.width() / cell_.width(), 1), GetPageLines());
  SetTotals();
  UpdateCaretRect();
}

// The widest visible line only: cheap on large texts, and the total may grow
// while scrolling.
void LineEdit::SetHorzTotal() {
  int width = 0;
  if (!noHorzBar_) {
    const int first = sb_.y.Get();
    // The range covers two lines past a page, clamped to the last line. The +1 on the total below
    // leaves a column for the caret after the widest line's end.
    const int last = std::min(first + GetPageLines() + 2, text_.GetLineCount() - 1);
    for (int i = first; i <= last; i++) width = std::max(width, LineWidth(i));
  }
  sb_.x.SetTotal(width + 1);
}

void LineEdit::SetTotals() {
  sb_.y.SetTotal(text_.GetLineCount());
  SetHorzTotal();
}

void LineEdit::OnScroll() {
  const QPoint now = sb_.Get();
  const QPoint d = scrollerPos_ - now;
  UpdateCaretRect();
  // A purely vertical scroll of less than a page moves the existing pixels. d is old minus new, so
  // scrolling down 3 lines gives d.y = -3 and shifts the pixels up 3 cells. Anything else repaints
  // everything. scrollerPos_ must be updated only after this comparison.
  if (d.y() != 0 && d.x() == 0 && std::abs(d.y()) < GetPageLines())
    scroll(0, d.y() * cell_.height(), GetView());  // repaints only the uncovered strip
  else if (d != QPoint())
    Refresh();
  scrollerPos_ = now;
  // The horizontal total depends on which lines are visible, so each scroll recomputes it.
  SetHorzTotal();
  NewScrollPos();
}

void LineEdit::UpdateCaretRect() {
  const QPoint cl = GetColumnLine(GetCursor());
  const QPoint s = sb_.Get();
  const int x = (cl.x() - s.x()) * cell_.width(), y = (cl.y() - s.y()) * cell_.height();
  // In overwrite mode the caret is a 2-pixel bar along the cell's bottom; otherwise it is a
  // 2-pixel bar at the cell's left.
  const QRect r =
      overwrite_ ? QRect(x, y + cell_.height() - 2, cell_.width(), 2) : QRect(x, y, 2, cell_.height());
  // Both the old and the new rectangle are repainted so that the old caret is erased; nothing is
  // repainted when the caret has not moved.
  if (r != caretRect_) {
    Refresh(caretRect_);
    caretRect_ = r;
    Refresh(caretRect_);
  }
}

// --- Refreshing ---

void LineEdit::RefreshLine(int line) {
  const int y = (line - sb_.y.Get()) * cell_.height();
  Refresh(QRect(0, y, ViewSize().width(), cell_.height()));
}

void LineEdit::RefreshPos(int pos) {
  const QPoint cl = GetColumnLine(pos), s = sb_.Get();
  Refresh(QRect((cl.x() - s.x()) * cell_.width(), (cl.y() - s.y()) * cell_.height(), 2 * cell_.width(),
                cell_.height()));
}

void LineEdit::RefreshAll() {
  // Paint clears this once it has repainted the whole view.
  fullRepaint_ = true;
  Refresh();
}

void LineEdit::BeginBlockEdit() {
  RefreshAll();
  // The indexes are dropped at both ends, because the hooks return early during the block and keep
  // none in step.
  longLines_.clear();
  blockEdit_ = true;
}

void LineEdit::EndBlockEdit() {
  blockEdit_ = false;
  longLines_.clear();
  SetTotals();
  // The totals are set once for the whole block.
  BlockEditDone();
}

void LineEdit::RefreshRange(int fromLine, int toLine) {
  if (fromLine > toLine) std::swap(fromLine, toLine);
  const int first = sb_.y.Get();
  fromLine = std::max(fromLine, first);
  toLine = std::min(toLine, first + GetPageLines());
  if (fromLine > toLine) return;
  Refresh(QRect(0, (fromLine - first) * cell_.height(), ViewSize().width(),
                (toLine - fromLine + 1) * cell_.height()));
}

void LineEdit::RefreshFrom(int line) { RefreshRange(line, sb_.y.Get() + GetPageLines()); }

void LineEdit::RefreshChars(const std::function<bool(char16_t)>& predicate) {
  const QPoint s = sb_.Get();
  const int last = std::min(s.y() + GetPageLines(), text_.GetLineCount() - 1);
  // The +1 counts a partly visible column at the right edge.
  const int columns = ViewSize().width() / cell_.width() + 1;
  for (int line = s.y(); line <= last; line++) {
    const QString& t = text_.GetLine(line);
    // Only each line's visible part is scanned, from the character at the first visible column to
    // one past the one at the last visible column.
    const int from = IndexAt(line, s.x()), to = std::min(IndexAt(line, s.x() + columns) + 1, int(t.size()));
    int column = ColumnOf(line, from);
    for (int i = from; i < to; i++) {
      // The next column is taken before the test, so a tab advances to its stop whether or not its
      // cell is repainted.
      const int next = NextColumn(column, t[i].unicode(), tabSize_);
      if (predicate(t[i].unicode()))
        Refresh(QRect((column - s.x()) * cell_.width(), (line - s.y()) * cell_.height(), cell_.width(),
                      cell_.height()));
      column = next;
    }
  }
}

// An edit within one line keeps that line's column index in step; one that
// adds or removes lines renumbers them, and the indexes are dropped.
void LineEdit::PreInsert(int pos, const QString& s) {
  // Cleared first, so that a record from an earlier edit never matches.
  lineEdit_.line = -1;
  // Nothing is tracked during a block edit, when no line is indexed, or when the insertion adds
  // lines; in that last case the Post hook drops every index.
  if (blockEdit_ || longLines_.empty() || s.contains(QLatin1Char('\n'))) return;
  int index = 0;
  const int line = text_.GetLinePos(pos, &index);
  if (!longLines_.count(line)) return;
  // For an insertion the changed span is empty, so its old end column is the column at the
  // insertion point.
  lineEdit_ = {line, index, 0, ColumnOf(line, index)};
}

void LineEdit::PreRemove(int pos, int size) {
  lineEdit_.line = -1;
  if (blockEdit_ || longLines_.empty()) return;
  int index = 0;
  const int line = text_.GetLinePos(pos, &index);
  // A removal reaching past the line's end joins lines and is not tracked.
  if (!longLines_.count(line) || index + size > text_.GetLineLength(line)) return;
  // The column after the removed span, measured while that text still exists.
  lineEdit_ = {line, index, size, ColumnOf(line, index + size)};
}

void LineEdit::PostInsert(int pos, const QString& s) {
  if (blockEdit_) return;
  const int line = text_.GetLinePos(pos);
  // For a one-line insert this is the line recorded before, and its index is patched in place
  // rather than rebuilt.
  if (lineEdit_.line == line)
    longLines_.at(line).Edit(text_.GetLine(line), lineEdit_.index, 0, int(s.size()), lineEdit_.oldEndColumn);
  else if (s.contains(QLatin1Char('\n')))
    longLines_.clear();
  lineEdit_.line = -1;
  // New lines change the totals and shift every row below, so the view repaints from this line
  // down; otherwise only this line is repainted.
  if (s.contains(QLatin1Char('\n'))) {
    SetTotals();
    RefreshFrom(line);
  } else {
    SetHorzTotal();
    RefreshLine(line);
  }
}

void LineEdit::PostRemove(int pos, int) {
  if (blockEdit_) return;
  // The removed text is gone: a changed line count shows in the totals.
  const int line = text_.GetLinePos(pos);
  // The vertical total still holds the line count from before the removal, so a difference means
  // lines were joined and every index is dropped.
  if (lineEdit_.line == line)
    longLines_.at(line).Edit(text_.GetLine(line), lineEdit_.index, lineEdit_.removed, 0,
                             lineEdit_.oldEndColumn);
  else if (sb_.y.GetTotal() != text_.GetLineCount())
    longLines_.clear();
  lineEdit_.line = -1;
  if (sb_.y.GetTotal() != text_.GetLineCount()) {
    SetTotals();
    RefreshFrom(line);
  } else {
    SetHorzTotal();
    RefreshLine(line);
  }
}

void LineEdit::TextReplaced() {
  longLines_.clear();
  SetTotals();
  // A new text starts scrolled to its top-left corner.
  sb_.Set(0, 0);
  UpdateCaretRect();
  Refresh();
}

void LineEdit::SelectionChanged() {}

// --- Caret ---

void LineEdit::SetCaretPos(int pos, bool extend, bool keepGoal) {
  pos = std::clamp(pos, 0, text_.GetLength());
  const int oldCursor = GetCursor(), oldAnchor = text_.GetAnchor();
  const int oldLine = text_.GetLinePos(oldCursor), newLine = text_.GetLinePos(pos);
  // Extending only changes the selection between the old and new caret lines. A plain move clears
  // an existing selection, so every line from the anchor to both carets is repainted; a negative
  // anchor is taken as no selection.
  if (extend)
    RefreshRange(oldLine, newLine);
  else if (oldAnchor >= 0 && oldAnchor != oldCursor)
    RefreshRange(std::min({oldLine, newLine, text_.GetLinePos(oldAnchor)}),
                 std::max({oldLine, newLine, text_.GetLinePos(oldAnchor)}));
  // Vertical moves pass keepGoal, so the caret returns to its column after crossing shorter lines.
  if (!keepGoal) goal_ = GetColumnLine(pos).x();
  text_.SetCursor(pos, extend);
  ScrollIntoCursor();
  UpdateCaretRect();
}

void LineEdit::PlaceCaret(int pos, bool extend) { SetCaretPos(pos, extend, false); }

void LineEdit::SetSelection(int anchor, int cursor) {
  RefreshRange(text_.GetLinePos(std::max(text_.GetAnchor(), 0)), text_.GetLinePos(GetCursor()));
  text_.SetSelection(anchor, cursor);
  goal_ = GetColumnLine(GetCursor()).x();
  RefreshRange(text_.GetLinePos(anchor), text_.GetLinePos(cursor));
  ScrollIntoCursor();
  UpdateCaretRect();
}

void LineEdit::SyncCaret() {
  goal_ = GetColumnLine(GetCursor()).x();
  ScrollIntoCursor();
  UpdateCaretRect();
}

// Scrolls twice: the horizontal total depends on the lines visible after the first scroll. When
// the caret jumps to a long line below the view, the first call brings the line into view, and the
// second can reach its column once the total has grown.
void LineEdit::ScrollIntoCursor() {
  const QPoint cl = GetColumnLine(GetCursor());
  sb_.ScrollInto(cl.x(), cl.y());
  SetHorzTotal();
  sb_.ScrollInto(cl.x(), cl.y());
}

void LineEdit::CenterCursor() {
  const int page = GetPageLines();
  // A view of fewer than 5 lines is left where it is.
  if (page < 5) return;
  const int line = GetColumnLine(GetCursor()).y();
  sb_.y.Set(std::max(std::min(line - page / 2, text_.GetLineCount() - page), 0));
}

void LineEdit::MoveLeft(bool sel) { PlaceCaret(text_.PrevCharPos(GetCursor()), sel); }
void LineEdit::MoveRight(bool sel) { PlaceCaret(text_.NextCharPos(GetCursor()), sel); }

void LineEdit::MoveCaretVert(int line, bool sel) {
  line = std::clamp(line, 0, text_.GetLineCount() - 1);
  SetCaretPos(GetColumnPos(line, goal_), sel, true);
}

void LineEdit::MoveUp(bool sel) { MoveCaretVert(GetColumnLine(GetCursor()).y() - 1, sel); }
void LineEdit::MoveDown(bool sel) { MoveCaretVert(GetColumnLine(GetCursor()).y() + 1, sel); }

void LineEdit::MoveHome(bool sel) {
  int index = 0;
  const int line = text_.GetLinePos(GetCursor(), &index);
  const QString& t = text_.GetLine(line);
  int first = 0;
  while (first < int(t.size()) && (t[first] == QLatin1Char(' ') || t[first] == QLatin1Char('\t'))) first++;
  // Home toggles. With "    x" and the caret at index 5 it goes to 4, the first non-blank; from 4
  // it goes to 0.
  PlaceCaret(text_.GetPos(line) + (index == first ? 0 : first), sel);
}

void LineEdit::MoveEnd(bool sel) {
  const int line = text_.GetLinePos(GetCursor());
  PlaceCaret(text_.GetPos(line) + text_.GetLineLength(line), sel);
}

void LineEdit::MovePage(int dir, bool sel) {
  // A page step is the visible lines less 2, at least 2, so 30 lines move 28. The view scrolls
  // first, then the caret moves as many lines, keeping its goal column.
  const int n = std::max(ViewSize().height() / cell_.height() - 2, 2);
  sb_.y.Set(sb_.y.Get() + n * dir);
  MoveCaretVert(GetColumnLine(GetCursor()).y() + n * dir, sel);
}

void LineEdit::MoveTextBegin(bool sel) { PlaceCaret(0, sel); }
void LineEdit::MoveTextEnd(bool sel) { PlaceCaret(text_.GetLength(), sel); }

}  // namespace GUI_EX
