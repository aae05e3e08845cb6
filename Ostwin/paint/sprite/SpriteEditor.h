#pragma once
// ORV::SpriteEditor: the sprite editor window as the shell drives every item
// window: it takes a copy of a SpriteRecord, runs SpriteView modally, and
// hands back the frames and the origin after a run that ended with 1.
//
// Ownership: made by the shell's factory for one opening; it owns the
// window and the real transform dialogs. The file chooser, the message sink
// and the painter are main's and outlive it; without a painter "Edit" does
// nothing.
#include <memory>

#include "EditorWindow.h"
#include "ModalPaintDialogs.h"
#include "SpriteView.h"

namespace ORV {

class SpriteEditor final : public EditorWindow {
 public:
  SpriteEditor(FileChooser& files, MessageSink& messages, ImagePainting* painting);

  void SetItemName(const std::string& name) override;
  void Load(ItemValue copy) override;
  int Execute() override;
  ItemValue Store() override;

  SpriteView& View() { return view_; }

 private:
  PAINTVIEW::ModalPaintDialogs dialogs_;
  SpriteView view_;
  SpriteRecord record_;
};

}  // namespace ORV
