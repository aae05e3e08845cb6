/*
 * Shows and edits the plug-in list kept by a PlugInModel. Ribbon buttons and table events lead to
 * Action, which hands most commands to the model. Action then has Notify pass the model's modified
 * state to the host, has ShowLists rebuild both tables from the model, and takes the buttons'
 * states from ButtonStates. Each function row holds only its index; the column painter looks the
 * declaration up in the selected plug-in. New and changed declarations come from askDeclaration.
 */
#include "PlugInView.h"

#include "ArgumentCtrl.h"
#include "Draw.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "ShownText.h"

namespace ORV {
namespace {

// Each button with its group (0 Actions, 1 Lib, 2 Function).
constexpr std::array<int, 8> kPlugInGroups{0, 0, 1, 1, 1, 2, 2, 2};
// The order matches buttons_, whose indices 3 to 7 Action enables by position.
constexpr std::array<RibbonButtonPlace, 8> kPlugInPlaces{{
    {8, 4, 42, 66, "Save", "Save and Exit", &EditorImg::SaveFont, PlugInModel::kSave},
    {54, 4, 42, 66, "Exit", "", &EditorImg::Cancel, PlugInModel::kExit},
    {4, 4, 42, 66, "Add", "", &EditorImg::plus, PlugInModel::kAddPlugIn},
    {50, 4, 100, 22, "Delete", "", &EditorImg::Delete, PlugInModel::kDeletePlugIn},
    {50, 26, 100, 22, "Clear", "", &EditorImg::Clear, PlugInModel::kClearPlugIns},
    {4, 4, 42, 66, "Add", "", &EditorImg::plus, PlugInModel::kAddFunction},
    {50, 4, 100, 22, "Delete", "", &EditorImg::Delete, PlugInModel::kDeleteFunction},
    {50, 26, 100, 22, "Clear", "", &EditorImg::Clear, PlugInModel::kClearFunctions},
}};

}  // namespace

PlugInView::PlugInView() {
  AddFrame(ribbon_);
  ribbon_.AddTab(QStringLiteral("Home"));
  actions_.SetTitle(QStringLiteral("Actions")).AddSeparator(50);
  actions_.width = 104;
  lib_.SetTitle(QStringLiteral("Lib"));
  lib_.width = 158;
  function_.SetTitle(QStringLiteral("Function"));
  function_.width = 158;
  std::array<GUI_EX::RibbonGroupBox*, 3> groups{&actions_, &lib_, &function_};
  for (std::size_t i = 0; i < kPlugInPlaces.size(); ++i)
    PlaceRibbonButton(*groups[std::size_t(kPlugInGroups[i])], buttons_[i], kPlugInPlaces[i],
                      [this](int a) { Action(a); });
  for (auto* g : groups) ribbon_.Add(0, *g);
  plugIns_.columns = {{"Name", {}}};
  // The cell text is the function's index in the selected plug-in. ShowLists adds function rows
  // only when a plug-in is selected.
  functions_.columns = {{"Function", [this](Upp::Draw& w, const QRect& r, const QString& index) {
                           const auto& fns = model_.PlugIns()[std::size_t(model_.Selected())].functions;
                           PaintDeclaration(w, r, fns[std::size_t(index.toInt())]);
                         }}};
  Add(plugIns_);
  Add(functions_);
  plugIns_.WhenCursor = [this] {
    // The table's current row becomes the model's selection before the function list is rebuilt.
    model_.Select(plugIns_.current);
    Action(PlugInModel::kShowSelected);
  };
  functions_.WhenCursor = [this] {
    model_.SelectFunction(functions_.current);
    Action(PlugInModel::kRefresh);
  };
  // Every plug-in name cell is editable, limited to kDeclNameMax characters.
  plugIns_.editOf = [](int, int) { return CellEdit{CellEdit::kText, int(kDeclNameMax), 0, 0, {}}; };
  plugIns_.WhenEdit = [this](int row, int, const QString& text) {
    // The table leaves the shown text to its owner, so the lists are rebuilt from the renamed
    // model.
    model_.Rename(row, text.toUtf8().toStdString());
    Notify();
    ShowLists();
  };
  functions_.WhenDoubleRow = [this](int row) { EditFunction(row); };
  // Sets the buttons' enabled state before anything is loaded.
  Action(PlugInModel::kRefresh);
}

bool PlugInView::LoadAsset(std::string_view entry) {
  // The lists are rebuilt even when the load fails, and the result is passed on.
  const bool ok = model_.Load(entry);
  ShowLists();
  Action(PlugInModel::kRefresh);
  return ok;
}

void PlugInView::Action(int id) {
  // A name being typed belongs to the row it was started on: it is ended
  // before any command moves the plug-ins under it.
  plugIns_.EndEdit(true);
  switch (id) {
    case PlugInModel::kSave:
      if (host) host->SaveAndExit();
      return;
    case PlugInModel::kExit:
      if (host) host->CloseWindow();
      return;
    case PlugInModel::kAddFunction:
      // With no plug-in selected, or no dialog hooked up, Add does nothing.
      if (model_.Selected() < 0 || !askDeclaration) return;
      // A cancelled dialog or a declaration the model refuses returns before anything is notified
      // or shown again.
      if (auto decl = askDeclaration({}); !decl || !model_.AddFunction(*decl)) return;
      break;
    default:
      // Deleting marks the window modified too: a deletion is a change the
      // user would lose on a questionless close.
      model_.Action(id);
      break;
  }
  Notify();
  ShowLists();
  // Save and Exit (buttons 0 and 1) are never disabled here.
  const auto b = model_.ButtonStates();
  buttons_[3].Enable(b.libDelete);
  buttons_[4].Enable(b.libClear);
  buttons_[5].Enable(b.fnAdd);
  buttons_[6].Enable(b.fnDelete);
  buttons_[7].Enable(b.fnClear);
}

void PlugInView::Notify() {
  // Only raises the host's modified state; it never clears it.
  if (model_.Modified() && host) host->SetModify(true);
}

void PlugInView::EditFunction(int row) {
  const int sel = model_.Selected();
  if (sel < 0 || !askDeclaration) return;
  const auto& fns = model_.PlugIns()[std::size_t(sel)].functions;
  // A row outside the selected plug-in's functions is ignored.
  if (row < 0 || row >= int(fns.size())) return;
  const auto decl = askDeclaration(fns[std::size_t(row)]);
  if (!decl || !model_.EditFunction(sel, row, *decl)) return;
  Notify();
  ShowLists();
}

void PlugInView::ShowLists() {
  plugIns_.rows.clear();
  for (const PlugIn& p : model_.PlugIns()) plugIns_.rows.push_back({GUI_EX::ShownText(p.name)});
  // current is set directly, so WhenCursor does not fire while the lists are rebuilt.
  plugIns_.current = model_.Selected();
  functions_.rows.clear();
  const int sel = model_.Selected();
  // Each row's text is its index ("0", "1", ...), which the column painter parses back.
  if (sel >= 0)
    for (std::size_t j = 0; j < model_.PlugIns()[std::size_t(sel)].functions.size(); ++j)
      functions_.rows.push_back({QString::number(j)});
  functions_.current = model_.FunctionCursor(sel);
  // With nothing selected the function list is hidden, which shows the page's "(empty)" text.
  functions_.Show(sel >= 0);
  plugIns_.Refresh();
  functions_.Refresh();
  Refresh();
}

void PlugInView::Layout() {
  const QSize sz = GetSize();
  plugIns_.SetRect(0, 0, kListWidth, sz.height());
  // A one-pixel gap separates the lists, and the width never goes below zero. For example, a
  // 600-pixel page puts the function list at x 151, 449 pixels wide.
  functions_.SetRect(kListWidth + 1, 0, std::max(0, sz.width() - kListWidth - 1), sz.height());
}

void PlugInView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(QRect(QPoint(0, 0), sz), QColor(231, 231, 231));
  const QFont font = Upp::StdFont();
  const QString text = QStringLiteral("(empty)");
  // Centred in the area right of the plug-in list. For example, a 600-pixel page and 50-pixel text
  // give x = 150 + (450 − 50) / 2 = 350.
  w.DrawText(kListWidth + (sz.width() - kListWidth - GUI_EX::GetTextWidth(font, text)) / 2,
             (sz.height() - Upp::GetFontHeight(font)) / 2, text, font, Qt::black);
}

}  // namespace ORV
