/*
 * Keeps sorted (index, column, tab-in-stretch) marks along one line so that lookups start at the
 * nearest mark, not at the line start. Walk steps over whole characters: a surrogate pair counts
 * as two columns, anything else goes through NextColumn. Extend lays a mark about every kSpacing
 * units. Edit keeps the marks before the edit and walks through the inserted text. It then shifts
 * the later marks by the column change instead of walking them again.
 */
#include "LineColumnIndex.h"

#include <algorithm>

#include "TextColumns.h"

namespace GUI_EX {

namespace {

int Units(const QString& line, int i) {
  // A high surrogate followed by a low one is one character of two units; a lone surrogate counts
  // as one unit.
  return line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2 : 1;
}

// Walks whole characters from (i, column) while i < to; gives the column.
int Walk(const QString& line, int& i, int column, int to, int tabSize) {
  while (i < to) {
    const int units = Units(line, i);
    column = units == 2 ? column + 2 : NextColumn(column, line[i].unicode(), tabSize);
    i += units;
  }
  return column;
}

bool HasTab(const QString& line, int from, int to) {
  return QStringView(line).mid(from, to - from).contains(QLatin1Char('\t'));
}

}  // namespace

LineColumnIndex::LineColumnIndex(const QString& line, int tabSize) : tabSize_(tabSize) {
  Extend(line, {0, 0});
}

void LineColumnIndex::Extend(const QString& line, Mark from) {
  const int n = int(line.size());
  marks_.push_back(from);
  int i = from.index, column = from.column;
  while (i < n) {
    const int start = i;
    // A stretch end that falls inside a surrogate pair is passed by Walk, so the mark lands after
    // the pair.
    column = Walk(line, i, column, std::min(i + kSpacing, n), tabSize_);
    marks_.push_back({i, column, HasTab(line, start, i)});
  }
}

int LineColumnIndex::FirstTab(const QString& line, int from, const std::vector<Mark>& marks) {
  int start = from;
  for (const Mark& m : marks) {
    if (m.index <= from) continue;
    if (m.tab) {
      const qsizetype tab = QStringView(line).mid(start, m.index - start).indexOf(QLatin1Char('\t'));
      if (tab >= 0) return start + int(tab);
    }
    start = m.index;
  }
  return -1;
}

const LineColumnIndex::Mark& LineColumnIndex::Before(int index) const {
  auto it =
      std::upper_bound(marks_.begin(), marks_.end(), index, [](int i, const Mark& m) { return i < m.index; });
  // The first mark is at 0 and callers pass non-negative indexes, so upper_bound never returns
  // begin and it - 1 is valid.
  return *(it - 1);
}

int LineColumnIndex::Column(const QString& line, int index) const {
  index = std::clamp(index, 0, int(line.size()));
  const Mark& m = Before(index);
  int i = m.index;
  return Walk(line, i, m.column, index, tabSize_);
}

int LineColumnIndex::Index(const QString& line, int column) const {
  // Starting from the last mark at or before column, the walk returns the first character that
  // ends beyond column, the one covering it. Past the line's width the result is the line's
  // length.
  auto it = std::upper_bound(marks_.begin(), marks_.end(), column,
                             [](int c, const Mark& m) { return c < m.column; });
  const Mark& m = *(it - 1);
  int i = m.index, end = m.column;
  while (i < int(line.size())) {
    const int units = Units(line, i);
    end = units == 2 ? end + 2 : NextColumn(end, line[i].unicode(), tabSize_);
    if (end > column) return i;
    i += units;
  }
  return int(line.size());
}

// Columns after the edit move by the change of the edit's end column up to
// the next tab; a tab snaps to its stop, after which they move by a whole
// number of tab stops.
void LineColumnIndex::Edit(const QString& line, int index, int removed, int inserted, int oldEndColumn) {
  auto firstAfter = std::upper_bound(marks_.begin(), marks_.end(), index + removed,
                                     [](int i, const Mark& m) { return i < m.index; });
  // Marks behind the removed range are set aside, and those after index are dropped. marks_.back()
  // is then the last mark at or before index, and walking from it to the end of the inserted text
  // gives endColumn.
  std::vector<Mark> tail(firstAfter, marks_.end());
  marks_.erase(
      std::upper_bound(marks_.begin(), marks_.end(), index, [](int i, const Mark& m) { return i < m.index; }),
      marks_.end());
  const int end = index + inserted;
  int i = marks_.back().index;
  const int endColumn = Walk(line, i, marks_.back().column, end, tabSize_);
  // With no later marks, the rest of the line is simply marked again from there.
  if (tail.empty()) {  // the edit reached the line's end
    Extend(line, {i, endColumn, HasTab(line, marks_.back().index, i)});
    return;
  }
  const int shift = end - (index + removed);
  // d is how far the edit moved the columns behind it; replacing 2 plain characters by 5 before
  // any tab gives d = 3.
  const int d = endColumn - oldEndColumn;
  // The stretch before the first mark behind the edit now holds the edit.
  for (Mark& m : tail) m.index += shift;
  // The first later mark's stretch now starts at the last kept mark and holds the inserted text,
  // so its tab flag is computed again.
  tail.front().tab = HasTab(line, marks_.back().index, tail.front().index);
  // When d is a multiple of tabSize, the tab stops shift with the text, so every mark moves by d.
  // Otherwise the first tab absorbs part of it. With tabSize 4, d = 1 and a tab moved from column
  // 5 to 6 still ends at 8, so marks after it move by 0.
  const int tab = (d % tabSize_ == 0) ? -1 : FirstTab(line, end, tail);
  Mark from{i, endColumn};
  int afterTab = d;
  for (Mark m : tail) {
    // afterTab is computed once, at the first mark past the tab, by walking from the last mark
    // before it, whose column has already been shifted.
    if (tab >= 0 && m.index > tab && afterTab == d) {
      int j = from.index;
      const int tabColumn = Walk(line, j, from.column, tab, tabSize_);
      afterTab = NextColumn(tabColumn, u'\t', tabSize_) - NextColumn(tabColumn - d, u'\t', tabSize_);
    }
    m.column += tab >= 0 && m.index > tab ? afterTab : d;
    if (tab < 0 || m.index <= tab) from = m;
    if (m.index - marks_.back().index > 0) marks_.push_back(m);
  }
}

}  // namespace GUI_EX
