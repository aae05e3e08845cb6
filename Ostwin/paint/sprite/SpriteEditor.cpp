#include "SpriteEditor.h"

#include "CentreWindow.h"
#include "ShownText.h"

namespace ORV {

// The dialogs are centred over the window, which is built after them: only
// its address is taken here.
SpriteEditor::SpriteEditor(FileChooser& files, MessageSink& messages, ImagePainting* painting)
    : dialogs_(&view_), view_(SpriteViewServices{dialogs_, files, messages, painting}) {}

void SpriteEditor::SetItemName(const std::string& name) { view_.SetItemName(GUI_EX::ShownText(name)); }

void SpriteEditor::Load(ItemValue copy) {
  if (SpriteRecord* sprite = std::get_if<SpriteRecord>(&copy)) record_ = std::move(*sprite);
  view_.LoadAsset(record_.frames);
  view_.SetOrigin(record_.originX, record_.originY);
}

int SpriteEditor::Execute() {
  GUI_EX::CentreWindow(view_, nullptr);
  return view_.Execute();
}

ItemValue SpriteEditor::Store() {
  SpriteRecord out{view_.GetFrames(), record_.name, 0, 0, record_.id};
  const QPoint origin = view_.GetOrigin();
  out.originX = origin.x();
  out.originY = origin.y();
  return out;
}

}  // namespace ORV
