#pragma once
// ORV::LAYER::LayerWindow: the map editor as the shell drives it
// (EditorWindow): the layer's record goes into a LayerView, and on result 1
// Store hands back the record with the map as stored and its thumbnail
// (already fitted into 256 x 256). Made by the shell's factory for one
// opening; owns its window; the project, the colour chooser and the sink are
// the shell's and outlive it.
#include "EditorWindow.h"
#include "LayerView.h"

namespace ORV::LAYER {

class LayerWindow final : public EditorWindow {
 public:
  // Without a colour chooser the background colour stays as a cancel
  // would keep it.
  LayerWindow(EditorHost& host, ColorChooser* colors, MessageSink& messages)
      : view(host.project, {colors, &messages}) {}

  void SetItemName(const std::string& name) override;
  // Anything but a layer record leaves the window with a new map.
  void Load(ItemValue copy) override;
  int Execute() override { return view.Execute(); }
  ItemValue Store() override;

  LayerView view;

 private:
  LayerRecord record_;
};

}  // namespace ORV::LAYER
