#pragma once
// ORV::ScriptWindow: the script editor as the shell drives it
// (EditorWindow): the record's text goes into a ScriptView, and Store hands
// back the record with the window's text. The catalogue, the chooser and
// the sink outlive the window.
#include "EditorWindow.h"
#include "ScriptView.h"

namespace ORV {

class ScriptWindow final : public EditorWindow {
 public:
  ScriptWindow(const ScriptApiCatalogue& catalogue, TextFileChooser* files, MessageSink& messages)
      : view(catalogue, files, messages) {}

  void SetItemName(const std::string& name) override { view.SetTitle(QString::fromStdString(name)); }
  void Load(ItemValue copy) override {
    if (auto* r = std::get_if<ScriptRecord>(&copy)) record_ = std::move(*r);
    view.SetScript(record_.text);
  }
  int Execute() override { return view.Execute(); }
  ItemValue Store() override {
    record_.text = view.GetScript();
    return record_;
  }

  ScriptView view;

 private:
  ScriptRecord record_;
};

}  // namespace ORV
