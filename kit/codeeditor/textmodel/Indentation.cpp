/*
 * Carries out the editors' indentation commands as inserts and removals on a text model, then
 * moves its cursor or selection to match. The line commands find the selected lines, edit each one
 * from its line start and then select the lines whole again. Enter and typed braces ask the syntax
 * cache for the state at a line, and indent from the brackets and blocks still open there.
 */
#include "Indentation.h"

#include "TextColumns.h"

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString LeadingBlanks(const QString& s) {
  qsizetype n = 0;
  while (n < s.size() && IsBlank(s[n])) ++n;
  return s.left(n);
}

// Inserts at the cursor and puts the cursor after the text.
void InsertAtCursor(GUI_EX::TextModel& text, const QString& s) {
  const int cursor = text.GetCursor();
  text.Insert(cursor, s);
  text.SetCursor(cursor + static_cast<int>(s.size()));
}

}  // namespace

namespace GUI_EX {

bool AlignWithLineAbove(TextModel& text, int tabSize) {
  const int cursor = text.GetCursor();
  if (cursor == 0) return false;
  int index;
  const int line = text.GetLinePos(cursor, &index);
  const int column = ColumnOfIndex(text.GetLine(line), index, tabSize);
  if (column == 0) return false;
  const QChar ch = text.GetChar(cursor - 1);
  // The search column is the cursor's, just after the typed character, so padding by pad moves
  // that character to column - 1 + pad. For any character but a space, pad = end - start + 1 puts
  // it on the match: '=' typed at column 5 with '=' at index 8 above (no tabs) gives start 6, end
  // 8 and pad 3.
  for (int above = line - 1; above >= 0 && above >= line - 99; --above) {
    const QString& s = text.GetLine(above);
    const int n = static_cast<int>(s.size());
    int end = IndexAtColumn(s, column, tabSize);
    int start = end;
    // For a space the target is the start of the next word in the line above: skip non-spaces,
    // then spaces. Since start is one past the search index, the typed space lands just before
    // that word.
    if (ch == u' ') {
      start = end + 1;
      while (end < n && s[end] != u' ') ++end;
      while (end < n && s[end] == u' ') ++end;
    } else {
      end = static_cast<int>(s.indexOf(ch, end));
      if (end < 0) continue;
    }
    // Only a match inside the line counts; a space search that runs off the line's end tries the
    // next line up.
    if (end < n) {
      const int pad = end - start + 1;
      text.Insert(cursor - 1, QString(pad, u' '));
      text.SetCursor(cursor + pad);
      return true;
    }
  }
  return false;
}

}  // namespace GUI_EX

namespace Upp {

void SelectedLines(const GUI_EX::TextModel& text, int& first, int& last) {
  int l, h;
  text.GetSelection(l, h);
  first = text.GetLinePos(l);
  int index;
  last = text.GetLinePos(h, &index);
  if (index == 0 && last > first) --last;
}

namespace {

void SelectWholeLines(GUI_EX::TextModel& text, int first, int last) {
  // The selection ends at the next line's start, so the last newline is included, or at the text's
  // end for the last line. SelectedLines reads this back as the same lines.
  const int end = last + 1 < text.GetLineCount() ? text.GetPos(last + 1) : text.GetLength();
  text.SetSelection(text.GetPos(first), end);
}

}  // namespace

void IndentLines(GUI_EX::TextModel& text) {
  int first, last;
  SelectedLines(text, first, last);
  for (int line = first; line <= last; ++line) text.Insert(text.GetPos(line), QStringLiteral("\t"));
  SelectWholeLines(text, first, last);
}

void UnindentLines(GUI_EX::TextModel& text, int tabSize) {
  int first, last;
  SelectedLines(text, first, last);
  for (int line = first; line <= last; ++line) {
    const QString& s = text.GetLine(line);
    // Up to tabSize leading spaces are counted, then one tab if fewer were found. With tabSize 4,
    // "  \tx" loses 3 units and "      x" loses 4.
    int n = 0;
    while (n < tabSize && n < s.size() && s[n] == u' ') ++n;
    if (n < tabSize && n < s.size() && s[n] == u'\t') ++n;
    text.Remove(text.GetPos(line), n);
  }
  SelectWholeLines(text, first, last);
}

void NewLine(GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, int count,
             const IndentOptions& options) {
  // With a selection, Enter only replaces it with count newlines and adds no indentation.
  if (text.RemoveSelection()) {
    InsertAtCursor(text, QString(count, u'\n'));
    return;
  }
  for (int rep = 0; rep < count; ++rep) {
    int index;
    const int line = text.GetLinePos(text.GetCursor(), &index);
    const QString prev = text.GetLine(line);
    InsertAtCursor(text, QStringLiteral("\n"));
    // The state is scanned only when the new line is empty, that is when the cursor was at its
    // line's end. Otherwise the default state applies and no bracket or block indent is added.
    const SyntaxState state =
        text.GetLineLength(line + 1) == 0 ? cache.Scan(text, line + 1, firstVisibleLine) : SyntaxState();
    QString indent;
    bool last = false;
    // Under a round or square bracket opened on the previous line, prev's first characters (up to
    // the bracket's stored position) are copied with each non-tab turned into a space, so the tabs
    // keep their width. The repetitions end after this one.
    if (!state.openBrackets.empty() && state.openBrackets.back().first == line && !options.noBracketAlign) {
      const int k = std::min(state.openBrackets.back().second, static_cast<int>(prev.size()));
      for (int i = 0; i < k; ++i) indent += prev[i] == u'\t' ? u'\t' : u' ';
      last = true;
    } else {
      indent = LeadingBlanks(prev);
      // A cursor inside prev's leading blanks leaves the new line unindented and drops the
      // remaining repetitions.
      if (index < indent.size()) return;
    }
    // A block opened on the previous line adds a level: indentAmount spaces when spaces are chosen
    // or the indent already ends in one, else a tab.
    if (!state.openBlockLines.empty() && state.openBlockLines.back() == line) {
      if (options.indentWithSpaces || indent.endsWith(u' '))
        indent += QString(options.indentAmount, u' ');
      else
        indent += u'\t';
    }
    InsertAtCursor(text, indent);
    if (last) return;
  }
}

bool InsertBrace(GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, char16_t brace) {
  if (brace != u'{' && brace != u'}') return false;
  // The selection is removed for either brace. Only a '}' typed without a selection can reindent
  // its line.
  if (!text.RemoveSelection() && brace == u'}') {
    const int line = text.GetLinePos(text.GetCursor());
    const QString& s = text.GetLine(line);
    // Only a line that is empty or all blanks is reindented: its blanks become those of the line
    // holding the innermost open block, and the cursor moves to their end.
    if (LeadingBlanks(s).size() == s.size()) {
      const SyntaxState state = cache.Scan(text, line, firstVisibleLine);
      if (!state.openBlockLines.empty()) {
        const QString blanks = LeadingBlanks(text.GetLine(state.openBlockLines.back()));
        const int start = text.GetPos(line);
        text.Remove(start, static_cast<int>(s.size()));
        text.Insert(start, blanks);
        text.SetCursor(start + static_cast<int>(blanks.size()));
      }
    }
  }
  InsertAtCursor(text, QString(QChar(brace)));
  return true;
}

}  // namespace Upp
