#pragma once
// Upp::SyntaxState: what the code editor knows before a line of script: open
// comments and strings, bracket nesting and where the open braces and
// brackets stand. The colouring starts each line from it and the automatic
// indentation reads it. A value type; the editor keeps a few of them in its
// SyntaxCache and rebuilds the rest by scanning.
#include <QString>
#include <utility>
#include <vector>

#include "TextModel.h"

namespace Upp {

struct SyntaxState {
  int line = 0;  // lines scanned: the state holds before this line
  bool comment = false;
  bool lineComment = false;
  bool string = false;
  bool continued = false;  // the scanned line ended with a backslash
  int braceLevel = 0, squareLevel = 0, roundLevel = 0;
  std::vector<char16_t> closers;                  // expected closing bracket, innermost last
  std::vector<int> openBlockLines;                // line of each open brace, innermost last
  std::vector<int> blockIndents{0};               // per open brace: its line's leading tabs + 1
  std::vector<std::pair<int, int>> openBrackets;  // (line, index after) of open ( and [ since the last brace
  int statementEndLine = -1;  // the last line with a ';' outside round and square brackets
  int bracketDepth = 0;

  bool operator==(const SyntaxState&) const = default;

  // A line starting at column 0 with a letter or '_' and not ending in ':'
  // (outside a block comment) closes everything that was open.
  void ResetAtTopLevel(const QString& text);
  // Scans the line `line` holds; the state becomes the one after it, except
  // that `line` is not advanced.
  void ScanLine(const QString& text);
};

// The four states an editor keeps: before the first visible line, 100 and
// 2000 lines above it, and the last one computed. Owned by the editor.
class SyntaxCache {
 public:
  // The state before `line`, scanned from the nearest cached state that is
  // not after it; passing the three marks stores them.
  SyntaxState Scan(const GUI_EX::TextModel& text, int line, int firstVisibleLine);
  // The text changed in `line`: states at or after it are dropped.
  void DirtyFrom(int line);
  void Clear() { DirtyFrom(0); }
  // Lines scanned so far, for tests that bound the scanning an edit costs.
  long long LinesScanned() const { return linesScanned_; }

 private:
  SyntaxState cache_[4];
  long long linesScanned_ = 0;
};

}  // namespace Upp
