#pragma once
// Upp::SyntaxChange: decides how much of the code editor to repaint after an
// edit. Before the edit it remembers the syntax state after the edited line;
// after it, it compares the new state after the edit's last line: the same
// state means only the edited lines changed colour; a different one means
// the lines below may have changed too, and a single typed or removed round
// or square bracket only recolours bracket characters. The editor owns one
// and calls it from the model's Pre and Post hooks (the cache must already
// follow the model's DirtyFrom hook, which runs between them).
#include <QString>

#include "SyntaxState.h"
#include "TextModel.h"

namespace Upp {

enum class SyntaxRepaint {
  Lines,     // the state below is unchanged: the edited lines only
  Brackets,  // bracket characters only (and the line bar)
  All,       // the whole editor (and the line bar)
};

class SyntaxChange {
 public:
  void BeforeInsert(const GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, int pos);
  SyntaxRepaint AfterInsert(const GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, int pos,
                            const QString& inserted);
  void BeforeRemove(const GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, int pos,
                    int size);
  SyntaxRepaint AfterRemove(const GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine, int pos);

 private:
  SyntaxRepaint Compare(const SyntaxState& after, char16_t single) const;

  SyntaxState before_;
  char16_t removed_ = 0;
};

}  // namespace Upp
