/*
 * A script pane that puts the code editor next to a side tool box listing every catalogue
 * function. The constructor builds one tool box pane per catalogue group, in catalogue order. For
 * each function it adds a label to that pane and a call word to the editor's highlighting. A
 * double click in the tool box and any change in the editor both go through InsertApiCall, which
 * tells them apart by a kind number.
 */
#include "ScriptEdit.h"

#include "ScriptCatalogueText.h"

namespace ORV {

ScriptEdit::ScriptEdit(const ScriptApiCatalogue& catalogue) : editor(catalogue), catalogue_(catalogue) {
  for (const ScriptApiGroup& g : catalogue) {
    GUI_EX::ToolBoxPane& pane = toolBox.AddPane();
    pane.SetTitle(QString::fromStdString(g.name));
    for (const ScriptApiFunction& fn : g.functions) {
      Upp::CodeEditor::AddHighlightWord(CallWord(g, fn));
      pane.Add(ToolLabel(g, fn));
    }
  }
  sidePanel.Set(toolBox, kToolBoxWidth, GUI_EX::SplitterFrameEx::RIGHT);
  Add(editor.SizePos());
  AddFrame(sidePanel);
  toolBox.WhenDouble = [this] { InsertApiCall(kInsertSelectedCall); };
  editor.WhenChange = [this] { InsertApiCall(kTextChanged); };
}

void ScriptEdit::InsertApiCall(int kind) {
  if (kind == kTextChanged) {
    WhenChange();
    return;
  }
  // Any kind other than the two known ones does nothing.
  if (kind != kInsertSelectedCall) return;
  const int group = toolBox.GetActivePane();
  const int row = toolBox.GetCursor();
  // Pane and row are checked against the catalogue, because the tool box was filled in the same
  // order. With no pane or no row chosen, nothing is inserted.
  if (group < 0 || group >= static_cast<int>(catalogue_.size())) return;
  const ScriptApiGroup& g = catalogue_[static_cast<size_t>(group)];
  if (row < 0 || row >= static_cast<int>(g.functions.size())) return;
  const ScriptApiFunction& fn = g.functions[static_cast<size_t>(row)];
  const int pos = editor.GetCursor();
  editor.Text().Insert(pos, InsertedCall(g, fn));
  // The caret goes where CaretAfterInsert puts it for this call text, which is not necessarily its
  // end.
  editor.PlaceCaret(CaretAfterInsert(g, fn, pos));
  // Focus returns to the editor so typing goes on there after the double click.
  editor.SetFocus();
}

void ScriptEdit::SetColorCoding(bool on) {
  editor.SetHighlight(on ? 1 : 0);
  editor.Refresh();
}

QString ScriptEdit::CaretStatus() const {
  const QPoint cl = editor.GetColumnLine(editor.GetCursor());
  // The line is shown counted from 1. The column is passed on as it comes.
  return CaretStatusText(cl.y() + 1, cl.x(), editor.IsOverwriteMode());
}

void ScriptEdit::ToggleAssist() { sidePanel.SlideOpen(!sidePanel.IsOpen()); }

}  // namespace ORV
