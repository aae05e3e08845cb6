#pragma once
// ORV::EditingButtons: the text commands that both script windows (the
// script editor and the object editor) offer for their script panes: the
// "Clipboard" group (Paste, Cut, Copy), the "Editing" group (Undo, Redo,
// Find, Replace, Select All) and the caption's Undo and Redo, each running
// the window's command handler with that window's command number; and the
// "Global" group of the "Setting" tab ("Enabled", "Show Line Numbers",
// "Use Color Coding", all checked at first).
//
// Ownership: a member of its window; its buttons and groups are members of
// it, the caption buttons sit in the window's caption, the groups on the
// window's ribbon.
#include <functional>

#include "ButtonEx.h"
#include "OptionEx.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonGroupBox.h"
#include "ScriptCtrl.h"
#include "TopWindowEx.h"

namespace ORV {

// A window's command numbers for the text commands; 0 leaves a button out
// (the object editor has no Find).
struct EditingCodes {
  int undo, redo, paste, cut, copy, find, replace, selectAll;
};

struct GlobalCodes {
  int enabled, lineNumbers, colorCoding;
};

class EditingButtons {
 public:
  GUI_EX::RibbonGroupBox clipboard, editing, global;
  GUI_EX::RibbonButton paste, cut, copy, undo, redo, find, replace, selectAll;
  GUI_EX::ButtonEx quickUndo, quickRedo;
  GUI_EX::OptionEx enabled, lineNumbers, colorCoding;

  // Places the two groups on the ribbon's tab `textTab` and the caption's
  // two buttons (21 x 21 at x 31 and 52), every button running `action`
  // with its code; Cut, Copy, Undo and Redo start disabled.
  void Build(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon, int textTab, const EditingCodes& codes,
             const std::function<void(int)>& action);
  // Places the "Global" group on the ribbon's tab `settingTab`.
  void BuildGlobal(GUI_EX::Ribbon& ribbon, int settingTab, const GlobalCodes& codes,
                   const std::function<void(int)>& action);
  // The buttons as the editor now is: Paste while the clipboard holds text,
  // Cut and Copy with a selection, Undo and Redo (both places) when the
  // editor can, Find, Replace and Select All with any text.
  void Update(const ScriptCtrl& editor);
};

}  // namespace ORV
