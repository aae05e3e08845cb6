/*
 * Builds the designer page from a ribbon, a manager list, the canvas and a property pane. Every
 * button, key, list and canvas event is routed through Action as a command number. Action applies
 * the command to the GuiDesign, then brings the views back in line: ShowManagers, ShowPageSize and
 * ShowProperties follow any change to the manager set. Commands that break rather than return also
 * end with RefreshRibbon and a canvas repaint. Modify marks the owner changed and drops unread_,
 * so a damaged entry kept by LoadAsset is stored back unchanged only until the first edit.
 */
#include "GUIEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "GuiCommand.h"
#include "GuiControlPainter.h"
#include "GuiSystemClipboard.h"
#include "KeyCodes.h"
#include "ShownText.h"
#include "Value.h"

namespace ORV {

using namespace GUIEDITOR;

namespace {

// In ButtonId order. The small Clipboard buttons are made wide enough for
// their captions to show whole in the kit's font.
const std::array<RibbonButtonPlace, GUIEditor::kButtonCount> kPlaces{{
    {8, 4, 42, 66, "Save", "Save and Exit", &EditorImg::SaveObject, kCmdSave},
    {54, 4, 42, 66, "Exit", "", &EditorImg::Cancel, kCmdExit},
    {4, 4, 42, 66, "Add", "", &EditorImg::plus, kCmdAddManager},
    {46, 4, 66, 22, "Delete", "", &EditorImg::minus, kCmdDeleteManager},
    {46, 28, 66, 22, "Delete All", "", nullptr, kCmdDeleteAll},
    {8, 4, 42, 66, "Paste", "Paste(Ctrl+V)\nPaste the image from the\nClipboard.", &EditorImg::Paste,
     kCmdPaste},
    {54, 4, 60, 22, "Cut", "Cut(Ctrl+X)\nCut the image to the\nClipboard.", &EditorImg::Cut, kCmdCut},
    {54, 26, 60, 22, "Copy", "Copy(Ctrl+C)\nCopy the image to the Clipboard", &EditorImg::Copy, kCmdCopy},
    {118, 4, 62, 22, "Undo", "Undo(Ctrl+Z)\nUndo the last action", &EditorImg::Undo, kCmdUndo},
    {118, 26, 62, 22, "Redo", "Redo(Ctrl+Y)\nRedo the previously undone action", &EditorImg::Redo, kCmdRedo},
    {8, 4, 76, 66, "Move Up", "", &EditorImg::MoveUp, kCmdMoveUp},
    {84, 4, 76, 66, "Move Down", "", &EditorImg::MoveDown, kCmdMoveDown},
    {168, 4, 76, 66, "Move To Front", "", &EditorImg::MoveToFront, kCmdMoveToFront},
    {244, 4, 76, 66, "Move To Back", "", &EditorImg::MoveToBack, kCmdMoveToBack},
}};

// One gallery button: the kind it arms and its tooltip.
struct PaletteEntry {
  GuiKind kind;
  const char* tip;
};

// The gallery's order, which is not the kinds' order.
constexpr std::array<PaletteEntry, kGuiKindCount> kPalette{{
    {GuiKind::Button, "Create the new button"},
    {GuiKind::Option, "Create the new option"},
    {GuiKind::Switch, "Create the new switch"},
    {GuiKind::Input, "Create the new input"},
    {GuiKind::TabBar, "Create the new tabbar"},
    {GuiKind::Progress, "Create the new progress"},
    {GuiKind::Slider, "Create the new slider"},
}};

// This is the upper bound of the snap step fields.
constexpr int kMaxSnapEdit = 2048;

// The integer in a field, or nothing while it is empty or being typed.
std::optional<int> FieldValue(const GUI_EX::EditIntExt& e) {
  const Upp::Value v = e.GetData();
  // An empty field gives nothing, so callers keep the current value rather than read a zero.
  if (v.IsNull()) return std::nullopt;
  return v.ToInt();
}

}  // namespace

// The right pane is prepared here but added as a frame only when ShowProperties(true) runs.
GUIEditor::GUIEditor(SettingsHost* owner) : owner_(owner), canvas_(design_) {
  BuildRibbon();
  managers_.columns = {{QStringLiteral("Gui Manager List"), {}}};
  managers_.WhenCursor = [this] { Action(kCmdChooseManager); };
  leftSide_.Set(managers_, kSideWidth, GUI_EX::SplitterFrameEx::LEFT);
  rightSide_.Set(properties_, kSideWidth, GUI_EX::SplitterFrameEx::RIGHT);
  AddFrame(ribbon_);
  AddFrame(leftSide_);
  Add(canvas_.SizePos());
  // A typed label becomes kCmdLabelEdited plus the selected control's kind. With no selection it
  // is dropped.
  properties_.WhenLabel = [this](const QString&) {
    const GuiControlRecord* c = nullptr;
    if (design_.Selected() >= 0) c = &design_.Controls()[std::size_t(design_.Selected())];
    if (c != nullptr) Action(kCmdLabelEdited + c->kind);
  };
  canvas_.WhenCommand = [this](int id) { Action(id); };
  canvas_.WhenModify = [this] { Modify(); };
  // This keeps Paste's enabled state in step with the system clipboard, whatever program changes
  // it.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RefreshRibbon(); });
  RefreshRibbon();
}

void GUIEditor::BuildRibbon() {
  ribbon_.AddTab(QStringLiteral("Home"));
  ribbon_.AddTab(QStringLiteral("Edit"));
  ribbon_.AddTab(QStringLiteral("Gui"));
  ribbon_.AddTab(QStringLiteral("Setting"));
  actions_.SetTitle(QStringLiteral("Actions"));
  actions_.width = 104;
  manager_.SetTitle(QStringLiteral("Manager"));
  manager_.width = 116;
  clipboard_.SetTitle(QStringLiteral("Clipboard"));
  clipboard_.width = 184;
  order_.SetTitle(QStringLiteral("Actions"));
  order_.width = 328;
  // This array runs parallel to kPlaces, index for index in ButtonId order, and names the group
  // each button goes into.
  const std::array<GUI_EX::RibbonGroupBox*, kButtonCount> groups{
      &actions_,   &actions_,   &manager_,   &manager_, &manager_, &clipboard_, &clipboard_,
      &clipboard_, &clipboard_, &clipboard_, &order_,   &order_,   &order_,     &order_};
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    PlaceRibbonButton(*groups[i], buttons_[i], kPlaces[i], [this](int c) { Action(c); });
  }
  guiList_.SetTitle(QStringLiteral("Gui List"));
  palette_.SetColumns(0, 3);
  for (const PaletteEntry& e : kPalette) {
    const int kind = static_cast<int>(e.kind);
    palette_
        .Add(GuiKindIcon(kind), QString::fromLatin1(GuiKindName(kind)),
             [this, kind] { Action(kCmdCreate + kind); })
        .Tip(QString::fromLatin1(e.tip));
  }
  // The palette group is sized from the gallery's own minimum, with 8 pixels on each side of it.
  const QSize gallery = palette_.GetMinSize();
  palette_.SetRect(8, 4, gallery.width(), gallery.height());
  guiList_.width = gallery.width() + 16;
  guiList_.Add(palette_);
  // Creation stays off until a manager is current; ShowPageSize enables it.
  palette_.Disable();
  BuildSettingTab();
  // The tab numbers follow the AddTab order above: Home 0, Edit 1, Gui 2, Setting 3.
  for (auto* g : {&actions_, &manager_, &guiList_}) ribbon_.Add(0, *g);
  ribbon_.Add(1, clipboard_);
  ribbon_.Add(2, order_);
  ribbon_.Add(3, grid_);
  ribbon_.Add(3, size_);
  ribbon_.SetTab(0);
}

