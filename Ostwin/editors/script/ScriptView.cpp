#include "ScriptView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "BorderFrame.h"
#include "EditorImg.h"
#include "ScriptSnippets.h"
#include "filebytes.h"

namespace ORV {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

bool ClipboardHoldsText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

struct Place {
  int x, y, cx, cy;
};

}  // namespace

ScriptView::ScriptView(const ScriptApiCatalogue& catalogue, TextFileChooser* files, MessageSink& messages)
    : pane(catalogue), files_(files), messages_(messages) {
  SetRect(0, 0, 640, 480);
  setMinimumSize(320, 320);
  Sizeable();
  CloseOnEscape();
  pane.editor.SetHighlight(1);
  pane.editor.LineNumbers(true);
  Add(pane.SizePos());
  SetIcon(EditorImg::icon16x16());

  pane.WhenChange = [this] { UpdateTitle(1); };
  pane.editor.WhenSel = [this] { OnAction(kRefresh); };
  pane.editor.WhenLeftDown = [this] { OnAction(kStatus); };

  AddFrame(ribbon);
  for (const char* tab : {"Home", "Text", "Help", "Setting"}) ribbon.AddTab(L(tab));

  arguments.SetFrame(GUI_EX::Border2Frame());
  arguments.AddFrame(info);
  arguments.Height(22);
  pane.AddFrame(arguments);

  const struct {
    GUI_EX::ButtonEx& button;
    int x;
    const char* icon;
    int action;
  } quick[] = {{quickUndo, 31, "Undo", kUndo}, {quickRedo, 52, "Redo", kRedo}};
  for (const auto& q : quick) {
    q.button.SetImage(EditorImg::Get(q.icon));
    q.button.SetRect(q.x, 4, 21, 21);
    const int action = q.action;
    q.button.WhenClick = [this, action] { OnAction(action); };
    q.button.Disable();
    AddCaptionCtrl(q.button);
  }

  BuildRibbon();
  quickUndo.Tip(undo.toolTip());
  quickRedo.Tip(redo.toolTip());
  enabled.checked = lineNumbers.checked = colorCoding.checked = true;
  assist.pushed = true;
  OnAction(kEnabled);
  WhenSave = [this] {
    OnAction(kSaveAndExit);
    return true;
  };
  BuildStatusBar();
  pane.editor.SetFocus();
}

ScriptView::~ScriptView() {
  // Member frames leave the chains before they die.
  pane.RemoveFrame(arguments);
  RemoveFrame(statusBar);
  RemoveFrame(ribbon);
}

