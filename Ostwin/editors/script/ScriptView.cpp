/*
 * The script editor window. It holds one ScriptEdit pane with an arguments field framed onto it, a
 * ribbon with "Home", "Text", "Help" and "Setting" tabs, and a status bar with the caret position
 * and a text-size slider. Every button, option and editor event becomes a command number handled
 * by OnAction. After the editing commands, OnAction re-runs kRefresh, which updates the buttons
 * and the status. SetScript loads text without marking the window modified; later edits add "*" to
 * the title through UpdateTitle. Import and Export need a file chooser and report failures to the
 * message sink.
 */
#include "ScriptView.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "BorderFrame.h"
#include "ScriptSnippets.h"
#include "projectfile/FileBytes.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "ItemWindowFrame.h"

namespace ORV {
namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

}  // namespace

ScriptView::ScriptView(const ScriptApiCatalogue& catalogue, TextFileChooser* files, MessageSink& messages)
    : pane(catalogue), files_(files), messages_(messages) {
  FrameItemWindow(*this);
  CloseOnEscape();
  pane.editor.SetHighlight(1);
  pane.editor.LineNumbers(true);
  Add(pane.SizePos());

  // Every text change, including the one SetScript makes, asks for the "*". The loaded_ flag
  // decides whether it is applied.
  pane.WhenChange = [this] { UpdateTitle(1); };
  // A selection change refreshes the buttons and the status; a left click only updates the status.
  pane.editor.WhenSel = [this] { OnAction(kRefresh); };
  pane.editor.WhenLeftDown = [this] { OnAction(kStatus); };

  AddFrame(ribbon);
  for (const char* tab : {"Home", "Text", "Help", "Setting"}) ribbon.AddTab(L(tab));

  arguments.SetFrame(GUI_EX::Border2Frame());
  arguments.AddFrame(info);
  arguments.Height(22);
  pane.AddFrame(arguments);

  BuildRibbon();
  assist.pushed = true;
  // Applies the Enabled option's starting state: the editor and Script Assist are enabled and the
  // buttons are refreshed.
  OnAction(kEnabled);
  // Saving from outside the ribbon takes the same path as "Save and Exit", and always reports that
  // it was handled.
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
  const auto action = [this](int id) { OnAction(id); };
  auto group = [this](GUI_EX::RibbonGroupBox& box, int tab, const char* title, int width) {
    box.width = width;
    box.SetTitle(L(title));
    ribbon.Add(tab, box);
  };
  BuildSaveExit(actions,
                {save, EditorImg::SaveScript(), L("Save and Exit"), [action] { action(kSaveAndExit); }},
                {exit, [action] { action(kExit); }});
  ribbon.Add(0, actions);
  group(importExport, 0, "import/export", 104);
  PlaceRibbonButton(importExport, importButton, {8, 4, 42, 66, "Import", nullptr, &EditorImg::g3783, kImport},
                    action);
  importExport.AddSeparator(50);
  PlaceRibbonButton(importExport, exportButton,
                    {54, 4, 42, 66, "Export", nullptr, &EditorImg::g3782, kExport}, action);
  // With no chooser, Import and Export are disabled here, and both methods also return at once.
  if (!files_) {
    importButton.Disable();
    exportButton.Disable();
  }
  // The shared text command groups go on the "Text" tab (1).
  edit.Build(*this, ribbon, 1, {kUndo, kRedo, kPaste, kCut, kCopy, kFind, kReplace, kSelectAll}, action);

  group(snippetsGroup, 2, "Code Snippets", 250);
  // Seven snippet buttons in three columns of up to three rows, with separators between the
  // columns.
  const QPoint snippetPlaces[kScriptSnippetCount] = {{8, 4},   {8, 26},  {8, 48}, {90, 4},
                                                     {90, 26}, {90, 48}, {172, 4}};
  for (int i = 0; i < kScriptSnippetCount; ++i) {
    const ScriptSnippet& s = ScriptSnippets()[static_cast<std::size_t>(i)];
    const QPoint at = snippetPlaces[i];
    PlaceRibbonButton(snippetsGroup, snippets[static_cast<std::size_t>(i)],
                      {at.x(), at.y(), 74, 22, s.label, s.tip, &EditorImg::code_spid, kSnippet + i}, action);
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
  // The "Global" options go on the "Setting" tab (3).
  edit.BuildGlobal(ribbon, 3, {kEnabled, kLineNumbers, kColorCoding}, action);
}

void ScriptView::BuildStatusBar() {
  AddFrame(statusBar);
  status.Label().ink = Qt::white;  // the bar is dark
  status.Label().textMargin = 6;
  statusBar.Add(status.HSizePos(0, 32).VSizePos());
  textSize.MinMax(0, kTextSizeMax);
  // The font's pixel size is the slider value plus 3, so the starting 13 gives 16 pixels.
  textSize.SetData(13);
  textSize.WhenAction = [this] { OnAction(kTextSize); };
  // The size is applied both while sliding and when the slide ends.
  textSize.WhenSlideEnd = [this] { OnAction(kTextSize); };
  statusBar.Add(textSize.RightPos(16, 150).VSizePos());
}

void ScriptView::SetTitle(const QString& name) {
  name_ = name;
  TopWindowEx::SetTitle(name);
  AskBeforeClosing(*this, name);
}

void ScriptView::SetScript(const std::string& text) {
  // While loaded_ is false, the change event that SetBytes fires leaves modified alone.
  // ClearModify and UpdateTitle(0) then leave the title without "*".
  loaded_ = false;
  pane.editor.Text().SetBytes(text);
  loaded_ = true;
  ClearModify();
  UpdateTitle(0);
  OnAction(kRefresh);
}

std::string ScriptView::GetScript() const { return pane.editor.Text().GetBytes(); }

void ScriptView::UpdateTitle(int modifiedValue) {
  QString title = name_;
  if (loaded_) {
    // Before the first SetScript the title never takes "*".
    modified = modifiedValue != 0;
    if (IsModified()) title += '*';
  }
  TopWindowEx::SetTitle(title);
}

void ScriptView::InsertSnippet(const QString& text, int start, int end) {
  const int p = pane.editor.GetCursor();
  pane.editor.Text().Insert(p, text);
  // The snippet's start and end offsets are counted from where it was inserted. For example,
  // offsets 3 to 7 at caret 100 select 103 to 107.
  pane.editor.SetSelection(p + start, p + end);
}

void ScriptView::Import() {
  if (!files_) return;
  // The proposed name is the window's name plus ".txt".
  const std::string path = files_->ChooseTextFile(name_.toStdString() + ".txt", true, true);
  if (path.empty()) return;
  // The text is replaced only once the whole file was read.
  std::string why;
  // The read stops at kMaxImportBytes. On failure `why` holds the reason that is shown.
  const std::optional<std::string> bytes = ReadFileBytes(path, kMaxImportBytes, &why);
  if (!bytes) {
    messages_.Show("Cannot read the file " + path + ": " + why);
    return;
  }
  // The old text is kept so it can be put back if the new text cannot be held.
  const std::string before = GetScript();
  try {
    pane.editor.Text().SetBytes(*bytes);
  } catch (const std::bad_alloc&) {
    // A text too large for memory: the one before comes back whole.
    pane.editor.Text().SetBytes(before);
    messages_.Show("Cannot read the file " + path + ": " + std::strerror(ENOMEM));
    return;
  }
  // The caret is clamped so it never goes past the end of the text, even when the byte count and
  // the text length differ.
  pane.editor.PlaceCaret(std::min<std::int64_t>(std::int64_t(bytes->size()), pane.editor.Text().GetLength()));
}

void ScriptView::Export() {
  if (!files_) return;
  const std::string path = files_->ChooseTextFile(name_.toStdString() + ".txt", false, true);
  if (path.empty()) return;
  // An empty reason means the write succeeded.
  if (const std::string why = WriteFileReplacing(path, GetScript()); !why.empty())
    messages_.Show("Cannot write the file " + path + ": " + why);
}

// Disables the commands that change the text and every snippet button. Copy, Find and Select All
// are left as they were.
void ScriptView::DisableEditing() {
  edit.paste.Disable();
  edit.cut.Disable();
  edit.undo.Disable();
  edit.redo.Disable();
  edit.replace.Disable();
  for (int i = 0; i < kScriptSnippetCount; ++i) snippets[static_cast<std::size_t>(i)].Disable();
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
      // The option's checked state already reflects the click that triggered this call.
      const bool on = edit.enabled.checked;
      e.Enable(on);
      assist.Enable(on);
      if (on) {
        OnAction(kRefresh);
        for (int i = 0; i < kScriptSnippetCount; ++i) snippets[static_cast<std::size_t>(i)].Enable();
      } else {
        OnAction(kDisableEditing);
      }
      // Returns before the shared refresh and the focus step. Disabling must not be followed by a
      // refresh that would turn the buttons back on.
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
      SaveAndExit();
      // Returns without giving the editor focus.
      return;
    case kRefresh:
      edit.Update(e);
      // A refresh always updates the caret status as well.
      OnAction(kStatus);
      break;
    case kStatus:
      status.SetText(pane.CaretStatus());
      break;
    case kTextSize: {
      // The slider value is clamped to 0..kTextSizeMax before the +3. For example, 13 gives a
      // pixel size of 16.
      const int v = std::clamp(textSize.GetData().ToInt(), 0, kTextSizeMax);
      QFont font = e.GetFont();
      font.setPixelSize(v + 3);
      e.SetFont(font);
      break;
    }
    case kLineNumbers:
      e.LineNumbers(edit.lineNumbers.checked);
      break;
    case kColorCoding:
      pane.SetColorCoding(edit.colorCoding.checked);
      break;
    default:
      // Snippet i has command kSnippet + i and is looked up by that offset in ScriptSnippets.
      if (id >= kSnippet && id < kSnippet + kScriptSnippetCount) {
        const ScriptSnippet& s = ScriptSnippets()[static_cast<std::size_t>(id - kSnippet)];
        InsertSnippet(L(s.text), s.selectFrom, s.selectTo);
        // The snippet selects part of its own text, so this returns before the focus step.
        return;
      }
      break;  // Find and Replace have nothing of their own
  }
  // The buttons are refreshed only after the editing commands, so Undo and Redo show the editor's
  // new history.
  if (editing) OnAction(kRefresh);
  // Focus goes back to the editor after a ribbon command, so typing continues in the text.
  e.SetFocus();
}

}  // namespace ORV
