#pragma once
// ORV::DropHost: what the main window lends the handling of dropped files:
// its project, the pane's current page and cursor, the save question and
// project opening of its Open command, and the item editors. Tests replace
// it with a recording fake.
#include <QString>

#include "model/ProjectModel.h"
#include "model/ResourceKind.h"

namespace ORV {

class DropHost {
 public:
  virtual ~DropHost() = default;

  virtual ProjectModel& Project() = 0;
  // The pane's current page (0..9) and its cursor row (-1: none).
  virtual int CurrentPage() const = 0;
  virtual int Cursor(ResourceKind kind) const = 0;
  // A new item was put at `row` of the kind's list: show its row, move the
  // cursor onto it and mark the project modified.
  virtual void ItemAdded(ResourceKind kind, int row) = 0;
  // Opens the item in its editor and returns when the editor has closed.
  virtual void OpenItem(ResourceKind kind, int row) = 0;

  // The save question as the Open command asks it (only when the project is
  // modified; Yes saves first): false when the user cancelled.
  virtual bool AskSaveQuestion() = 0;
  // Opens the project file as the current project; false when it failed.
  virtual bool OpenProject(const QString& path) = 0;
  virtual void SetModified(bool modified) = 0;
};

}  // namespace ORV
