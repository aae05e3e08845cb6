#include "EditingButtons.h"

#include <QClipboard>
#include <QGuiApplication>

#include "EditorImg.h"

namespace ORV {
namespace {

QString ButtonText(const char* s) { return QString::fromUtf8(s); }

constexpr const char* kUndoTip = "Undo(Ctrl+Z)\nUndo the last action";
constexpr const char* kRedoTip = "Redo(Ctrl+Y)\nRedo the previously undone action";

bool ClipboardHoldsText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

}  // namespace

void PlaceRibbonButton(GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButton& button, QRect place,
                       const char* icon, const char* label, const char* tip, bool big,
                       const std::function<void(int)>& action, int code) {
  if (icon) button.SetImage(EditorImg::Get(icon));
  button.SetLabel(ButtonText(label));
  if (big)
    button.SetBig();
  else
    button.SetHAlign(GUI_EX::LabelEx::CENTER);
  if (tip) button.Tip(ButtonText(tip));
  button.SetRect(place.x(), place.y(), place.width(), place.height());
  button.WhenClick = [action, code] { action(code); };
  box.Add(button);
}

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
  PlaceRibbonButton(clipboard, paste, {8, 4, 42, 66}, "Paste", "Paste",
                    "Paste(Ctrl+V)\nPaste the contents of the\nClipboard.", true, action, codes.paste);
  PlaceRibbonButton(clipboard, cut, {50, 4, 44, 22}, "Cut", "Cut",
                    "Cut(Ctrl+X)\nCut the selection from, the\nscript and put it on the\nClipboard.", false,
                    action, codes.cut);
  PlaceRibbonButton(clipboard, copy, {50, 26, 52, 22}, "Copy", "Copy",
                    "Copy(Ctrl+C)\nCopy the selection and put it on the\nClipboard", false, action,
                    codes.copy);
  ribbon.Add(textTab, clipboard);

  editing.width = 151;
  editing.SetTitle(ButtonText("Editing"));
  PlaceRibbonButton(editing, undo, {8, 4, 55, 22}, "Undo", "Undo", kUndoTip, false, action, codes.undo);
  PlaceRibbonButton(editing, redo, {8, 26, 55, 22}, "Redo", "Redo", kRedoTip, false, action, codes.redo);
  editing.AddSeparator(65);
  if (codes.find)
    PlaceRibbonButton(editing, find, {70, 4, 72, 22}, "Find", "Find", "Find(Ctrl+F)Find the specifiec text",
                      false, action, codes.find);
  PlaceRibbonButton(editing, replace, {70, 26, 72, 22}, "Replace", "Replace",
                    "Replace(Ctrl+H)\nReplace specifiec text with different\ntext", false, action,
                    codes.replace);
  PlaceRibbonButton(editing, selectAll, {70, 48, 72, 22}, "Select_all", "Select All",
                    "Select All(Ctrl+A)\nSelect the entire script", false, action, codes.selectAll);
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
