#pragma once
// ORV::ScriptView: the modal window in which one script item is edited: a
// ribbon ("Home", "Text", "Help", "Setting"), the script editing pane with
// the one-line arguments field (behind the "Arguments:" strip) above its
// code editor, Undo and Redo in the caption, and a status bar with the
// caret's line and column and a text-size slider. Every control runs one
// command of OnAction. Scripts are imported from and exported to text files
// through the TextFileChooser; a file that cannot be read or written is
// reported through the MessageSink and leaves the text as it was.
//
// The close protocol is the kit window's: "Save and Exit" ends the run with
// 1; "Exit", the caption's close and Escape ask the close question while the
// window is modified (Yes saves with 1, No gives 7, Cancel keeps the window
// and its edits); an unchanged window closes with 9999.
//
// Ownership: built on the stack of the shell's opening; every control is a
// member. The catalogue, the chooser and the sink are the caller's and
// outlive the window; the chooser may be null (no import or export then).
#include <QString>
#include <array>
#include <limits>
#include <string>

#include "ButtonOptionEx.h"
#include "EditString.h"
#include "EditingButtons.h"
#include "Info.h"
#include "LabelCtrl.h"
#include "Ribbon.h"
#include "RibbonButton.h"
#include "RibbonButtonOption.h"
#include "RibbonGroupBox.h"
#include "ScriptEdit.h"
#include "SliderZoom.h"
#include "StatusBarEx.h"
#include "TextFileChooser.h"
#include "TopWindowEx.h"
#include "seams/MessageSink.h"
#include "resources/ScriptApi.h"

namespace ORV {

class ScriptView : public GUI_EX::TopWindowEx {
 public:
  enum Action : int {
    kImport = -100,
    kExport = -99,
    kAssist = -3,
    kEnabled = -2,
    kDisableEditing = -1,
    kExit = 0,
    kUndo = 1,
    kRedo = 2,
    kPaste = 3,
    kCut = 4,
    kCopy = 5,
    kFind = 6,
    kReplace = 7,
    kSelectAll = 8,
    kSnippet = 10,  // 10..16
    kSaveAndExit = 100,
    kRefresh = 201,
    kStatus = 300,
    kTextSize = 1000,
    kLineNumbers = 3000,
    kColorCoding = 3001,
  };
  static constexpr int kSnippetButtons = 10;  // the first seven are used
  static constexpr int kTextSizeMax = 50;
  // The longest file Import reads: the text counts its positions in int.
  static constexpr std::size_t kMaxImportBytes = std::numeric_limits<int>::max();

  ScriptView(const ScriptApiCatalogue& catalogue, TextFileChooser* files, MessageSink& messages);
  ~ScriptView() override;

  // The item's name: the title and the close question.
  void SetTitle(const QString& name);
  // Replaces the text; the window is not modified afterwards.
  void SetScript(const std::string& text);
  // The whole text as bytes (UTF-8; bytes that were no UTF-8 come back as
  // they were read).
  std::string GetScript() const;

  void OnAction(int id);
  // The title is the item name, with "*" while the window is modified; once
  // loaded, `modifiedValue` becomes the window's modified flag.
  void UpdateTitle(int modifiedValue);
  // Inserts `text` at the caret (which stays) and selects start..end from it.
  void InsertSnippet(const QString& text, int start, int end);

  GUI_EX::Ribbon ribbon;
  GUI_EX::RibbonGroupBox actions, importExport, snippetsGroup, assistGroup, web;
  GUI_EX::RibbonButton save, exit, importButton, exportButton;
  EditingButtons edit;
  std::array<GUI_EX::RibbonButton, kSnippetButtons> snippets;
  GUI_EX::RibbonButtonOption assist;
  ScriptEdit pane;
  Upp::FrameTop<Upp::EditString> arguments;
  Info info;
  GUI_EX::StatusBarEx statusBar;
  GUI_EX::LabelCtrl status;
  GUI_EX::SliderZoom textSize;

 private:
  void BuildRibbon();
  void BuildStatusBar();
  void Import();
  void Export();
  void DisableEditing();

  TextFileChooser* files_;
  MessageSink& messages_;
  QString name_;
  bool loaded_ = false;
};

}  // namespace ORV