void GUIEditor::BuildSettingTab() {
  grid_.SetTitle(QStringLiteral("Grid"));
  grid_.width = 224;
  size_.SetTitle(QStringLiteral("Size"));
  size_.width = 120;
  moveToGrid_.label.SetText(QStringLiteral("Move To Grid"));
  showGrid_.label.SetText(QStringLiteral("Show Grid"));
  moveToGrid_.checked = showGrid_.checked = true;
  moveToGrid_.SetRect(8, 4, 100, 22);
  showGrid_.SetRect(8, 26, 100, 22);
  moveToGrid_.WhenAction = showGrid_.WhenAction = [this] { Action(kCmdGridToggled); };
  grid_.Add(moveToGrid_);
  grid_.Add(showGrid_);
  struct Field {
    GUI_EX::RibbonGroupBox& group;
    GUI_EX::LabelCtrl& label;
    GUI_EX::EditIntExt& edit;
    int x;
    const char* text;
  };
  // Each field puts its label on the top row of its group and its edit box below it, 50 pixels
  // wide at x.
  for (const Field& f :
       {Field{grid_, snapXLabel_, snapX_, 112, "Snap X:"}, Field{grid_, snapYLabel_, snapY_, 166, "Snap Y:"},
        Field{size_, widthLabel_, width_, 8, "Width:"}, Field{size_, heightLabel_, height_, 62, "Height:"}}) {
    f.label.SetText(QString::fromLatin1(f.text));
    f.label.SetRect(f.x, 4, 50, 22);
    f.edit.SetRect(f.x, 26, 50, 22);
    f.edit.NotNull();
    f.group.Add(f.label);
    f.group.Add(f.edit);
  }
  for (GUI_EX::EditIntExt* e : {&snapX_, &snapY_}) {
    e->MinMax(0, kMaxSnapEdit);
    // Both snap fields start from a default GuiSnap's x step.
    e->SetData(Upp::Value(GuiSnap{}.x));
    e->WhenAction = [this] { Action(kCmdSnapEdited); };
    // A step below the least is shown as the least once the user is done
    // typing, not while a longer number is still being typed.
    QObject::connect(&e->Line(), &QLineEdit::editingFinished, this, [this] { ReadSnap(true); });
  }
  for (GUI_EX::EditIntExt* e : {&width_, &height_}) {
    e->SetData(Upp::Value(0));
    // The page size stays disabled until a manager is current.
    e->Disable();
    e->WhenAction = [this] { Action(kCmdSizeEdited); };
  }
}

