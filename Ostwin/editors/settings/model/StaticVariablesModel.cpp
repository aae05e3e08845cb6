/*
 * Holds the Static page's name/value rows, the current row and a modified flag. Action runs the
 * table commands and marks the model modified whenever one of them changed something. It uses
 * ButtonStates as the guard for moves, so the buttons and the commands agree on when a move is
 * allowed. Load replaces everything and resets both the current row and the flag.
 */
#include "StaticVariablesModel.h"

#include <algorithm>
#include <utility>

#include "savedformats/StaticVariables.h"

namespace ORV {

bool StaticVariablesModel::Load(std::string_view entry) {
  bool whole = false;
  rows_ = ReadStaticVariablesReadable(entry, whole);
  current_ = -1;
  modified_ = false;
  return whole;
}

std::string StaticVariablesModel::Store() const { return WriteStaticVariables(rows_); }

void StaticVariablesModel::SetCurrent(int row) { current_ = row >= 0 && row < int(rows_.size()) ? row : -1; }

void StaticVariablesModel::Action(int command) {
  switch (command) {
    case kSort:
      // The sort is stable, so rows with equal names keep their relative order.
      std::stable_sort(rows_.begin(), rows_.end(),
                       [](const ScriptVariable& a, const ScriptVariable& b) { return a.name < b.name; });
      break;
    case kMoveUp:
      if (!ButtonStates().moveUp) return;
      std::swap(rows_[std::size_t(current_)], rows_[std::size_t(current_ - 1)]);
      --current_;
      break;
    case kMoveDown:
      if (!ButtonStates().moveDown) return;
      std::swap(rows_[std::size_t(current_)], rows_[std::size_t(current_ + 1)]);
      ++current_;
      break;
    case kAdd:
      rows_.push_back({});
      current_ = int(rows_.size()) - 1;
      break;
    case kDelete:
      if (current_ < 0) return;
      rows_.erase(rows_.begin() + current_);
      // The current row stays on the same index or moves to the new last row. Deleting row 2 of
      // three selects row 1, and emptying the table gives -1.
      SetCurrent(std::min(current_, int(rows_.size()) - 1));
      break;
    case kClear:
      rows_.clear();
      current_ = -1;
      break;
    default:
      return;
  }
  modified_ = true;
}

StaticVariablesModel::Buttons StaticVariablesModel::ButtonStates() const {
  const bool any = !rows_.empty();
  const bool cur = current_ >= 0;
  // The values follow the field order of Buttons: remove, clear, sort, moveUp, moveDown.
  return {cur, any, any, cur && current_ >= 1, cur && current_ + 1 < int(rows_.size())};
}

void StaticVariablesModel::SetCell(int row, int column, const std::string& text) {
  if (row < 0 || row >= int(rows_.size()) || column < 0 || column > 1) return;
  std::string& cell = column == 0 ? rows_[std::size_t(row)].name : rows_[std::size_t(row)].value;
  if (cell != text) {
    cell = text;
    modified_ = true;
  }
}

}  // namespace ORV
