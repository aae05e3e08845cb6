#pragma once
// The code editor's search over its text model: FindPattern (whole word,
// case and wildcard options, forwards or backwards, wrapping around on the
// attempt after a miss) and Ctrl+F3's find of the word at the cursor.
#include <QString>

#include "TextModel.h"

namespace Upp {

// The find flags of one editor, owned by it. The editor passes every change
// of its model's selection to SelectionChanged: a change that the find did
// not make itself clears the flags (so the next search starts afresh from the
// caret), while the find's own selection keeps them, so that the next "find
// next" carries on after the match instead of finding it again.
struct FindState {
  bool selectionByFind = false;    // true only while the find sets the selection
  bool found = false;              // the last search selected a match
  bool notFoundForwards = false;   // the last forward search passed the end
  bool notFoundBackwards = false;  // the last backward search passed the start

  void SelectionChanged() {
    if (!selectionByFind) found = notFoundForwards = notFoundBackwards = false;
  }
};

struct FindOptions {
  bool wholeWord = false;
  bool ignoreCase = false;
  bool wildcards = false;  // * ? % # $ as in FindPattern
};

// Searches for `what` and selects the match: true when one was selected.
// Escapes: \n a line break, \t a tab, \ and any other printable character
// that character (never a wildcard); other control characters are dropped.
// Wildcards: * any run within a line (shortest), ? one character, % one or
// more blanks, # one or more digits, $ an identifier. After a miss in one
// direction the next search starts from that end of the text. The caller
// centres the view on a match.
bool FindPattern(GUI_EX::TextModel& text, FindState& state, bool backwards, const QString& what,
                 const FindOptions& options);

// Ctrl+F3 / Ctrl+Shift+F3: searches, as a whole word with case, for the
// selection or else the identifier holding the character at the cursor (cut
// at its first line break). Nothing happens when that is empty.
bool FindWordAtCursor(GUI_EX::TextModel& text, FindState& state, bool backwards);

}  // namespace Upp
