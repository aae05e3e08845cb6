/*
 * Chooses how much to repaint by comparing the syntax state at the line after an edit, scanned
 * before and after the change. A Before call must run while the model is unchanged. It stores the
 * state and, for a one-unit removal, the removed character. The matching After call scans again
 * after the edit's last line, and Compare picks Lines, Brackets or All.
 */
#include "SyntaxChange.h"

namespace Upp {

SyntaxRepaint SyntaxChange::Compare(const SyntaxState& after, char16_t single) const {
  if (after == before_) return SyntaxRepaint::Lines;
  // Only a one-character edit can count as a bracket; longer edits pass 0 and so give All.
  const bool bracket = single == u'(' || single == u')' || single == u'[' || single == u']';
  return bracket ? SyntaxRepaint::Brackets : SyntaxRepaint::All;
}

void SyntaxChange::BeforeInsert(const GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine,
                                int pos) {
  before_ = cache.Scan(text, text.GetLinePos(pos) + 1, firstVisibleLine);
}

SyntaxRepaint SyntaxChange::AfterInsert(const GUI_EX::TextModel& text, SyntaxCache& cache,
                                        int firstVisibleLine, int pos, const QString& inserted) {
  const int endLine = text.GetLinePos(pos + static_cast<int>(inserted.size()));
  return Compare(cache.Scan(text, endLine + 1, firstVisibleLine),
                 inserted.size() == 1 ? inserted[0].unicode() : 0);
}

void SyntaxChange::BeforeRemove(const GUI_EX::TextModel& text, SyntaxCache& cache, int firstVisibleLine,
                                int pos, int size) {
  removed_ = size == 1 ? text.GetChar(pos) : 0;
  before_ = cache.Scan(text, text.GetLinePos(pos + size) + 1, firstVisibleLine);
}

SyntaxRepaint SyntaxChange::AfterRemove(const GUI_EX::TextModel& text, SyntaxCache& cache,
                                        int firstVisibleLine, int pos) {
  return Compare(cache.Scan(text, text.GetLinePos(pos) + 1, firstVisibleLine), removed_);
}

}  // namespace Upp
