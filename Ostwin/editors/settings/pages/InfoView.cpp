/*
 * Builds the "Game Info" page. The constructor places the ten ribbon buttons into three groups
 * from the two tables and sends both buttons and editor events to OnAction, the only dispatcher.
 * kRefresh works out every button's enabled state again from the editor and the clipboard.
 * kChanged marks the host modified, except while SetText is loading. StoreAsset hands back the
 * editor's bytes.
 */
#include "InfoView.h"

#include <QClipboard>
#include <QGuiApplication>

#include "EditorImg.h"
#include "TextCommandPlaces.h"

namespace ORV {
namespace {

// In command order, each with its group (0 Actions, 1 Clipboard, 2
// Editing).
constexpr std::array<int, InfoView::kButtonCount> kInfoGroups{0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
// Entry i belongs to command i, so buttons_[i] gets the place of command i and Button(c) finds it
// by its command.
constexpr std::array<RibbonButtonPlace, InfoView::kButtonCount> kInfoPlaces{{
    {8, 4, 42, 66, "Save", "Save and exit", &EditorImg::SaveObject, InfoView::kSave},
    {54, 4, 42, 66, "Exit", "", &EditorImg::Cancel, InfoView::kExit},
    TextCommandPlaces::Cut(InfoView::kCut),
    TextCommandPlaces::Paste(InfoView::kPaste),
    TextCommandPlaces::Copy(InfoView::kCopy),
    TextCommandPlaces::Redo(InfoView::kRedo),
    TextCommandPlaces::Undo(InfoView::kUndo),
    TextCommandPlaces::Find(InfoView::kFind),
    TextCommandPlaces::Replace(InfoView::kReplace),
    TextCommandPlaces::SelectAll(InfoView::kSelectAll),
}};

}  // namespace

InfoView::InfoView() {
  AddFrame(ribbon_);
  ribbon_.AddTab(QStringLiteral("Home"));
  actions_.SetTitle(QStringLiteral("Actions")).AddSeparator(50);
  actions_.width = 104;
  clipboard_.SetTitle(QStringLiteral("Clipboard"));
  clipboard_.width = TextCommandPlaces::kClipboardWidth;
  editing_.SetTitle(QStringLiteral("Editing")).AddSeparator(TextCommandPlaces::kEditingSeparator);
  editing_.width = TextCommandPlaces::kEditingWidth;
  std::array<GUI_EX::RibbonGroupBox*, 3> groups{&actions_, &clipboard_, &editing_};
  for (std::size_t i = 0; i < kInfoPlaces.size(); ++i)
    PlaceRibbonButton(
        *groups[std::size_t(kInfoGroups[i])], buttons_[i], kInfoPlaces[i], [this](int c) { OnAction(c); },
        RibbonLabel::Centred);
  for (auto* g : groups) ribbon_.Add(0, *g);
  Add(editor_.SizePos());
  editor_.WhenChange = [this] { OnAction(kChanged); };
  editor_.WhenSel = [this] { OnAction(kRefresh); };
  // Sets the buttons' enabled state before any text is loaded.
  OnAction(kRefresh);
}

void InfoView::SetText(std::string_view text) {
  // The editor's change events during the load reach kChanged but do not mark the host modified
  // while this is set.
  loading_ = true;
  // Line by line, with no copy of the whole text in between; the loaded
  // text is where undo starts.
  editor_.Text().SetBytes(text);
  loading_ = false;
  // Refreshes the buttons for the loaded text and its fresh undo state.
  OnAction(kRefresh);
}

std::string InfoView::StoreAsset() const { return editor_.Text().GetBytes(); }

void InfoView::OnAction(int command) {
  switch (command) {
    case kSave:
      // A null host makes Save and Exit do nothing.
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
    // Cut and Copy need a selection, Undo and Redo need a step to take, and Find, Replace and
    // Select All need some text.
    case kRefresh: {
      const bool text = editor_.Text().GetLength() > 0;
      const bool sel = editor_.IsSelection();
      // The clipboard is read only when a refresh runs, that is on editor changes and selection
      // moves.
      Button(kPaste).Enable(!QGuiApplication::clipboard()->text().isEmpty());
      Button(kCut).Enable(sel);
      Button(kCopy).Enable(sel);
      Button(kUndo).Enable(editor_.Text().GetUndoCount() > 0);
      Button(kRedo).Enable(editor_.Text().GetRedoCount() > 0);
      for (int c : {kFind, kReplace, kSelectAll}) Button(c).Enable(text);
      break;
    }
    case kChanged:
      // The refresh runs whether or not the host is told.
      if (!loading_ && host) host->SetModify(true);
      OnAction(kRefresh);
      break;
    default:
      break;
  }
}

}  // namespace ORV