void GUIEditor::Modify() {
  // The first change makes Store write the design rather than the unread entry.
  unread_.reset();
  if (owner_ != nullptr) owner_->SetModify(true);
}

bool GUIEditor::LoadAsset(std::string_view entry) {
  const bool ok = design_.Load(entry);
  unread_.reset();
  // A failed load remembers the raw entry so StoreAsset can give it back untouched.
  if (!ok) unread_ = std::string(entry);
  ShowManagers();
  ShowPageSize();
  ShowProperties(false);
  RefreshRibbon();
  canvas_.Refresh();
  return ok;
}

void GUIEditor::SelectManager(int row) {
  // This goes through kCmdChooseManager so the views refresh as they do for a click in the list.
  if (row < 0 || row >= int(design_.Managers().size())) return;
  managers_.current = row;
  Action(kCmdChooseManager);
}

void GUIEditor::ShowManagers() {
  managers_.rows.clear();
  for (const GuiManagerRecord& m : design_.Managers()) managers_.rows.push_back({GUI_EX::ShownText(m.name)});
  managers_.current = design_.Current();
  managers_.Refresh();
}

void GUIEditor::ShowPageSize() {
  const GuiManagerRecord* m = design_.CurrentManager();
  const bool on = m != nullptr;
  width_.SetData(Upp::Value(on ? m->width : 0));
  height_.SetData(Upp::Value(on ? m->height : 0));
  width_.Enable(on);
  height_.Enable(on);
  palette_.Enable(on);
  canvas_.UpdateScroll();
}

void GUIEditor::ShowProperties(bool show) {
  // Without this check a shown pane would be added twice or an absent one removed.
  if (show == PropertiesShown()) return;
  if (show) {
    AddFrame(rightSide_);
  } else {
    RemoveFrame(rightSide_);
  }
}

void GUIEditor::RefreshRibbon() {
  const bool manager = design_.Current() >= 0;
  const bool selected = manager && design_.Selected() >= 0;
  for (ButtonId id : {kMoveUp, kMoveDown, kMoveToFront, kMoveToBack}) Button(id).Enable(selected);
  Button(kDelete).Enable(manager);
  Button(kDeleteAll).Enable(manager);
  width_.Enable(manager);
  height_.Enable(manager);
  Button(kUndo).Enable(design_.UndoDepth() > 0);
  Button(kRedo).Enable(design_.RedoDepth() > 0);
  // Cut and Copy need either a single selection or a multi-selection.
  const bool some = selected || !design_.Multi().empty();
  Button(kCut).Enable(some);
  Button(kCopy).Enable(some);
  Button(kPaste).Enable(manager && HasGuiClipboard());
}

