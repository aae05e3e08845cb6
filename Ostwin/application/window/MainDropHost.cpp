/*
 * Answers each DropHost request from the editor's session and pane. The two item calls then report
 * Editor::kSelection through OnAction. The save question and project opening go straight to the
 * editor's own commands.
 */
#include "MainDropHost.h"

#include "Editor.h"

namespace ORV {

ProjectModel& MainDropHost::Project() { return editor_.session.Project(); }

int MainDropHost::CurrentPage() const { return editor_.pane.GetPage(); }

int MainDropHost::Cursor(ResourceKind kind) const { return editor_.pane.List(PageOf(kind)).cursor; }

void MainDropHost::ItemAdded(ResourceKind kind, int row) {
  // The pane shows the row, makes it the cursor and flags the project.
  editor_.pane.OpenerHooks().itemAdded(kind, row);
  editor_.OnAction(Editor::kSelection);
}

void MainDropHost::OpenItem(ResourceKind kind, int row) {
  // The cursor is set first because the pane's OpenItem takes only the page and opens the row
  // under its cursor.
  editor_.pane.List(PageOf(kind)).SetCursor(row);
  editor_.pane.OpenItem(PageOf(kind));
  editor_.OnAction(Editor::kSelection);
}

bool MainDropHost::AskSaveQuestion() { return editor_.AskSaveQuestion(); }

bool MainDropHost::OpenProject(const QString& path) { return editor_.OpenProjectFile(path.toStdString()); }

void MainDropHost::SetModified(bool modified) { editor_.SetModified(modified); }

}  // namespace ORV
