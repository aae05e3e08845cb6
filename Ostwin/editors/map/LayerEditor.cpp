/*
 * Adapts LayerView to the shell's editor interface: Load takes a copy of a layer record and shows
 * its map, and Store writes the view's map and thumbnail back into the kept record.
 */
#include "LayerEditor.h"

namespace ORV::LAYER {

void LayerEditor::SetItemName(const std::string& name) { view_.SetItemName(QString::fromStdString(name)); }

void LayerEditor::Load(ItemValue copy) {
  if (LayerRecord* layer = std::get_if<LayerRecord>(&copy)) record_ = std::move(*layer);
  view_.SetMap(record_.mapBlob);
}

ItemValue LayerEditor::Store() {
  record_.mapBlob = view_.GetMapBlob();
  record_.thumbnail = view_.GetThumbnail();
  return record_;
}

EditorFactory::Maker LayerEditorMaker(LayerServices services) {
  return [services](EditorHost& host) { return std::make_unique<LayerEditor>(host.project, services); };
}

}  // namespace ORV::LAYER
