// The object editor window's construction: its ribbon pages, the outlook
// bar, the panes, the collision page and the status bar.
#include "ObjectView.h"

#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "ItemWindowFrame.h"

namespace ORV {
namespace {

// Turns a UTF-8 literal into a QString for the captions below.
QString L(const char* s) { return QString::fromUtf8(s); }

}  // namespace

ObjectView::ObjectView(const ProjectModel& project, const ScriptApiCatalogue& catalogue) : project_(project) {
  // Every pane gets its own ScriptEdit built with the same catalogue before the loop below
  // configures it.
  for (auto& p : panes_) p = std::make_unique<ScriptEdit>(catalogue);
  FrameItemWindow(*this);
  CloseOnEscape();

  AddFrame(ribbon);
  // Tabs are numbered in this order: 0 Home, 1 Text, 3 Collision and 4 Setting are the indexes
  // used below.
  for (const char* tab : {"Home", "Text", "Actions", "Collision", "Setting"}) ribbon.AddTab(L(tab));
  // This must run before BuildHomePage: it fills `actions` with the save and exit buttons, and
  // BuildHomePage places `actions` first on the Home tab.
  BuildTextPage();
  BuildHomePage();
  BuildCollisionPage();
  OnAction(kCollision);

  for (int i = 0; i < kPaneCount; ++i) {
    ScriptEdit& pane = Pane(i);
    pane.editor.SetHighlight(1);
    pane.editor.LineNumbers(true);
    pane.editor.WhenSel = [this] { OnAction(kTextButtons); };
    pane.WhenChange = [this] { OnAction(kTextChanged); };
    Add(pane.SizePos());
    // Only the first pane starts visible; the canvas is hidden too.
    pane.Show(i == 0);
  }

  outlook.SetTitle(L("Events"));
  for (const char* item : {"Create", "Run", "Draw", "End"}) outlook.Add(L(item), EditorImg::code_spid());
  outlook.Add(L("Collision shape"), EditorImg::m_object());
  outlook.WhenSelect = [this] { OnAction(kPage); };
  leftFrame.Left(outlook, kSideWidth);
  AddFrame(leftFrame);

  // Save is routed through the same action handler as the ribbon's button, and always reports
  // success.
  WhenSave = [this] {
    OnAction(kSave);
    return true;
  };
  BuildSettingGroup();
  // The global edit options go on tab 4, the Setting tab.
  edit.BuildGlobal(ribbon, 4, {kEnabled, kLineNumbers, kColorCoding}, [this](int id) { OnAction(id); });
  BuildStatusBar();
  // Runs once everything above exists, the same action an editor selection fires.
  OnAction(kTextButtons);
}

ObjectView::~ObjectView() {
  // Member frames leave the chain before they die.
  if (gridFrame_) RemoveFrame(rightFrame);
  RemoveFrame(leftFrame);
  RemoveFrame(statusBar);
  RemoveFrame(ribbon);
}

void ObjectView::BuildTextPage() {
  const auto action = [this](int id) { OnAction(id); };
  edit.Build(*this, ribbon, 1, {kUndo, kRedo, kPaste, kCut, kCopy, 0, kReplace, kSelectAll}, action);
  BuildSaveExit(actions, {save, EditorImg::SaveObject(), L("Save and Exit"), [action] { action(kSave); }},
                {exit, [action] { action(kExit); }});
}

void ObjectView::BuildHomePage() {
  ribbon.Add(0, actions);
  spriteGroup.width = 205;
  spriteGroup.SetTitle(L("Sprite"));
  preview.SetRect(4, 4, 64, 64);
  spriteGroup.Add(preview);
  spriteList.SetRect(72, 4, 96, 22);
  // Until a sprite is chosen both lists show "(null)", and the frame list, clear button and Edit
  // button start disabled.
  spriteList.SetText(L("(null)"));
  spriteList.WhenSelect = [this] { OnAction(kSprite); };
  spriteGroup.Add(spriteList);
  frameList.SetRect(72, 26, 96, 22);
  frameList.SetText(L("(null)"));
  frameList.Disable();
  frameList.WhenSelect = [this] { OnAction(kFrame); };
  spriteGroup.Add(frameList);
  clearSprite.SetImage(EditorImg::Delete());
  clearSprite.Tip(L("No sprite"));
  clearSprite.SetRect(172, 4, 22, 22);
  clearSprite.WhenClick = [this] { OnAction(kClearSprite); };
  clearSprite.Disable();
  spriteGroup.Add(clearSprite);
  const auto action = [this](int id) { OnAction(id); };
  PlaceRibbonButton(spriteGroup, newSprite, {72, 48, 48, 20, "New", nullptr, nullptr, kNewSprite}, action,
                    RibbonLabel::Centred);
  PlaceRibbonButton(spriteGroup, editSprite, {120, 48, 48, 20, "Edit", nullptr, nullptr, kEditSprite}, action,
                    RibbonLabel::Centred);
  editSprite.Disable();
  ribbon.Add(0, spriteGroup);
}

void ObjectView::BuildCollisionPage() {
  OBJECTVIEW::CollisionShape& shape = canvas.shape;
  shape.WhenAdd = [this](QPoint, int) { SyncPointGrid(0, 0); };
  shape.WhenMove = [this](QPoint, int index) { SyncPointGrid(1, index); };
  shape.WhenDelete = [this](int index) { OnPointDeleted(index); };
  shape.WhenPointInfo = [this](QPoint p, QSize frame) { ShowPointStatus(p, frame); };
  shape.WhenAction = [this] { OnAction(kPointsChanged); };
  pointGrid.WhenEdit = [this](int row, int column, int value) { EditPoint(row, column, value); };
  // The point grid is placed in rightFrame here, but rightFrame itself is not added as a frame by
  // this constructor.
  rightFrame.Right(pointGrid, kSideWidth);
  Add(canvas.SizePos());
  canvas.Hide();

  // Wider than the list below it: the option's text must not be cut.
  collisionAction.width = 136;
  collisionAction.SetTitle(L("Action"));
  collision.label.SetText(L("Enabled collision"));
  collision.SetRect(8, 4, 124, 22);
  collision.WhenAction = [this] { OnAction(kCollision); };
  collisionAction.Add(collision);
  for (const char* s : {"Points", "Rectangle", "Circle", "Sprite mask"}) shapeList.Add(L(s));
  // Index 0 is "Points".
  shapeList.SetIndex(0);
  shapeList.SetRect(8, 26, 100, 22);
  shapeList.WhenSelect = [this] { OnAction(kShape); };
  collisionAction.Add(shapeList);
  ribbon.Add(3, collisionAction);

  collisionEdit.width = 116;
  collisionEdit.SetTitle(L("Edit"));
  deletePoint.SetImage(EditorImg::code_spid());
  deletePoint.SetLabel(L("Delete point"));
  deletePoint.SetRect(8, 4, 100, 22);
  deletePoint.WhenClick = [this] { OnAction(kDeletePoint); };
  collisionEdit.Add(deletePoint);
  clearPoints.SetImage(EditorImg::code_spid());
  clearPoints.SetLabel(L("Clear points"));
  clearPoints.SetRect(8, 26, 100, 22);
  clearPoints.WhenClick = [this] { ClearPoints(); };
  collisionEdit.Add(clearPoints);
  ribbon.Add(3, collisionEdit);
  BuildGridPage();
}

void ObjectView::BuildGridPage() {
  gridGroup.width = 224;
  gridGroup.SetTitle(L("Grid"));
  gridGroup.AddSeparator(108);
  const struct {
    GUI_EX::OptionEx& option;
    int y;
    const char* text;
    int action;
  } options[] = {{moveToGrid, 4, "Move to grid", kMoveToGrid}, {showGrid, 26, "Show grid", kShowGrid}};
  for (const auto& o : options) {
    o.option.label.SetText(L(o.text));
    o.option.checked = true;
    o.option.SetRect(8, o.y, 100, 22);
    // The id is copied into a local because `o` refers into the local `options` array, which is
    // gone once this method returns.
    const int action = o.action;
    o.option.WhenAction = [this, action] { OnAction(action); };
    gridGroup.Add(o.option);
  }
  const struct {
    GUI_EX::LabelCtrl& label;
    GUI_EX::EditIntExt& field;
    int x;
    const char* text;
  } snaps[] = {{snapXLabel, snapX, 112, "Snap X:"}, {snapYLabel, snapY, 166, "Snap Y:"}};
  for (const auto& s : snaps) {
    s.label.SetText(L(s.text));
    s.label.SetRect(s.x, 4, 50, 22);
    gridGroup.Add(s.label);
    // Snap values are limited to 0 through kSnapMax, may not be empty, and start at 16.
    s.field.MinMax(0, kSnapMax).NotNull();
    s.field.SetData(16);
    s.field.SetRect(s.x, 26, 50, 22);
    // Both editing and Enter run the snap action.
    s.field.WhenAction = [this] { OnAction(kSnap); };
    s.field.WhenEnter = [this] { OnAction(kSnap); };
    gridGroup.Add(s.field);
  }
  ribbon.Add(3, gridGroup);
}

void ObjectView::BuildSettingGroup() {
  settingGroup.width = 170;
  settingGroup.SetTitle(L("Setting"));
  settingGroup.AddSeparator(66);
  depthLabel.SetText(L("Depth:"));
  depthLabel.SetRect(8, 4, 50, 22);
  settingGroup.Add(depthLabel);
  // Depth may not be empty but has no range limit; it starts at 0.
  depth.NotNull();
  depth.SetData(0);
  depth.SetRect(8, 26, 50, 22);
  depth.WhenAction = [this] { OnAction(kDepth); };
  depth.WhenEnter = [this] { OnAction(kDepth); };
  settingGroup.Add(depth);
  visible.label.SetText(L("Visible"));
  visible.checked = true;
  visible.SetRect(70, 4, 96, 22);
  visible.WhenAction = [this] { OnAction(kVisible); };
  settingGroup.Add(visible);
  ribbon.Add(0, settingGroup);
}

void ObjectView::BuildStatusBar() {
  AddFrame(statusBar);
  status.Label().ink = Qt::white;  // the bar is dark
  status.Label().textMargin = 6;
  statusBar.Add(status.LeftPos(0, kSideWidth).VSizePos());
  // The zoom positions 0 to 7 index ObjectZoomFactor's eight factors; the default position 2 is a
  // factor of 1.0.
  zoom.MinMax(0, 7);
  zoom.SetData(2);
  zoom.WhenAction = [this] { OnAction(kZoom); };
  zoom.WhenSlideEnd = [this] { OnAction(kZoom); };
  statusBar.Add(zoom.RightPos(16, kSideWidth).VSizePos());
}

void ObjectView::SetTitle(const QString& name) {
  name_ = name;
  TopWindowEx::SetTitle(name);
  // The close prompt is tied to the same name as the title.
  AskBeforeClosing(*this, name);
}

void ObjectView::SetModify(bool value) {
  // The requested state is always recorded, but the flag and the title change only once loaded_ is
  // set; then a modified item named "hero" shows "hero*".
  pendingModified_ = value;
  if (!loaded_) return;
  modified = value;
  TopWindowEx::SetTitle(IsModified() ? name_ + '*' : name_);
}

float ObjectZoomFactor(int position) {
  static constexpr float kZoom[] = {0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 8.0f};
  // Out-of-range positions are clamped: -1 gives 0.25 and 9 gives 8.0.
  return kZoom[std::clamp(position, 0, 7)];
}

}  // namespace ORV
