#pragma once
// ORV::MainDropHost: what the main window lends the handling of files
// dropped on it: its project, the pane's page and cursor, the pane's rows
// for a new item, the item editors, and the save question and project
// opening of its Open command.
//
// Ownership: a member of the main window, which it refers to and which
// outlives it.
#include "DropHost.h"
#include "ItemOpener.h"

namespace ORV {

class Editor;

class MainDropHost final : public DropHost {
 public:
  explicit MainDropHost(Editor& editor) : editor_(editor) {}

  ProjectModel& Project() override;
  int CurrentPage() const override;
  int Cursor(ResourceKind kind) const override;
  void ItemAdded(ResourceKind kind, int row) override;
  void OpenItem(ResourceKind kind, int row) override;
  bool AskSaveQuestion() override;
  bool OpenProject(const QString& path) override;
  void SetModified(bool modified) override;

 private:
  Editor& editor_;
};

}  // namespace ORV
