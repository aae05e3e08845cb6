// The list view's in-place rename: the field laid over the cursor item's name
// and the ways a rename ends.
#include "ListView.h"

#include "ShownText.h"

namespace GUI_EX {

void ListView::StartRename() {
  if (cursor < 0 || cursor >= GetCount()) return;
  if (renaming) EndRename();
  renaming = true;
  // The field holds no more of a name than a line shows (a name of
  // millions of characters from a file); EndRename leaves a longer name
  // whole unless the person changed what the field holds.
  const QString name = TextOf(cursor, kWidestLine);
  renameCut_ = name.size() >= kWidestLine;
  edit.setText(name);
  PlaceEdit();
  edit.show();
  edit.raise();
  edit.setFocus();
  edit.selectAll();  // the caret ends at the end of the text
  Refresh();
}

void ListView::EndRename() {
  if (!renaming) return;
  // Cleared first: the field losing the focus below must not end the
  // rename a second time.
  renaming = false;
  edit.hide();
  // The cursor may have gone with its item (the owner cleared or shrank the
  // list): then there is nothing to store the name into.
  const bool stored = cursor >= 0 && cursor < GetCount();
  if (stored && (edit.isModified() || !renameCut_)) items[size_t(cursor)].name = edit.text();
  SetFocus();
  if (stored) WhenRename();
  Refresh();
}

void ListView::PlaceEdit() {
  if (cursor < 0 || cursor >= GetCount()) return;
  const QRect it = ItemRect(cursor);
  const QRect view = GetView();
  edit.setGeometry(view.x() + it.x(), view.y() + it.y() + iconsize, iconsize, 22);
}

void ListView::DropRename() {
  renaming = false;
  edit.hide();
}

}  // namespace GUI_EX
