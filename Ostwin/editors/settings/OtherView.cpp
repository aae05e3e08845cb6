/*
 * Implements the settings window that builds one page from the entry's kind, routes saving and
 * closing through it, and hands the entry back. SetKind picks the table page, the info text, a
 * page made by one of the two makers, or the plug-in page, loads the entry into it and adds it as
 * a child. StoreAsset then asks the page of that same kind for its bytes. The loaded_ flag gates
 * SetModify so that loading does not mark the window modified, and SaveAndExit and Close commit
 * open grid edits before handing off to TopWindowEx.
 */
#include "OtherView.h"

#include <QApplication>

#include "ArgumentView.h"
#include "CentreWindow.h"
#include "model/Records.h"
#include "ItemWindowFrame.h"
#include "ShownText.h"

namespace ORV {

OtherView::OtherView(HostedPageMaker guiDesigner, HostedPageMaker guiTheme)
    : guiDesigner_(std::move(guiDesigner)), guiTheme_(std::move(guiTheme)) {
  FrameItemWindow(*this);
  // The save hook runs the same commit-and-exit path that the pages reach through SaveAndExit.
  WhenSave = [this] {
    SaveAndExit();
    return true;
  };
  // The pages call back through host, so each one is pointed at this window before SetKind loads
  // anything.
  table_.host = this;
  info_.host = this;
  plugIns_.host = this;
  // The real "Function" dialog, modal over this window.
  plugIns_.askDeclaration = [this](const FunctionDeclaration& initial) {
    return AskDeclaration(initial, this);
  };
}

// The hosted page goes first: it may still reach its owner while it dies.
OtherView::~OtherView() { hosted_.reset(); }

void OtherView::SetItemName(const std::string& name) {
  name_ = name;
  const QString text = GUI_EX::ShownText(name);
  SetTitle(text);
  AskBeforeClosing(*this, text);
}

void OtherView::SetKind(int kind, std::string_view entry) {
  // Cleared first so that SetModify ignores any modified notices the page sends while it loads.
  loaded_ = false;
  kind_ = kind;
  Upp::Ctrl* page = nullptr;
  switch (kind) {
    case kOtherColors:
    case kOtherStatic:
    case kOtherGameSetting:
    case kOtherStatistics:
    case kOtherLanguage:
    case kOtherVersion:
      // The Version table gets this fixed title, replacing whatever name SetItemName was given
      // earlier.
      if (kind == kOtherVersion) SetItemName("Version Information");
      table_.SetKind(kind, entry);
      page = &table_;
      break;
    case kOtherGameInfo:
      info_.SetText(entry);
      page = &info_;
      break;
    case kOtherGuiCreator:
    case kOtherGuiTheme:
      if (const HostedPageMaker& make = kind == kOtherGuiCreator ? guiDesigner_ : guiTheme_; make)
        hosted_ = make(*this);
      // With no maker or no page made, the entry text is kept in unhandled_ so that StoreAsset can
      // return it as it was.
      if (hosted_) {
        hosted_->Load(std::string(entry));
        page = &hosted_->Control();
      } else {
        unhandled_ = entry;
      }
      break;
    case kOtherPlugIn:
      plugIns_.LoadAsset(entry);
      page = &plugIns_;
      break;
    default:
      break;
  }
  // A kind outside the cases adds no page and leaves the window empty.
  if (page) Add(page->SizePos());
  loaded_ = true;
}

void OtherView::SelectGUIManager(int row) {
  if (kind_ == kOtherGuiCreator && hosted_) hosted_->SelectGUIManager(row);
}

std::string OtherView::StoreAsset() const {
  // Only the listed kinds give content; Colors, Statistics, Language and the GUI theme store an
  // empty string.
  switch (kind_) {
    case kOtherStatic:
    case kOtherGameSetting:
    case kOtherVersion:
      return table_.StoreAsset();
    case kOtherGameInfo:
      return info_.StoreAsset();
    case kOtherGuiCreator:
      return hosted_ ? hosted_->Store() : unhandled_;
    case kOtherPlugIn:
      return plugIns_.StoreAsset();
    default:
      return {};
  }
}

void OtherView::GridAction(int command) { table_.GridAction(command); }

void OtherView::SaveAndExit() {
  // Committing an open cell edit first lets the typed value reach the page before the base class
  // ends the run.
  table_.Table().EndEdit(true);
  plugIns_.PlugInList().EndEdit(true);
  TopWindowEx::SaveAndExit();
}

void OtherView::CloseWindow() { Close(); }

void OtherView::Close() {
  table_.Table().EndEdit(true);
  plugIns_.PlugInList().EndEdit(true);
  TopWindowEx::Close();
}

void OtherView::SetModify(bool m) {
  // Before SetKind finishes, the flag and the title stay untouched.
  if (!loaded_) return;
  modified = m;
  const QString title = QString::fromUtf8(name_.data(), qsizetype(name_.size()));
  SetTitle(IsModified() ? title + QStringLiteral("*") : title);
}

int OtherView::Execute() {
  // The window is centred over the active window before the modal loop starts.
  GUI_EX::CentreWindow(*this, QApplication::activeWindow());
  return TopWindowEx::Execute();
}

}  // namespace ORV
