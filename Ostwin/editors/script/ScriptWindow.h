#pragma once
// ORV::ScriptWindow: the script editor as the shell drives it
// (EditorWindow): the record's text goes into a ScriptView, and Store hands
// back the record with the window's text, once. The catalogue, the chooser
// and the sink outlive the window.
#include <string>
#include <utility>

#include "EditorWindow.h"
#include "ScriptView.h"
#include "ShownText.h"

namespace ORV {

class ScriptWindow final : public EditorWindow {
 public:
  ScriptWindow(const ScriptApiCatalogue& catalogue, TextFileChooser* files, MessageSink& messages)
      : view(catalogue, files, messages) {}

  void SetItemName(const std::string& name) override { view.SetTitle(GUI_EX::ShownText(name)); }
  // The text lives in the view alone while the window runs: the record
  // keeps the rest.
  void Load(ItemValue copy) override {
    auto* r = std::get_if<ScriptRecord>(&copy);
    if (!r) return view.SetScript(record_.text);
    view.SetScript(r->text);
    record_ = {std::string(), std::move(r->name), r->id};
  }
  int Execute() override { return view.Execute(); }
  ItemValue Store() override {
    record_.text = view.GetScript();
    return std::move(record_);
  }

  ScriptView view;

 private:
  ScriptRecord record_;
};

}  // namespace ORV
