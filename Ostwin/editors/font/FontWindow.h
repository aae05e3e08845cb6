#pragma once
// ORV::FontWindow: the font editor as the shell drives it (EditorWindow):
// the record goes into a FontView, and Store hands back the record with the
// window's settings and glyph sheet. Made by the shell's factory for one
// opening; owns its window.
#include <utility>
#include <vector>

#include "EditorWindow.h"
#include "FontView.h"

namespace ORV {

class FontWindow final : public EditorWindow {
 public:
  // `faces`: the face names the window's list offers, the system's unless
  // given.
  explicit FontWindow(std::vector<QString> faces = FontView::SystemFaces()) : view(std::move(faces)) {}

  void SetItemName(const std::string& name) override { view.SetItemName(name); }
  void Load(ItemValue copy) override {
    if (const FontRecord* record = std::get_if<FontRecord>(&copy)) view.SetFont(*record);
  }
  int Execute() override { return view.Execute(); }
  ItemValue Store() override { return view.GetFont(); }

  FontView view;
};

}  // namespace ORV
