#pragma once
// ORV::ObjectWindow: the object editor as the shell drives it (EditorWindow):
// the record's blob, sprite, frame, depth and visibility go into an
// ObjectView, the sprite callbacks of the host are its new-sprite and
// edit-sprite commands, and Store hands back the record with what the
// window holds, once (the blob is the view's alone while it runs). The host and the catalogue outlive the
// window.
#include "EditorWindow.h"
#include "ObjectView.h"

namespace ORV {

class ObjectWindow final : public EditorWindow {
 public:
  ObjectWindow(EditorHost& host, const ScriptApiCatalogue& catalogue);

  void SetItemName(const std::string& name) override;
  void Load(ItemValue copy) override;
  int Execute() override { return view.Execute(); }
  ItemValue Store() override;

  ObjectView view;

 private:
  EditorHost& host_;
  ObjectRecord record_;
};

}  // namespace ORV
