#pragma once
// ORV::LAYER::LayerEditor: the map editor window as the shell opens a layer:
// it is given the layer's name and a copy of its record, runs the window
// modally, and on result 1 hands back the record with the map as stored and
// its thumbnail (already fitted into 256 x 256). Owns its window; the
// project and the providers are the shell's and outlive it.
#include "EditorFactory.h"
#include "EditorWindow.h"
#include "LayerView.h"

namespace ORV::LAYER {

class LayerEditor final : public EditorWindow {
 public:
  LayerEditor(const ProjectModel& project, LayerServices services) : view_(project, services) {}

  void SetItemName(const std::string& name) override;
  // Anything but a layer record leaves the window with a new map.
  void Load(ItemValue copy) override;
  int Execute() override { return view_.Execute(); }
  ItemValue Store() override;

  LayerView& View() { return view_; }

 private:
  LayerRecord record_;
  LayerView view_;
};

// The factory's maker of layer windows over these providers.
EditorFactory::Maker LayerEditorMaker(LayerServices services);

}  // namespace ORV::LAYER
