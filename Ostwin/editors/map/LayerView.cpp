/*
 * Builds and drives the map editor window: a ribbon of six tabs whose groups hold the size, grid,
 * palette, switch and ordering controls, a status bar with the zoom slider, a left splitter frame
 * showing either the object pane or the background pane, and the map canvas filling the rest.
 * Every control, and the canvas's own events, funnel into OnAction(id), which reads the control's
 * value, clamps it and passes it on to the canvas. SetMap loads a map with loaded_ cleared, so
 * replaying the controls marks nothing as modified. Colours travel as packed integers.
 */
#include "LayerView.h"

#include <QPainter>

#include <algorithm>
#include <optional>

#include "DrawHelpers.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "MapRenderer.h"
#include "MapThumbnail.h"
#include "PaletteColors.h"
#include "ItemWindowFrame.h"

namespace ORV::LAYER {

namespace {

constexpr int kSwatchSide = 16;
constexpr QSize kBigSwatch(42, 32);

// Red goes in the low byte, green in the next and blue in bits 16–23, with alpha dropped:
// QColor(0x12, 0x34, 0x56) gives 0x563412.
std::uint32_t ToStored(QColor c) {
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

// The field's value kept within [lo, hi] and written back when it lay
// outside; nothing while the field is empty or holds no number.
std::optional<int> ReadClamped(GUI_EX::EditIntExt& field, int lo, int hi) {
  const Upp::Value v = field.GetData();
  if (Upp::IsNull(v)) return std::nullopt;
  // With lo 1, a snap field holding 0 is written back as 1 and 1 is returned; a value already in
  // range comes back untouched.
  const int n = v.ToInt(), kept = std::clamp(n, lo, hi);
  if (kept != n) field.SetData(kept);
  return kept;
}

// A palette button's picture: the colour with a thin grey edge, so that the
// palest entries stand out from the ribbon.
QImage Swatch(QColor c) {
  QImage img(kSwatchSide, kSwatchSide, QImage::Format_ARGB32_Premultiplied);
  img.fill(c);
  QPainter p(&img);
  p.setPen(TangoColor(Tango::Aluminium4));
  // With the one-pixel pen, this rectangle covers rows and columns 0 and 15, the outermost pixels
  // of the 16 x 16 image.
  p.drawRect(0, 0, kSwatchSide - 1, kSwatchSide - 1);
  return img;
}

}  // namespace

// The palette's entry i in the same packed form that ToStored produces.
std::uint32_t PaletteEntry(int i) { return ToStored(QColor::fromRgb(kPaletteColors.at(std::size_t(i)).rgb)); }

LayerView::LayerView(const ProjectModel& project, LayerServices services)
    : objectPane(QStringLiteral("Object")),
      tilePane(QStringLiteral("Background")),
      canvas(project),
      services_(services) {
  FrameItemWindow(*this);

  AddFrame(ribbon);
  BuildRibbon();

  AddFrame(statusBar);
  status.Label().ink = Qt::white;  // the bar is dark
  status.Label().textMargin = 6;
  statusBar.Add(status.LeftPos(0, 300).VSizePos());
  // Levels run from 0 to kZoomLevelCount - 1; the 2 set here only lasts until ShowSettings copies
  // the model's level.
  zoom.MinMax(0, kZoomLevelCount - 1);
  zoom.value = 2;
  zoom.WhenAction = [this] { OnAction(kZoom); };
  // Ending a slide applies the zoom just as a step does.
  zoom.WhenSlideEnd = zoom.WhenAction;
  statusBar.Add(zoom.RightPos(16, 150).VSizePos());

  AddFrame(leftFrame.Left(objectPane, kPaneWidth));
  objectPane.SetRows(ObjectRows(project));
  tilePane.SetRows(ImageRows(project));

  canvas.SetPlaceholder(EditorImg::object_null());  // as the objects pane shows it
  // The canvas asks for the panes' current rows each time it needs them, so it always sees the
  // cursors as they are now.
  canvas.currentObjectRow = [this] { return objectPane.CurrentRow(); };
  canvas.currentImageRow = [this] { return tilePane.CurrentRow(); };
  canvas.WhenChange = [this] { OnAction(kStatus); };
  canvas.WhenReorder = [this] { OnAction(kReorder); };
  // This goes through SetModified, so the canvas's changes made while loading do not mark the
  // window.
  canvas.WhenModified = [this] { SetModified(true); };
  canvas.WhenRefused = [this](const QString& text) {
    // The press that was refused holds the mouse; a message box would
    // swallow its release.
    canvas.ReleaseCapture();
    // Without a message service, the refusal is only signalled by the released mouse.
    if (services_.messages) services_.messages->Show(text.toStdString());
  };
  Add(canvas.SizePos());

  // Yes to the close question saves as "Save and Exit" does.
  WhenSave = [this] {
    OnAction(kSave);
    return true;
  };
  // The controls and the big swatch start out from the canvas's first model; SetMap repeats this
  // for a loaded map.
  ShowSettings();
  ShowSwatch();
}

LayerView::~LayerView() {
  // The frames are members: out of the frame chain before they die.
  RemoveFrame(leftFrame);
  RemoveFrame(statusBar);
  RemoveFrame(ribbon);
}

void LayerView::BuildRibbon() {
  for (const char* tab : {"Home", "Object", "Background", "Tile", "Views", "Setting"})
    ribbon.AddTab(QString::fromLatin1(tab));
  // The enum follows the AddTab order above, so kBackground is 2, the tab that BuildColorGroup
  // gives by number.
  enum Tab { kHome, kObject, kBackground, kTile, kViews, kSetting };

  auto group = [this](GUI_EX::RibbonGroupBox& box, int tab, const char* title, int width) {
    box.width = width;
    box.SetTitle(QString::fromLatin1(title));
    ribbon.Add(tab, box);
  };
  const auto action = [this](int id) { OnAction(id); };
  // A label at y 4 above a 50-wide edit at y 26; the edit refuses to be left empty and each edit
  // of it sends its action.
  auto field = [this](GUI_EX::RibbonGroupBox& box, GUI_EX::LabelCtrl& label, const char* text,
                      GUI_EX::EditIntExt& f, int x, int value, int action) {
    label.SetText(QString::fromLatin1(text));
    label.SetRect(x, 4, 50, 22);
    box.Add(label);
    f.NotNull();
    f.SetData(value);
    f.SetRect(x, 26, 50, 22);
    f.WhenAction = [this, action] { OnAction(action); };
    box.Add(f);
  };
  auto option = [this](GUI_EX::RibbonGroupBox& box, GUI_EX::OptionEx& o, const char* text, QRect r, bool on,
                       int action) {
    o.label.SetText(QString::fromLatin1(text));
    o.checked = on;
    o.SetRect(r);
    o.WhenAction = [this, action] { OnAction(action); };
    box.Add(o);
  };

  BuildColorGroup();

  group(gridGroup, kSetting, "Grid", 224);
  option(gridGroup, moveToGrid, "Move to grid", QRect(8, 4, 100, 22), true, kMoveToGrid);
  option(gridGroup, showGrid, "Show grid", QRect(8, 26, 100, 22), true, kShowGrid);
  gridGroup.AddSeparator(108);
  // Both snap fields share kSnap, so editing either one re-reads and applies both.
  field(gridGroup, snapXLabel, "Snap X:", snapX, 112, 16, kSnap);
  field(gridGroup, snapYLabel, "Snap Y:", snapY, 166, 16, kSnap);
  group(settingGroup, kSetting, "Setting", 112);
  option(settingGroup, fullSelect, "Full Select", QRect(8, 4, 96, 22), false, kFullSelect);
  fullSelect.Tip(QStringLiteral("Set sprite collision check"));

  BuildSaveExit(
      actionsGroup,
      {saveButton, EditorImg::SaveSprite(), QStringLiteral("Save and Exit"), [this] { OnAction(kSave); }},
      {exitButton, [this] { OnAction(kExit); }});
  ribbon.Add(kHome, actionsGroup);
  group(sizeGroup, kHome, "Size", 120);
  // The width and height start at 640 x 480 only until ShowSettings copies the model's size.
  field(sizeGroup, widthLabel, "Width:", widthField, 8, 640, kSize);
  field(sizeGroup, heightLabel, "Height:", heightField, 62, 480, kSize);
  group(showGroup, kHome, "Show", 168);
  PlaceRibbonButton(showGroup, objectButton,
                    {8, 4, 76, 66, "Object", nullptr, &EditorImg::m_object, kObjectMode}, action);
  // Pressed from the start, to match the object pane that the constructor puts in the left frame.
  objectButton.pushed = true;
  PlaceRibbonButton(showGroup, backgroundButton,
                    {84, 4, 76, 66, "Background", nullptr, &EditorImg::m_image, kTileMode}, action);

  group(switchGroup, kObject, "Switch objects", 120);
  // Editing a switch field only enables Update; the shift itself happens in kUpdate.
  field(switchGroup, switchXLabel, "Switch X:", switchX, 8, 0, kSwitchEdited);
  field(switchGroup, switchYLabel, "Switch Y:", switchY, 62, 0, kSwitchEdited);
  PlaceRibbonButton(switchGroup, updateButton, {8, 48, 100, 22, "Update", nullptr, nullptr, kUpdate}, action);
  updateButton.Disable();
  group(orderGroup, kObject, "Actions", 328);
  PlaceRibbonButton(orderGroup, moveUpButton, {8, 4, 76, 66, "Move up", nullptr, &EditorImg::MoveUp, kMoveUp},
                    action);
  PlaceRibbonButton(orderGroup, moveDownButton,
                    {84, 4, 76, 66, "Move down", nullptr, &EditorImg::MoveDown, kMoveDown}, action);
  orderGroup.AddSeparator(162);
  PlaceRibbonButton(orderGroup, frontButton,
                    {168, 4, 76, 66, "Move to front", nullptr, &EditorImg::MoveToFront, kMoveToFront},
                    action);
  PlaceRibbonButton(orderGroup, backButton,
                    {244, 4, 76, 66, "Move to back", nullptr, &EditorImg::MoveToBack, kMoveToBack}, action);
}

void LayerView::BuildColorGroup() {
  colorGroup.width = 294;
  colorGroup.SetTitle(QStringLiteral("Color"));
  ribbon.Add(2, colorGroup);
  for (int k = 0; k < kPaletteColumns; ++k)
    for (int r = 0; r < kPaletteRows; ++r) {
      // Entries run down each column first: button (k, r) is entry r + kPaletteRows * k, placed at
      // x 8 + 22k and y 4 + 22r on a 22-pixel grid; column 1, row 0 is entry kPaletteRows.
      const int entry = r + kPaletteRows * k;
      GUI_EX::RibbonButton& b = palette[std::size_t(entry)];
      b.SetImage(Swatch(QColor::fromRgb(kPaletteColors[std::size_t(entry)].rgb)));
      b.SetHAlign(GUI_EX::LabelEx::CENTER);
      b.Tip(QString::fromLatin1(kPaletteColors[std::size_t(entry)].name));
      b.SetRect(8 + 22 * k, 4 + 22 * r, 22, 22);
      // SetPaletteColor checks k and r again before using them.
      b.WhenClick = [this, k, r] { SetPaletteColor(k, r); };
      colorGroup.Add(b);
    }
  colorGroup.AddSeparator(206);
  selectColorButton.SetLabel(QStringLiteral("Select color"));
  selectColorButton.SetRect(210, 4, 76, 66);
  selectColorButton.WhenClick = [this] { OnAction(kSelectColor); };
  colorGroup.Add(selectColorButton);
}

void LayerView::SetItemName(const QString& name) {
  name_ = name;
  UpdateTitle();
  AskBeforeClosing(*this, name);
}

// A name "room" shows as "room*" while there are unsaved changes.
void LayerView::UpdateTitle() { SetTitle(modified ? name_ + QStringLiteral("*") : name_); }

void LayerView::SetModified(bool m) {
  // While a map is loading, loaded_ is false and the flag stays as it was; the title is redrawn
  // either way.
  if (loaded_) modified = m;
  UpdateTitle();
}

void LayerView::ShowSettings() {
  const MapModel& m = Model();
  widthField.SetData(m.Width());
  heightField.SetData(m.Height());
  snapX.SetData(m.SnapX());
  snapY.SetData(m.SnapY());
  moveToGrid.checked = m.Snapping();
  showGrid.checked = m.ShowGrid();
  fullSelect.checked = !m.OpaquePicking();
  zoom.value = m.ZoomLevel();
  for (Upp::Ctrl* c : std::initializer_list<Upp::Ctrl*>{&moveToGrid, &showGrid, &fullSelect, &zoom})
    c->Refresh();
}

void LayerView::ShowSwatch() {
  QImage img(kBigSwatch, QImage::Format_ARGB32_Premultiplied);
  img.fill(StoredColor(Model().Background()));
  QPainter p(&img);
  p.setPen(Qt::black);
  p.drawRect(0, 0, kBigSwatch.width() - 1, kBigSwatch.height() - 1);
  p.end();
  selectColorButton.SetImage(img);
  selectColorButton.SetBig();
}

void LayerView::SetBackground(std::uint32_t rgb) {
  // Both steps are needed: the canvas holds the colour, and the swatch on the Select color button
  // is only redrawn here.
  canvas.SetBackground(rgb);
  ShowSwatch();
}

void LayerView::SetMap(std::string_view blob) {
  // Cleared first, so the replay below, including kSize's SetModified(true), leaves the modified
  // flag alone.
  loaded_ = false;
  canvas.SetMap(blob);
  ShowSettings();
  ShowSwatch();
  // The controls' states reach the canvas as the user's edits would; none
  // of them counts as a change while loading.
  for (int action : {kMoveToGrid, kShowGrid, kSnap, kSize, kZoom}) OnAction(action);
  // Only from here on do the user's edits count as changes.
  loaded_ = true;
  Refresh();
}

std::string LayerView::GetMapBlob() {
  std::string blob = Model().GetMapBlob();
  canvas.Refresh();  // the selection may have moved with the stored order
  return blob;
}

QImage LayerView::GetThumbnail() const {
  // Objects with no picture are drawn with the same placeholder that the canvas and the object
  // pane use.
  return RenderMapThumbnail(Model(), kMapThumbnailSide, EditorImg::object_null());
}

void LayerView::ShowPane(bool objects) {
  objectButton.pushed = objects;
  backgroundButton.pushed = !objects;
  objectButton.Refresh();
  backgroundButton.Refresh();
  // The splitter frame is switched to the chosen pane, and its width goes back to kPaneWidth on
  // each switch.
  leftFrame.Set(objects ? objectPane : tilePane, kPaneWidth, GUI_EX::SplitterFrameEx::LEFT);
  canvas.SetMode(objects ? MapMode::Objects : MapMode::Tiles);
}

void LayerView::SetPaletteColor(int k, int r) {
  // A button position outside the palette is ignored, with no colour change and no modification.
  if (k < 0 || k >= kPaletteColumns || r < 0 || r >= kPaletteRows) return;
  SetBackground(PaletteEntry(r + kPaletteRows * k));
  SetModified(true);
}

void LayerView::OnAction(int id) {
  MapModel& m = Model();
  switch (id) {
    case kMoveUp:
    case kMoveDown:
    case kMoveToFront:
    case kMoveToBack: {
      // The table is indexed by id itself, so the four reorder ids must be 0, 1, 2 and 3, in this
      // order.
      static constexpr void (MapView::*kReorders[])() = {&MapView::MoveUp, &MapView::MoveDown,
                                                         &MapView::MoveToFront, &MapView::MoveToBack};
      // Read once: indexed inside the call, the sanitizer's bounds check
      // makes GCC warn of an uninitialised index.
      const auto reorder = kReorders[id];
      (canvas.*reorder)();
      SetModified(true);
      break;
    }
    case kReorder:
      break;
    case kSave:
      SaveAndExit();
      UpdateTitle();
      break;
    case kTileMode:
    case kObjectMode:
      ShowPane(id == kObjectMode);
      break;
    case kMoveToGrid:
      canvas.SetSnapping(moveToGrid.checked);
      break;
    case kShowGrid:
      canvas.SetShowGrid(showGrid.checked);
      break;
    case kSnap: {
      // Either snap field left empty keeps the model's current value for that axis.
      const std::optional<int> x = ReadClamped(snapX, 1, kMaxSnap), y = ReadClamped(snapY, 1, kMaxSnap);
      canvas.SetSnap(x.value_or(m.SnapX()), y.value_or(m.SnapY()));
      break;
    }
    case kZoom:
      // An empty zoom value keeps the model's level.
      canvas.SetZoomLevel(Upp::IsNull(zoom.value) ? m.ZoomLevel() : zoom.value);
      break;
    case kUpdate: {
      updateButton.Disable();
      // Offsets are held to the 16-bit signed range: 40000 is written back as 32767, and -40000 as
      // -32768.
      const std::optional<int> dx = ReadClamped(switchX, INT16_MIN, INT16_MAX),
                               dy = ReadClamped(switchY, INT16_MIN, INT16_MAX);
      // An empty field means no shift on that axis.
      canvas.ShiftInstances(dx.value_or(0), dy.value_or(0));
      // Reset, so that a later Update shifts nothing unless a field is edited again.
      switchX.SetData(0);
      switchY.SetData(0);
      SetModified(true);
      break;
    }
    case kSwitchEdited:
      updateButton.Enable();
      break;
    case kSelectColor: {
      const QColor initial = StoredColor(m.Background());
      // With no chooser, the initial colour comes back and the background is left unchanged.
      const QColor chosen = services_.colors ? services_.colors->Choose(initial, this) : initial;
      // A cancel keeps the colour as it was, "none" included.
      if (chosen.rgb() != initial.rgb()) SetBackground(ToStored(chosen));
      SetModified(true);
      break;
    }
    case kExit:
      Close();
      break;
    case kSize: {
      const std::optional<int> w = ReadClamped(widthField, 1, kMaxMapSide),
                               h = ReadClamped(heightField, 1, kMaxMapSide);
      // For example, a width of 0 is written back as 1, and an empty height keeps the model's
      // height.
      canvas.SetMapSize(w.value_or(m.Width()), h.value_or(m.Height()));
      SetModified(true);
      break;
    }
    case kFullSelect:
      // Inverted: a checked "Full Select" turns opaque picking off.
      canvas.SetOpaquePicking(!fullSelect.checked);
      break;
    case kStatus:
      // The canvas provides the text, through its WhenChange event.
      status.SetText(canvas.GetStatusText());
      break;
  }
}

}  // namespace ORV::LAYER
