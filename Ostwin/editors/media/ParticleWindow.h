#pragma once
// ORV::ParticleWindow: the particle window as the shell drives it
// (EditorWindow): the window reads nothing from the item and never ends
// with 1, so nothing is handed back; Store, never asked, hands back no data.
// Made by the shell's factory for one opening; owns its window.
#include "EditorWindow.h"
#include "ParticleView.h"

namespace ORV {

class ParticleWindow final : public EditorWindow {
 public:
  void SetItemName(const std::string& name) override { view.SetItemName(name); }
  void Load(ItemValue) override {}
  int Execute() override { return view.Execute(); }
  ItemValue Store() override { return DataRecord{}; }

  ParticleView view;
};

}  // namespace ORV
