#pragma once
// Indentation commands of the text editors, as edits of a text model at its
// cursor: Shift+Tab's alignment with the line above (plain editor), and the
// code editor's Tab / Shift+Tab over selected lines, Enter with automatic
// indentation and braces typed on blank lines. Each is one user action: the
// caller begins the undo step (TextModel::NextUndo) before calling. The
// syntax cache passed in must follow the model (its owner forwards the
// model's DirtyFrom hook to it).
#include "SyntaxState.h"
#include "TextModel.h"

namespace GUI_EX {

// Shift+Tab: pads with spaces before the character just typed (the one
// before the cursor) so that it stands under the same character in one of
// the 99 lines above, nearest first; a space aligns with the start of the
// next word above. Characters are compared whole. True when it padded.
bool AlignWithLineAbove(TextModel& text, int tabSize);

}  // namespace GUI_EX

namespace Upp {

struct IndentOptions {
  bool indentWithSpaces = false;  // a new level is indentAmount spaces, not a tab
  bool noBracketAlign = false;    // no alignment under an open round or square bracket
  int indentAmount = 4;
};

// The selected lines: from the selection start's line to the end's line,
// that one left out when the selection ends at its start (the cursor's line
// without a selection).
void SelectedLines(const GUI_EX::TextModel& text, int& first, int& last);
// Tab with a selection: a tab before each selected line. Shift+Tab: up to
// tabSize spaces removed from each, and a tab after fewer spaces. Both
// leave the lines selected whole.
void IndentLines(GUI_EX::TextModel& text);
void UnindentLines(GUI_EX::TextModel& text, int tabSize);

// Enter, count times, with automatic indentation from the syntax state.
void NewLine(GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, int count,
             const IndentOptions& options);

// '{' or '}' typed: replaces the selection, and a '}' typed on a line of only
// blanks takes the indentation of the line holding the innermost open brace.
// False (nothing done) for any other character.
bool InsertBrace(GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, char16_t brace);

}  // namespace Upp
