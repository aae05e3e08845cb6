#pragma once
// ORV::AnimationWindow: the animation window as the shell drives it
// (EditorWindow): the window places the project's sprites but shows
// nothing of the item, and Store hands the item back as it came, so an item
// read from a project file keeps what it carried. Made by the shell's
// factory for one opening; owns its window; the project outlives it.
#include "AnimationView.h"
#include "EditorWindow.h"

namespace ORV {

class AnimationWindow final : public EditorWindow {
 public:
  explicit AnimationWindow(EditorHost& host) : view(host.project.Sprites()) {}

  void SetItemName(const std::string& name) override { view.SetItemName(name); }
  void Load(ItemValue copy) override {
    if (DataRecord* record = std::get_if<DataRecord>(&copy)) record_ = std::move(*record);
    view.RefillSprites();
  }
  int Execute() override { return view.Execute(); }
  // Asked once: the data goes back without a copy.
  ItemValue Store() override { return std::move(record_); }

  AnimationView view;

 private:
  DataRecord record_;
};

}  // namespace ORV