void GUIEditor::ReadSnap(bool writeBack) {
  // Empty fields keep the design's current steps. SetSteps may adjust the values it is given.
  const int x = FieldValue(snapX_).value_or(design_.snap.x);
  const int y = FieldValue(snapY_).value_or(design_.snap.y);
  design_.snap.SetSteps(x, y);
  if (writeBack) {
    // When writing back, a field is rewritten only where the design's step differs from what it
    // shows, such as an empty field or an adjusted value.
    if (FieldValue(snapX_) != design_.snap.x) snapX_.SetData(Upp::Value(design_.snap.x));
    if (FieldValue(snapY_) != design_.snap.y) snapY_.SetData(Upp::Value(design_.snap.y));
  }
  canvas_.Refresh();
}

void GUIEditor::ReadPageSize() {
  const GuiManagerRecord* m = design_.CurrentManager();
  if (m == nullptr) return;
  // An empty field keeps that side's current size. If SetPageSize refuses the pair, nothing
  // changes and nothing is marked.
  const int w = FieldValue(width_).value_or(m->width);
  const int h = FieldValue(height_).value_or(m->height);
  if (!design_.SetPageSize(w, h)) return;
  // Out of range is never a prefix of a valid number: shown at once.
  if (FieldValue(width_) && *FieldValue(width_) != m->width) width_.SetData(Upp::Value(m->width));
  if (FieldValue(height_) && *FieldValue(height_) != m->height) height_.SetData(Upp::Value(m->height));
  canvas_.UpdateScroll();
  canvas_.Refresh();
  Modify();
}

void GUIEditor::EditClipboard(int id) {
  switch (id) {
    case kCmdCopy:
      if (auto bytes = design_.Copy()) PutGuiClipboard(*bytes);
      return;
    case kCmdCut:
      // Cut removes the selection, so the pane describing it is hidden.
      if (auto bytes = design_.Cut()) {
        PutGuiClipboard(*bytes);
        ShowProperties(false);
        Modify();
      }
      return;
    case kCmdPaste:
      // A paste changes the selection, so the pane is refilled from it.
      if (auto bytes = GetGuiClipboard(); bytes && design_.Paste(*bytes)) {
        Modify();
        Action(kCmdFillProperties);
      }
      return;
    default:
      return;
  }
}

