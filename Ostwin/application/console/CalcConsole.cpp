/*
 * Applies the console's Enter and double-click rules to a text buffer: it copies a selection or an
 * earlier line onto the input line, or evaluates the input line. Every change goes through Append,
 * which clears any selection and moves the cursor to the end of the text.
 */
#include "CalcConsole.h"

#include <algorithm>

namespace ORV {

void CalcConsole::Append(const QString& s) {
  text_.ClearSelection();
  text_.Insert(text_.GetLength(), s);
  text_.SetCursor(text_.GetLength());
}

void CalcConsole::Execute(int columns) {
  if (text_.IsSelection()) {
    const QString selected = text_.GetSelectedText();
    // The limit is on UTF-8 bytes, not characters.
    if (selected.toUtf8().size() >= kMaxCopyBytes) return;
    QString copy = selected;
    Append(copy.replace(u'\n', u' '));
    return;
  }
  const int last = text_.GetLineCount() - 1;
  const int line = text_.GetLinePos(text_.GetCursor());
  if (line != last) {
    QString copy = text_.GetLine(line);
    // Only one leading "$" is removed, which turns an evaluated line back into its input.
    if (copy.startsWith(u'$')) copy.remove(0, 1);
    Append(copy);
    return;
  }
  const QString input = text_.GetLine(last);
  if (input.isEmpty()) return;
  const CalcProcess::Result r = evaluator_.Evaluate(input, std::max(columns, 1));
  // The "$" goes at the start of the last line. The appended text then holds the result and a new
  // empty input line.
  text_.Insert(text_.GetPos(last), QStringLiteral("$"));
  Append(u'\n' + (r.ok ? r.text : QStringLiteral("ERROR: ") + r.text) + u'\n');
}

}  // namespace ORV
