#pragma once
// ORV::SoundWindow: the sound window as the shell drives it (EditorWindow):
// the window shows nothing of the item, and Store hands the item back as it
// came, so an item read from a project file keeps what it carried. Made by
// the shell's factory for one opening; owns its window.
#include "EditorWindow.h"
#include "ShownText.h"
#include "SoundView.h"

namespace ORV {

class SoundWindow final : public EditorWindow {
 public:
  void SetItemName(const std::string& name) override { view.SetTitle(GUI_EX::ShownText(name)); }
  void Load(ItemValue copy) override {
    if (DataRecord* record = std::get_if<DataRecord>(&copy)) record_ = std::move(*record);
  }
  int Execute() override { return view.Execute(); }
  // Asked once: the data goes back without a copy.
  ItemValue Store() override { return std::move(record_); }

  SoundView view;

 private:
  DataRecord record_;
};

}  // namespace ORV