void GUIEditor::Action(int id) {
  switch (id) {
    // Commands that return skip the ribbon refresh and repaint at the end; those that break get
    // both.
    case kCmdExit:
      if (owner_ != nullptr) owner_->CloseWindow();
      return;
    case kCmdSave:
      if (owner_ != nullptr) owner_->SaveAndExit();
      return;
    case kCmdAddManager:
      design_.AddManager();
      ShowManagers();
      ShowPageSize();
      ShowProperties(false);
      Modify();
      break;
    case kCmdChooseManager:
      // managers_.current is the list row, which is also the manager index in the design.
      design_.SelectManager(managers_.current);
      ShowPageSize();
      if (design_.Selected() < 0) ShowProperties(false);
      break;
    case kCmdSnapEdited:
      ReadSnap(false);
      return;
    case kCmdGridToggled:
      design_.snap.toGrid = moveToGrid_.checked;
      design_.snap.showGrid = showGrid_.checked;
      break;
    case kCmdMoveUp:
    case kCmdMoveDown:
    case kCmdMoveToFront:
    case kCmdMoveToBack: {
      // The command numbers from kCmdMoveUp to kCmdMoveToBack are read as consecutive, in this
      // order, to index this table.
      constexpr std::array<GuiOrder, 4> kOrders{GuiOrder::Up, GuiOrder::Down, GuiOrder::ToFront,
                                                GuiOrder::ToBack};
      if (design_.Reorder(kOrders[std::size_t(id - kCmdMoveUp)])) Modify();
      Action(kCmdFillProperties);
      break;
    }
    case kCmdRefreshRibbon:
      RefreshRibbon();
      return;
    case kCmdDeleteSelection:
      if (design_.DeleteSelection()) Modify();
      ShowProperties(false);
      break;
    case kCmdToggleLock:
      if (design_.ToggleLock()) Modify();
      ShowProperties(false);
      break;
    case kCmdContextMenu:
      // The menu opens only when a control is singly selected; BuildContextMenu reads that same
      // selection.
      if (design_.Selected() >= 0) menu_.PopUpAtMouse([this](GUI_EX::BarEx& bar) { BuildContextMenu(bar); });
      return;
    case kCmdShowProperties:
      ShowProperties(true);
      return;
    case kCmdHideProperties:
      ShowProperties(false);
      return;
    case kCmdFillProperties:
      if (design_.Selected() >= 0) {
        // The pane shows a copy taken now, so it must be refilled after any change to the selected
        // control.
        properties_.Fill(design_.Controls()[std::size_t(design_.Selected())]);
      } else {
        properties_.Clear();
      }
      return;
    case kCmdSizeEdited:
      ReadPageSize();
      return;
    case kCmdDeleteAll:
      design_.DeleteAllManagers();
      ShowManagers();
      ShowPageSize();
      properties_.Clear();
      ShowProperties(false);
      Modify();
      break;
    case kCmdDuplicate:
      if (design_.Duplicate()) Modify();
      break;
    case kCmdCut:
    case kCmdPaste:
    case kCmdCopy:
      EditClipboard(id);
      break;
    case kCmdUndo:
    case kCmdRedo:
      // The snapshot goes back into its own manager, which becomes current.
      if (id == kCmdUndo ? design_.Undo() : design_.Redo()) {
        ShowManagers();
        ShowPageSize();
        ShowProperties(false);
      }
      break;
    case kCmdSelectAll:
      design_.SelectAll();
      ShowProperties(false);
      break;
    case kCmdDeleteManager:
      if (!design_.DeleteCurrentManager()) return;
      ShowManagers();
      ShowPageSize();
      ShowProperties(false);
      Modify();
      break;
    default:
      // Each creation command carries a kind offset from kCmdCreate; arming lets the next left
      // press on the canvas create that kind.
      if (id >= kCmdCreate && id < kCmdCreate + kGuiKindCount) {
        canvas_.Pointer().Arm(id - kCmdCreate);
        return;
      }
      if (id >= kCmdLabelEdited && id < kCmdLabelEdited + kGuiKindCount) {
        const Upp::EditString* field = properties_.LabelField();
        // The label is taken from the pane's field rather than the event's argument. The page is
        // marked only when the design accepts it.
        if (field != nullptr && design_.SetLabel(field->GetText().toStdString())) Modify();
        canvas_.Refresh();
      }
      return;
  }
  RefreshRibbon();
  canvas_.Refresh();
}

void GUIEditor::BuildContextMenu(GUI_EX::BarEx& bar) {
  const int selected = design_.Selected();
  if (selected < 0) return;
  // The second entry's text shows which way it will toggle the lock.
  const bool locked = design_.Controls()[std::size_t(selected)].lock;
  bar.Add(QStringLiteral("Delete"), EditorImg::Delete(), [this] { Action(kCmdDeleteSelection); });
  bar.Add(locked ? QStringLiteral("unlock") : QStringLiteral("lock"), [this] { Action(kCmdToggleLock); });
}

bool GUIEditor::Key(Upp::dword key, int) {
  struct Binding {
    char letter;
    int command;
  };
  for (const Binding& b :
       {Binding{'A', kCmdSelectAll}, Binding{'C', kCmdCopy}, Binding{'D', kCmdDuplicate},
        Binding{'V', kCmdPaste}, Binding{'X', kCmdCut}, Binding{'Z', kCmdUndo}, Binding{'Y', kCmdRedo}}) {
    // The first binding that matches runs its command and consumes the key. Other keys fall
    // through to the caller.
    if (key == Upp::K_CTRL_(b.letter)) {
      Action(b.command);
      return true;
    }
  }
  return false;
}

HostedPageMaker GuiDesignerPageMaker() {
  // Each call builds a new page that reports to the given owner and is owned by the returned
  // pointer.
  return [](SettingsHost& owner) { return std::make_unique<GUIEditor>(&owner); };
}

}  // namespace ORV