void ScriptView::BuildRibbon() {
  auto group = [this](GUI_EX::RibbonGroupBox& box, int tab, const char* title, int width) {
    box.width = width;
    box.SetTitle(L(title));
    ribbon.Add(tab, box);
  };
  auto button = [this](GUI_EX::RibbonGroupBox& box, GUI_EX::RibbonButton& b, Place r, const char* icon,
                       const char* label, const char* tip, int action, bool big) {
    if (icon) b.SetImage(EditorImg::Get(icon));
    b.SetLabel(L(label));
    if (big) b.SetBig();
    if (!big) b.SetHAlign(GUI_EX::LabelEx::CENTER);
    if (tip) b.Tip(L(tip));
    b.SetRect(r.x, r.y, r.cx, r.cy);
    b.WhenClick = [this, action] { OnAction(action); };
    box.Add(b);
  };
  group(actions, 0, "Actions", 104);
  button(actions, save, {8, 4, 42, 66}, "SaveScript", "Save", "Save and Exit", kSaveAndExit, true);
  actions.AddSeparator(50);
  button(actions, exit, {54, 4, 42, 66}, "Cancel", "Exit", nullptr, kExit, true);
  group(importExport, 0, "import/export", 104);
  button(importExport, importButton, {8, 4, 42, 66}, "g3783", "Import", nullptr, kImport, true);
  importExport.AddSeparator(50);
  button(importExport, exportButton, {54, 4, 42, 66}, "g3782", "Export", nullptr, kExport, true);
  if (!files_) {
    importButton.Disable();
    exportButton.Disable();
  }

  group(clipboard, 1, "Clipboard", 107);
  button(clipboard, paste, {8, 4, 42, 66}, "Paste", "Paste",
         "Paste(Ctrl+V)\nPaste the contents of the\nClipboard.", kPaste, true);
  button(clipboard, cut, {50, 4, 44, 22}, "Cut", "Cut",
         "Cut(Ctrl+X)\nCut the selection from, the\nscript and put it on the\nClipboard.", kCut, false);
  button(clipboard, copy, {50, 26, 52, 22}, "Copy", "Copy",
         "Copy(Ctrl+C)\nCopy the selection and put it on the\nClipboard", kCopy, false);
  group(editing, 1, "Editing", 151);
  button(editing, undo, {8, 4, 55, 22}, "Undo", "Undo", "Undo(Ctrl+Z)\nUndo the last action", kUndo, false);
  button(editing, redo, {8, 26, 55, 22}, "Redo", "Redo", "Redo(Ctrl+Y)\nRedo the previously undone action",
         kRedo, false);
  editing.AddSeparator(65);
  button(editing, find, {70, 4, 72, 22}, "Find", "Find", "Find(Ctrl+F)Find the specifiec text", kFind, false);
  button(editing, replace, {70, 26, 72, 22}, "Replace", "Replace",
         "Replace(Ctrl+H)\nReplace specifiec text with different\ntext", kReplace, false);
  button(editing, selectAll, {70, 48, 72, 22}, "Select_all", "Select All",
         "Select All(Ctrl+A)\nSelect the entire script", kSelectAll, false);
  cut.Disable();
  copy.Disable();
  undo.Disable();
  redo.Disable();
  paste.Enable(ClipboardHoldsText());

  group(snippetsGroup, 2, "Code Snippets", 250);
  const Place snippetPlaces[kScriptSnippetCount] = {{8, 4, 74, 22},  {8, 26, 74, 22},  {8, 48, 74, 22},
                                                    {90, 4, 74, 22}, {90, 26, 74, 22}, {90, 48, 74, 22},
                                                    {172, 4, 74, 22}};
  for (int i = 0; i < kScriptSnippetCount; ++i) {
    const ScriptSnippet& s = ScriptSnippets()[static_cast<std::size_t>(i)];
    GUI_EX::RibbonButton& b = snippets[static_cast<std::size_t>(i)];
    button(snippetsGroup, b, snippetPlaces[i], "code_spid", s.label, s.tip, kSnippet + i, false);
    b.SetHAlign(GUI_EX::LabelEx::LEFT);
  }
  snippetsGroup.AddSeparator(84);
  snippetsGroup.AddSeparator(166);
  group(assistGroup, 2, "Script Assist", 151);
  assist.SetLabel(L("Script Assist"));
  assist.SetHAlign(GUI_EX::LabelEx::CENTER);
  assist.SetRect(8, 4, 75, 22);
  assist.WhenClick = [this] { OnAction(kAssist); };
  assistGroup.Add(assist);
  group(web, 2, "Web", 151);

  group(global, 3, "Global", 151);
  const struct {
    GUI_EX::OptionEx& option;
    int y;
    const char* text;
    int action;
  } options[] = {{enabled, 4, "Enabled", kEnabled},
                 {lineNumbers, 26, "Show Line Numbers", kLineNumbers},
                 {colorCoding, 48, "Use Color Coding", kColorCoding}};
  for (const auto& o : options) {
    o.option.label.SetText(L(o.text));
    o.option.HSizePos(8, 8).TopPos(o.y, 22);
    const int action = o.action;
    o.option.WhenAction = [this, action] { OnAction(action); };
    global.Add(o.option);
  }
}

void ScriptView::BuildStatusBar() {
  AddFrame(statusBar);
  status.Label().ink = Qt::white;  // the bar is dark
  status.Label().textMargin = 6;
  statusBar.Add(status.HSizePos(0, 32).VSizePos());
  textSize.MinMax(0, kTextSizeMax);
  textSize.SetData(13);
  textSize.WhenAction = [this] { OnAction(kTextSize); };
  textSize.WhenSlideEnd = [this] { OnAction(kTextSize); };
  statusBar.Add(textSize.RightPos(16, 150).VSizePos());
}

void ScriptView::SetTitle(const QString& name) {
  name_ = name;
  TopWindowEx::SetTitle(name);
  SetCloseQuestion(name + L(" has been changed. Save Changes?"), L("Confirm"));
}

void ScriptView::SetScript(const std::string& text) {
  loaded_ = false;
  pane.editor.Text().SetBytes(text);
  loaded_ = true;
  ClearModify();
  UpdateTitle(0);
  OnAction(kRefresh);
}

std::string ScriptView::GetScript() const { return pane.editor.Text().GetBytes(); }

