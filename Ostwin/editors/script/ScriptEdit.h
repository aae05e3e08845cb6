#pragma once
// ORV::ScriptEdit: the script editing pane: a ScriptCtrl filling the pane
// and, in a 150-pixel side panel on its right, a tool box with one pane per
// catalogue group listing every function with its arguments. Double-clicking
// a function inserts its call at the caret. Building a pane adds every call
// word to the code editor's shared highlighted words (each word is held
// once, however many panes are built).
//
// Ownership: held by value by its window; it owns the code editor, the tool
// box and the side panel frame. The catalogue is the caller's: it must
// outlive the pane and not change while the pane exists.
#include "ScriptCtrl.h"
#include "SplitterFrameEx.h"
#include "ToolBox.h"
#include "resources/ScriptApi.h"

namespace ORV {

class ScriptEdit : public Upp::Ctrl {
 public:
  static constexpr int kToolBoxWidth = 150;
  enum ApiCallKind { kInsertSelectedCall = 0, kTextChanged = 1 };

  explicit ScriptEdit(const ScriptApiCatalogue& catalogue);

  ScriptCtrl editor;
  // Fired after every change of the text, the whole text set included.
  Upp::Event<> WhenChange;
  GUI_EX::ToolBox toolBox;
  GUI_EX::SplitterFrameEx sidePanel;

  // Kind 0 inserts the call of the tool box's selected function (nothing
  // while no pane or no row is chosen); kind 1 fires WhenChange.
  void InsertApiCall(int kind);
  // Colour coding on or off, then repaint.
  void SetColorCoding(bool on);
  // "Line: n, Column: c INS" for the caret.
  QString CaretStatus() const;
  // Shows the tool box panel when hidden, hides it when shown.
  void ToggleAssist();

 private:
  const ScriptApiCatalogue& catalogue_;
};

}  // namespace ORV
