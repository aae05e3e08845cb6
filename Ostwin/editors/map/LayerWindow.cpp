#include "LayerWindow.h"

namespace ORV::LAYER {

void LayerWindow::SetItemName(const std::string& name) { view.SetItemName(QString::fromStdString(name)); }

void LayerWindow::Load(ItemValue copy) {
  if (LayerRecord* layer = std::get_if<LayerRecord>(&copy)) record_ = std::move(*layer);
  view.SetMap(record_.mapBlob);
}

ItemValue LayerWindow::Store() {
  record_.mapBlob = view.GetMapBlob();
  record_.thumbnail = view.GetThumbnail();
  return record_;
}

}  // namespace ORV::LAYER
