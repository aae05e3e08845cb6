/*
 * Connects the shell's object record to the ObjectView. Load hands the record's fields to the view
 * and keeps the record without its blob. Execute runs the view. Store writes the view's values
 * back into the record and moves the record out.
 */
#include "ObjectWindow.h"

#include "ShownText.h"

namespace ORV {

ObjectWindow::ObjectWindow(EditorHost& host, const ScriptApiCatalogue& catalogue)
    : view(host.project, catalogue), host_(host) {
  view.WhenNewSprite = host.newSprite;
  view.WhenEditSprite = host.editSprite;
}

void ObjectWindow::SetItemName(const std::string& name) { view.SetTitle(GUI_EX::ShownText(name)); }

void ObjectWindow::Load(ItemValue copy) {
  // A copy holding another kind of item leaves the stored record as it was.
  if (auto* r = std::get_if<ObjectRecord>(&copy)) record_ = std::move(*r);
  view.SetObject(record_.blob, host_.project.SpriteIdToIndex(record_.spriteId), record_.frame, record_.depth,
                 record_.visible != 0);
  // The event texts live in the view alone while the window runs.
  std::string().swap(record_.blob);
}

ItemValue ObjectWindow::Store() {
  record_.blob = view.GetObjectBlob();
  record_.spriteId = view.GetSpriteId();
  record_.frame = view.GetFrame();
  record_.depth = view.GetDepth();
  record_.visible = view.IsVisible() ? 1 : 0;
  return std::move(record_);
}

}  // namespace ORV
