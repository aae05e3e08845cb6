/*
 * Builds and keeps up to date the text command buttons that the script windows share. Build places
 * the caption's Undo and Redo and the "Clipboard" and "Editing" ribbon groups. BuildGlobal places
 * the "Global" option group. Every button and option sends its command number to the one action
 * handler the window passes in. Update takes the window's current editor and recomputes which
 * buttons are enabled, so the window calls it after editing commands and selection changes.
 */
#include "EditingButtons.h"

#include <QClipboard>
#include <QGuiApplication>

#include "EditorImg.h"
#include "TextCommandPlaces.h"

namespace ORV {
namespace {

QString ButtonText(const char* s) { return QString::fromUtf8(s); }

// Code 0 is passed only so the caption buttons can read the same tip text as the ribbon's Undo and
// Redo, at compile time.
constexpr const char* kUndoTip = TextCommandPlaces::Undo(0).tip;
constexpr const char* kRedoTip = TextCommandPlaces::Redo(0).tip;

// An empty clipboard text counts as nothing to paste.
bool ClipboardHoldsText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

}  // namespace

void EditingButtons::Build(GUI_EX::TopWindowEx& window, GUI_EX::Ribbon& ribbon, int textTab,
                           const EditingCodes& codes, const std::function<void(int)>& action) {
  const struct {
    GUI_EX::ButtonEx& button;
    int x;
    const char* icon;
    const char* tip;
    int code;
  } quick[] = {{quickUndo, 31, "Undo", kUndoTip, codes.undo}, {quickRedo, 52, "Redo", kRedoTip, codes.redo}};
  for (const auto& q : quick) {
    q.button.SetImage(EditorImg::Get(q.icon));
    q.button.Tip(ButtonText(q.tip));
    q.button.SetRect(q.x, 4, 21, 21);
    // Each lambda keeps its own copy of the handler and its code, so the button still works after
    // Build's arguments are gone.
    q.button.WhenClick = [action, code = q.code] { action(code); };
    // The caption buttons stay disabled until Update finds an undo or redo step.
    q.button.Disable();
    window.AddCaptionCtrl(q.button);
  }

  namespace place = TextCommandPlaces;
  constexpr auto centred = RibbonLabel::Centred;
  clipboard.width = place::kClipboardWidth;
  clipboard.SetTitle(ButtonText("Clipboard"));
  PlaceRibbonButton(clipboard, paste, place::Paste(codes.paste), action, centred);
  PlaceRibbonButton(clipboard, cut, place::Cut(codes.cut), action, centred);
  PlaceRibbonButton(clipboard, copy, place::Copy(codes.copy), action, centred);
  ribbon.Add(textTab, clipboard);

  editing.width = place::kEditingWidth;
  editing.SetTitle(ButtonText("Editing"));
  PlaceRibbonButton(editing, undo, place::Undo(codes.undo), action, centred);
  PlaceRibbonButton(editing, redo, place::Redo(codes.redo), action, centred);
  editing.AddSeparator(place::kEditingSeparator);
  // A zero code leaves Find unplaced, so that window's ribbon has no Find button.
  if (codes.find) PlaceRibbonButton(editing, find, place::Find(codes.find), action, centred);
  PlaceRibbonButton(editing, replace, place::Replace(codes.replace), action, centred);
  PlaceRibbonButton(editing, selectAll, place::SelectAll(codes.selectAll), action, centred);
  ribbon.Add(textTab, editing);
  // The buttons start as an empty editor with no history would show them. Paste is the exception:
  // it follows the clipboard at build time.
  cut.Disable();
  copy.Disable();
  undo.Disable();
  redo.Disable();
  paste.Enable(ClipboardHoldsText());
}

void EditingButtons::BuildGlobal(GUI_EX::Ribbon& ribbon, int settingTab, const GlobalCodes& codes,
                                 const std::function<void(int)>& action) {
  global.width = 151;
  global.SetTitle(ButtonText("Global"));
  const struct {
    GUI_EX::OptionEx& option;
    int y;
    const char* text;
    int code;
  } options[] = {{enabled, 4, "Enabled", codes.enabled},
                 {lineNumbers, 26, "Show Line Numbers", codes.lineNumbers},
                 {colorCoding, 48, "Use Color Coding", codes.colorCoding}};
  for (const auto& o : options) {
    o.option.label.SetText(ButtonText(o.text));
    // All three options start checked. The window reads `checked` when the handler runs, so each
    // click acts on the state that click just produced.
    o.option.checked = true;
    o.option.HSizePos(8, 8).TopPos(o.y, 22);
    o.option.WhenAction = [action, code = o.code] { action(code); };
    global.Add(o.option);
  }
  ribbon.Add(settingTab, global);
}

void EditingButtons::Update(const ScriptCtrl& editor) {
  // Find, Replace and Select All only need some text, whatever the selection.
  const bool hasText = editor.Text().GetLength() > 0;
  paste.Enable(ClipboardHoldsText());
  cut.Enable(editor.IsSelection());
  copy.Enable(editor.IsSelection());
  // Both Undo buttons and both Redo buttons follow the same counts, so the caption and the ribbon
  // always agree.
  const bool canUndo = editor.Text().GetUndoCount() > 0, canRedo = editor.Text().GetRedoCount() > 0;
  undo.Enable(canUndo);
  quickUndo.Enable(canUndo);
  redo.Enable(canRedo);
  quickRedo.Enable(canRedo);
  find.Enable(hasText);
  replace.Enable(hasText);
  selectAll.Enable(hasText);
}

}  // namespace ORV
