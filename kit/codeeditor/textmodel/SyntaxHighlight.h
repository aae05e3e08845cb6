#pragma once
// The code editor's colouring of one line of script, as a pure function: the
// syntax state before the line, the word sets and the styles in; the colours
// of the line's cells out. The editor calls it for every painted line.
#include <QColor>
#include <QString>
#include <vector>

#include "HighlightCell.h"
#include "SyntaxState.h"
#include "SyntaxWords.h"

namespace Upp {

struct TextStyle {
  QColor colour;
  bool bold = false, italic = false, underline = false;
};

// The colours of the colouring; the defaults are the script editor's. The
// editor puts the system's text and paper colours into normalInk and
// normalPaper.
struct SyntaxStyles {
  TextStyle identifier{QColor(0, 0, 0)};
  TextStyle keyword{QColor(0, 0, 128), true};  // set 1
  TextStyle literal{QColor(0, 0, 255)};        // strings and numbers
  TextStyle comment{QColor(0, 128, 0)};
  TextStyle set2{QColor(128, 0, 0)}, set3{QColor(128, 0, 0)}, set4{QColor(128, 0, 0)};
  QColor normalInk{0, 0, 0};
  QColor normalPaper{255, 255, 255};
  QColor bracket[4] = {QColor(0, 0, 0), QColor(0, 128, 0), QColor(128, 0, 255), QColor(128, 128, 0)};
  QColor mismatch{255, 0, 0};
  TextStyle caretBracket{QColor(0, 255, 255)};    // paper of the bracket at the caret
  TextStyle partnerBracket{QColor(0, 240, 240)};  // paper of its partner
  QColor caretLinePaper{250, 250, 224};
  QColor linePaper{255, 255, 255};
};

// The highlighted bracket pair (whole-text positions, -1 for none) and how
// it shows: mode 0 off, 1 both, 2 the partner only while the flash is on.
struct BracketMarks {
  int bracket = -1, partner = -1;
  int mode = 1;
  bool flashOn = false;
};

// Where the colouring of a long line stood at some index: lets the next
// colouring of the same line start there instead of at the line's start.
// Its owner drops it (line -1) when the text changes before it: in an
// earlier line, or in this line at or before its index.
struct HighlightResume {
  int line = -1;
  int index = 0;
  SyntaxState state;
  bool comment = false;
  int depth = 0;
  bool normalPaperOn = false;  // a brace before it gave the rest of the line the normal paper
};

// Colours the cells of `text` that start at index `from` (one per character
// from there, the line end being index text.size(), already filled with
// plain colours), the line starting at whole-text position linePos, from
// the state before the line. The line is read from its start up to the
// last cell only: the work is bounded by what is shown.
void HighlightLine(const QString& text, int linePos, SyntaxState state, bool caretLine,
                   const SyntaxWords& words, const SyntaxStyles& styles, const BracketMarks& marks,
                   std::vector<GUI_EX::HighlightCell>& cells, int from = 0, int line = -1,
                   HighlightResume* resume = nullptr);

}  // namespace Upp
