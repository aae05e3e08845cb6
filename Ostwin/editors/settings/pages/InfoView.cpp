#include "InfoView.h"

#include <QClipboard>
#include <QGuiApplication>

#include "EditorImg.h"
#include "RibbonButtonPlace.h"

namespace ORV {
namespace {

// In command order, each with its group (0 Actions, 1 Clipboard, 2
// Editing).
constexpr std::array<int, InfoView::kButtonCount> kInfoGroups{0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
constexpr std::array<RibbonButtonPlace, InfoView::kButtonCount> kInfoPlaces{{
    {8, 4, 42, 66, "Save", "Save and exit", &EditorImg::SaveObject, InfoView::kSave},
    {54, 4, 42, 66, "Exit", "", &EditorImg::Cancel, InfoView::kExit},
    {50, 4, 44, 22, "Cut", "Cut(Ctrl+X)\nCut the selection from, the\nscript and put it on the\nClipboard.",
     &EditorImg::Cut, InfoView::kCut},
    {8, 4, 42, 66, "Paste", "Paste(Ctrl+V)\nPaste the contents of the\nClipboard.", &EditorImg::Paste,
     InfoView::kPaste},
    {50, 26, 52, 22, "Copy", "Copy(Ctrl+C)\nCopy the selection and put it on the\nClipboard",
     &EditorImg::Copy, InfoView::kCopy},
    {8, 26, 55, 22, "Redo", "Redo(Ctrl+Y)\nRedo the previously undone action", &EditorImg::Redo,
     InfoView::kRedo},
    {8, 4, 55, 22, "Undo", "Undo(Ctrl+Z)\nUndo the last action", &EditorImg::Undo, InfoView::kUndo},
    {70, 4, 72, 22, "Find", "Find(Ctrl+F)Find the specifiec text", &EditorImg::Find, InfoView::kFind},
    {70, 26, 72, 22, "Replace", "Replace(Ctrl+H)\nReplace specifiec text with different\ntext",
     &EditorImg::Replace, InfoView::kReplace},
    {70, 48, 72, 22, "Select All", "Select All(Ctrl+A)\nSelect the entire script", &EditorImg::Select_all,
     InfoView::kSelectAll},
}};

}  // namespace

InfoView::InfoView() {
  AddFrame(ribbon_);
  ribbon_.AddTab(QStringLiteral("Home"));
  actions_.SetTitle(QStringLiteral("Actions")).AddSeparator(50);
  actions_.width = 104;
  clipboard_.SetTitle(QStringLiteral("Clipboard"));
  clipboard_.width = 107;
  editing_.SetTitle(QStringLiteral("Editing")).AddSeparator(65);
  editing_.width = 151;
  std::array<GUI_EX::RibbonGroupBox*, 3> groups{&actions_, &clipboard_, &editing_};
  for (std::size_t i = 0; i < kInfoPlaces.size(); ++i)
    PlaceRibbonButton(
        *groups[std::size_t(kInfoGroups[i])], buttons_[i], kInfoPlaces[i], [this](int c) { OnAction(c); },
        RibbonLabel::Centred);
  for (auto* g : groups) ribbon_.Add(0, *g);
  Add(editor_.SizePos());
  editor_.WhenChange = [this] { OnAction(kChanged); };
  editor_.WhenSel = [this] { OnAction(kRefresh); };
  OnAction(kRefresh);
}

void InfoView::SetText(const std::string& text) {
  loading_ = true;
  loaded_ = text;
  editor_.SetText(QString::fromUtf8(text.data(), qsizetype(text.size())));
  loadedText_ = editor_.GetText();
  // The loaded text is where undo starts.
  editor_.Text().ClearUndo();
  loading_ = false;
  OnAction(kRefresh);
}

std::string InfoView::StoreAsset() const {
  const QString text = editor_.GetText();
  return text == loadedText_ ? loaded_ : text.toUtf8().toStdString();
}

void InfoView::OnAction(int command) {
  switch (command) {
    case kSave:
      if (host) host->SaveAndExit();
      break;
    case kExit:
      if (host) host->CloseWindow();
      break;
    case kCut:
      editor_.Cut();
      break;
    case kPaste:
      editor_.Paste();
      break;
    case kCopy:
      editor_.Copy();
      break;
    case kRedo:
      editor_.Redo();
      break;
    case kUndo:
      editor_.Undo();
      break;
    case kSelectAll:
      editor_.SelectAll();
      break;
    case kRefresh: {
      const bool text = !editor_.GetText().isEmpty();
      const bool sel = editor_.IsSelection();
      Button(kPaste).Enable(!QGuiApplication::clipboard()->text().isEmpty());
      Button(kCut).Enable(sel);
      Button(kCopy).Enable(sel);
      Button(kUndo).Enable(editor_.Text().GetUndoCount() > 0);
      Button(kRedo).Enable(editor_.Text().GetRedoCount() > 0);
      for (int c : {kFind, kReplace, kSelectAll}) Button(c).Enable(text);
      break;
    }
    case kChanged:
      if (!loading_ && host) host->SetModify(true);
      OnAction(kRefresh);
      break;
    default:
      break;
  }
}

}  // namespace ORV
