#include "EditingButtons.h"

#include <QClipboard>
#include <QGuiApplication>

#include "EditorImg.h"
#include "RibbonButtonPlace.h"

namespace ORV {
namespace {

QString ButtonText(const char* s) { return QString::fromUtf8(s); }

constexpr const char* kUndoTip = "Undo(Ctrl+Z)\nUndo the last action";
constexpr const char* kRedoTip = "Redo(Ctrl+Y)\nRedo the previously undone action";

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
    q.button.WhenClick = [action, code = q.code] { action(code); };
    q.button.Disable();
    window.AddCaptionCtrl(q.button);
  }

  clipboard.width = 107;
  clipboard.SetTitle(ButtonText("Clipboard"));
  constexpr auto centred = RibbonLabel::Centred;
  PlaceRibbonButton(clipboard, paste,
                    {8, 4, 42, 66, "Paste", "Paste(Ctrl+V)\nPaste the contents of the\nClipboard.",
                     &EditorImg::Paste, codes.paste},
                    action, centred);
  PlaceRibbonButton(
      clipboard, cut,
      {50, 4, 44, 22, "Cut", "Cut(Ctrl+X)\nCut the selection from, the\nscript and put it on the\nClipboard.",
       &EditorImg::Cut, codes.cut},
      action, centred);
  PlaceRibbonButton(clipboard, copy,
                    {50, 26, 52, 22, "Copy", "Copy(Ctrl+C)\nCopy the selection and put it on the\nClipboard",
                     &EditorImg::Copy, codes.copy},
                    action, centred);
  ribbon.Add(textTab, clipboard);

  editing.width = 151;
  editing.SetTitle(ButtonText("Editing"));
  PlaceRibbonButton(editing, undo, {8, 4, 55, 22, "Undo", kUndoTip, &EditorImg::Undo, codes.undo}, action,
                    centred);
  PlaceRibbonButton(editing, redo, {8, 26, 55, 22, "Redo", kRedoTip, &EditorImg::Redo, codes.redo}, action,
                    centred);
  editing.AddSeparator(65);
  if (codes.find)
    PlaceRibbonButton(
        editing, find,
        {70, 4, 72, 22, "Find", "Find(Ctrl+F)Find the specifiec text", &EditorImg::Find, codes.find}, action,
        centred);
  PlaceRibbonButton(
      editing, replace,
      {70, 26, 72, 22, "Replace", "Replace(Ctrl+H)\nReplace specifiec text with different\ntext",
       &EditorImg::Replace, codes.replace},
      action, centred);
  PlaceRibbonButton(editing, selectAll,
                    {70, 48, 72, 22, "Select All", "Select All(Ctrl+A)\nSelect the entire script",
                     &EditorImg::Select_all, codes.selectAll},
                    action, centred);
  ribbon.Add(textTab, editing);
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
    o.option.checked = true;
    o.option.HSizePos(8, 8).TopPos(o.y, 22);
    o.option.WhenAction = [action, code = o.code] { action(code); };
    global.Add(o.option);
  }
  ribbon.Add(settingTab, global);
}

void EditingButtons::Update(const ScriptCtrl& editor) {
  const bool hasText = editor.Text().GetLength() > 0;
  paste.Enable(ClipboardHoldsText());
  cut.Enable(editor.IsSelection());
  copy.Enable(editor.IsSelection());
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
