#include "LayerWindow.h"

#include "ShownText.h"

namespace ORV::LAYER {

void LayerWindow::SetItemName(const std::string& name) { view.SetItemName(GUI_EX::ShownText(name)); }

void LayerWindow::Load(ItemValue copy) {
  if (LayerRecord* layer = std::get_if<LayerRecord>(&copy)) record_ = std::move(*layer);
  view.SetMap(record_.mapBlob);
  // The map lives in the view alone while the window runs.
  std::string().swap(record_.mapBlob);
}

ItemValue LayerWindow::Store() {
  record_.mapBlob = view.GetMapBlob();
  record_.thumbnail = view.GetThumbnail();
  return std::move(record_);
}

}  // namespace ORV::LAYER