void ScriptView::UpdateTitle(int modifiedValue) {
  lastTitleValue_ = modifiedValue;
  QString title = name_;
  if (loaded_) {
    modified = modifiedValue != 0;
    if (IsModified()) title += '*';
  }
  TopWindowEx::SetTitle(title);
}

void ScriptView::InsertSnippet(const QString& text, int start, int end) {
  const int p = pane.editor.GetCursor();
  pane.editor.Text().Insert(p, text);
  pane.editor.SetSelection(p + start, p + end);
}

void ScriptView::Import() {
  if (!files_) return;
  const std::string path = files_->ChooseTextFile(name_.toStdString() + ".txt", true, true);
  if (path.empty()) return;
  // The text is replaced only once the whole file was read.
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    messages_.Show("Cannot read the file " + path);
    return;
  }
  pane.editor.Text().SetBytes(*bytes);
  pane.editor.PlaceCaret(std::min<std::int64_t>(std::int64_t(bytes->size()), pane.editor.Text().GetLength()));
}

void ScriptView::Export() {
  if (!files_) return;
  const std::string path = files_->ChooseTextFile(name_.toStdString() + ".txt", false, true);
  if (path.empty()) return;
  if (!WriteFileChecked(path, GetScript())) messages_.Show("Cannot write the file " + path);
}

void ScriptView::DisableEditing() {
  paste.Disable();
  cut.Disable();
  undo.Disable();
  redo.Disable();
  replace.Disable();
  for (int i = 0; i < kScriptSnippetCount; ++i) snippets[static_cast<std::size_t>(i)].Disable();
}

void ScriptView::Refresh201() {
  ScriptCtrl& e = pane.editor;
  const bool hasText = e.Text().GetLength() > 0;
  paste.Enable(ClipboardHoldsText());
  cut.Enable(e.IsSelection());
  copy.Enable(e.IsSelection());
  const bool canUndo = e.Text().GetUndoCount() > 0, canRedo = e.Text().GetRedoCount() > 0;
  undo.Enable(canUndo);
  quickUndo.Enable(canUndo);
  redo.Enable(canRedo);
  quickRedo.Enable(canRedo);
  replace.Enable(hasText);
  find.Enable(hasText);
  selectAll.Enable(hasText);
  OnAction(kStatus);
}

void ScriptView::OnAction(int id) {
  ScriptCtrl& e = pane.editor;
  // The editing commands leave the buttons as the editor then is (undo
  // moves its step onto the redo list only after the caret has moved).
  const bool editing = id >= kUndo && id <= kSelectAll;
  switch (id) {
    case kImport:
      Import();
      break;
    case kExport:
      Export();
      break;
    case kAssist:
      pane.ToggleAssist();
      break;
    case kEnabled: {
      const bool on = enabled.checked;
      e.Enable(on);
      assist.Enable(on);
      if (on) {
        OnAction(kRefresh);
        for (int i = 0; i < kScriptSnippetCount; ++i) snippets[static_cast<std::size_t>(i)].Enable();
      } else {
        OnAction(kDisableEditing);
      }
      return;
    }
    case kDisableEditing:
      DisableEditing();
      return;
    case kExit:
      Close();
      return;  // the window may be closed: nothing takes the focus
    case kUndo:
      e.Undo();
      break;
    case kRedo:
      e.Redo();
      break;
    case kPaste:
      e.Paste();
      break;
    case kCut:
      e.Cut();
      break;
    case kCopy:
      e.Copy();
      break;
    case kSelectAll:
      e.SelectAll();
      break;
    case kSaveAndExit:
      modified = false;
      Break(Upp::IDOK);
      Close();
      return;
    case kRefresh:
      Refresh201();
      break;
    case kStatus:
      status.SetText(pane.CaretStatus());
      break;
    case kTextSize: {
      const int v = std::clamp(textSize.GetData().ToInt(), 0, kTextSizeMax);
      QFont font = e.GetFont();
      font.setPixelSize(v + 3);
      e.SetFont(font);
      break;
    }
    case kLineNumbers:
      e.LineNumbers(lineNumbers.checked);
      break;
    case kColorCoding:
      pane.SetColorCoding(colorCoding.checked);
      break;
    default:
      if (id >= kSnippet && id < kSnippet + kScriptSnippetCount) {
        const ScriptSnippet& s = ScriptSnippets()[static_cast<std::size_t>(id - kSnippet)];
        InsertSnippet(L(s.text), s.selectFrom, s.selectTo);
        return;
      }
      break;  // Find and Replace have nothing of their own
  }
  if (editing) Refresh201();
  e.SetFocus();
}

}  // namespace ORV
