#pragma once
// The rows of the Static page (name, value) with the table's current row and
// its commands, kept apart from any widget. The model owns its rows; the page
// shows them. Invariant: current is -1 or a valid row index.
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace ORV {

class StaticVariablesModel {
 public:
  // Table commands, numbered as the page's buttons issue them.
  enum Command : int {
    kSort = 0,
    kMoveUp = 1,
    kMoveDown = 2,
    kAdd = 3,
    kDelete = 4,
    kClear = 5,
    kRefresh = 6
  };

  struct Buttons {
    bool remove = false, clear = false, sort = false, moveUp = false, moveDown = false;
    bool operator==(const Buttons&) const = default;
  };

  // Replaces the rows from a stored entry; a damaged entry gives the rows
  // read before the damage and returns false. Loading never marks the model
  // modified.
  bool Load(std::string_view entry);
  std::string Store() const;

  const std::vector<ScriptVariable>& Rows() const { return rows_; }
  int Current() const { return current_; }
  // Out of range means no current row.
  void SetCurrent(int row);

  // Commands 0..5 change the rows and mark the model modified; 6 only
  // refreshes. Unknown commands do nothing.
  void Action(int command);
  Buttons ButtonStates() const;

  // Edits one cell (column 0 name, 1 value) and marks the model modified.
  // The text is kept as typed: Run refuses a name the main script cannot
  // declare, naming the variable.
  void SetCell(int row, int column, const std::string& text);

  bool Modified() const { return modified_; }
  void ClearModified() { modified_ = false; }

 private:
  std::vector<ScriptVariable> rows_;
  int current_ = -1;
  bool modified_ = false;
};

}  // namespace ORV
