#pragma once
// Opening an item in its editor window: the pane's "Open" of every kind.
// The window gets a copy of the item and runs modally; only a result of 1
// copies the edited values back into the item (its name and id are never
// touched), after which the row is marked stored. Row images that depend on
// what was stored are rebuilt: the item's own, and after a sprite every
// object row that shows it. Refers to the project, the factory and the
// hooks' owner (the pane), all of which outlive it.
#include <functional>
#include <optional>
#include <string>

#include "EditorFactory.h"
#include "model/ProjectModel.h"

namespace ORV {

// What the pane does when an opening changed something; empty hooks do
// nothing.
struct ItemOpenerHooks {
  // The row's image must be rebuilt (at its page's icon size).
  std::function<void(ResourceKind, int row)> rowImageChanged;
  // The row's item was stored: underline it and flag the project modified.
  std::function<void(ResourceKind, int row)> stored;
  // A nested opening moved to this row: make it the page's cursor.
  std::function<void(ResourceKind, int row)> selectRow;
  // A new item was created at this row (a new sprite from the object
  // window): give it its row and flag the project modified.
  std::function<void(ResourceKind, int row)> itemAdded;
};

class ItemOpener {
 public:
  ItemOpener(ProjectModel& project, const EditorFactory& factory, ItemOpenerHooks hooks);

  // Opens row `row` of the kind (Other: the entry 0..9). True when the
  // window ended with 1 and its values were stored; false when it did not,
  // when the kind has no window or the row does not exist.
  bool Open(ResourceKind kind, int row);

  // The GUI Creator manager row the next opening of that entry shows; the
  // find window sets it, storing any Other entry resets it to 0.
  void SetManagerRow(int row) { managerRow_ = row; }
  int ManagerRow() const { return managerRow_; }

 private:
  template <ResourceKind K>
  bool OpenRecord(int row);
  bool OpenOther(int entry);
  // Runs the kind's window over the copy; the edited copy when it ended with 1.
  // The name is read before the window runs only, so it may be the project's.
  std::optional<ItemValue> Edit(ResourceKind kind, const std::string& name, ItemValue copy);
  void Changed(ResourceKind kind, int row) const;
  // The object window's new-sprite command: a sprite after the last one,
  // opened at once; it stays whatever its window answers.
  void NewSprite();

  ProjectModel& project_;
  const EditorFactory& factory_;
  ItemOpenerHooks hooks_;
  int managerRow_ = 0;
};

}  // namespace ORV
