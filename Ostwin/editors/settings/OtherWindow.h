#pragma once
// ORV::OtherWindow: the settings window as the shell drives it
// (EditorWindow): the entry's index and text go into an OtherView, which
// builds the page of that entry and shows the manager row asked for, and
// Store hands back the entry as the page stores it. Made by the shell's
// factory for one opening; owns its window.
#include "EditorWindow.h"
#include "OtherView.h"

namespace ORV {

class OtherWindow final : public EditorWindow {
 public:
  // Null makers leave their entries without a page.
  OtherWindow(HostedPageMaker guiDesigner, HostedPageMaker guiTheme)
      : view(std::move(guiDesigner), std::move(guiTheme)) {}

  void SetItemName(const std::string& name) override { view.SetItemName(name); }
  void Load(ItemValue copy) override {
    const OtherItem* item = std::get_if<OtherItem>(&copy);
    if (!item) return;
    view.SetKind(item->entry, item->text);
    view.SelectGUIManager(item->managerRow);
  }
  int Execute() override { return view.Execute(); }
  ItemValue Store() override { return OtherItem{view.Kind(), view.StoreAsset(), 0}; }

  OtherView view;
};

}  // namespace ORV
