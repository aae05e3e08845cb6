// The object editor window's commands, its loading and saving, the sprite
// lists and the collision page's bookkeeping.
#include "ObjectView.h"

#include <algorithm>

#include "ShownText.h"

namespace ORV {
namespace {

QString CommandText(const char* s) { return QString::fromUtf8(s); }
// The text the sprite and frame lists show while nothing is chosen.
const QString kNull = QStringLiteral("(null)");

// A sprite frame fitted into a box, proportions kept (the preview and the
// drop lists' icons).
QImage Fitted(const QImage& image, int box) {
  // Only shrinks: an image already inside the box is returned unchanged, while a 32×16 frame in a
  // 16 box becomes 16×8.
  if (image.isNull() || (image.width() <= box && image.height() <= box)) return image;
  return image.scaled(box, box, Qt::KeepAspectRatio, Qt::FastTransformation);
}

}  // namespace

// Returns the chosen sprite's record, or null for -1 or an index past the project's current list,
// which the sprite callbacks can change.
const SpriteRecord* ObjectView::Sprite() const {
  const auto& sprites = project_.Sprites();
  return spriteIndex_ >= 0 && spriteIndex_ < int(sprites.size()) ? &sprites[std::size_t(spriteIndex_)]
                                                                 : nullptr;
}

// Leaves the event texts and the view settings (zoom, snap, grid) as they are; only the sprite
// choice, points, images and collision box are reset.
void ObjectView::Clear() {
  spriteIndex_ = -1;
  frame_ = 0;
  canvas.shape.ClearPoints();
  spriteList.Clear();
  spriteList.SetText(kNull);
  spriteList.Disable();
  frameList.Clear();
  frameList.SetText(kNull);
  frameList.Disable();
  canvas.SetImage(QImage());
  preview.SetImage(QImage());
  collision.checked = false;
  pointGrid.SetRows({});
}

void ObjectView::SetObject(const std::string& blob, int spriteIndex, int frame, int depthValue,
                           bool isVisible) {
  loaded_ = false;
  // An empty blob neither clears nor loads texts, so the panes keep what they hold.
  if (!blob.empty()) {
    Clear();
    std::optional<ObjectBlob> read = ReadObjectBlob(blob);
    if (read) {
      // Each text is dropped once its editor holds it: a large object is
      // not held whole a third time.
      for (int e = 0; e < kObjectEventCount; ++e) {
        Pane(e).editor.Text().SetBytes(read->Event(e));
        std::string().swap(read->events[std::size_t(e)]);
      }
      LoadCollision(*read);
    } else {
      // A damaged blob: the texts read whole are kept, the rest is new.
      const auto events = ReadObjectEvents(blob);
      for (int e = 0; e < kObjectEventCount; ++e) Pane(e).editor.Text().SetBytes(events[std::size_t(e)]);
      // Collision stays off as Clear left it; this call disables the collision controls to match.
      OnAction(kCollision);
    }
  }
  // An index outside the project's sprite list becomes -1 (none); the frame is checked against the
  // sprite later, in FillSpriteLists.
  spriteIndex_ = spriteIndex >= 0 && spriteIndex < int(project_.Sprites().size()) ? spriteIndex : -1;
  frame_ = std::max(frame, 0);
  // For example, a depth of 70000 is shown as 65535 and -3 as 0.
  depth.SetData(std::clamp(depthValue, 0, kDepthMax));
  visible.checked = isVisible;
  visible.Refresh();
  // -1 keeps the index just set and rebuilds both lists, the preview and the canvas image.
  FillSpriteLists(-1);
  // The loading steps above call SetModify(true) before this point; the modified state is reset
  // here, so a freshly loaded window starts unmodified.
  loaded_ = true;
  ClearModify();
  SetModify(false);
  Refresh();
}

// With collision off, only the checkbox and the controls' enabled state are loaded; the blob's
// points and view settings are skipped.
void ObjectView::LoadCollision(const ObjectBlob& blob) {
  collision.checked = blob.collision != 0;
  collision.Refresh();
  // Enables or disables the collision controls before the values go in.
  OnAction(kCollision);
  if (!collision.checked) return;
  OBJECTVIEW::CollisionShape& s = canvas.shape;
  s.points.clear();
  for (const CollisionPoint& p : blob.points) s.points.push_back(QPoint(p.x, p.y));
  pointGrid.SetRows(s.points);
  // Blob values are limited to what the controls accept: zoom 9 becomes 7, and a snap of -4
  // becomes 0.
  zoom.SetData(std::clamp<int>(blob.zoom, 0, 7));
  snapX.SetData(std::clamp(blob.snapX, 0, kSnapMax));
  snapY.SetData(std::clamp(blob.snapY, 0, kSnapMax));
  showGrid.checked = blob.showGrid != 0;
  moveToGrid.checked = blob.moveToGrid != 0;
  // Each of these copies its control's value into the canvas shape, so the controls must be set
  // first.
  for (int id : {kZoom, kMoveToGrid, kShowGrid, kSnap}) OnAction(id);
  const int shape =
      blob.shape <= OBJECTVIEW::kShapeSpriteMask ? int(blob.shape) : int(OBJECTVIEW::kShapePoints);
  s.shape = shape;
  shapeList.SetIndex(shape);
  // A saved current point past the end of the list becomes -1 (none).
  s.current = blob.current < s.points.size() ? int(blob.current) : -1;
  OnAction(kPointsChanged);
  canvas.Sync();
}

std::string ObjectView::GetObjectBlob() const {
  // The texts always go in; the shape, points and view settings go in only while collision is on,
  // and otherwise stay as a new ObjectBlob has them.
  ObjectBlob blob;
  for (int e = 0; e < kObjectEventCount; ++e)
    blob.events[std::size_t(e)] = panes_[std::size_t(e)]->editor.Text().GetBytes();
  blob.collision = collision.checked ? 1 : 0;
  if (blob.collision) {
    const OBJECTVIEW::CollisionShape& s = canvas.shape;
    blob.shape = std::uint8_t(s.shape);
    // Each coordinate is narrowed to 16 signed bits.
    for (const QPoint& p : s.points) blob.points.push_back({std::int16_t(p.x()), std::int16_t(p.y())});
    blob.zoom = std::uint16_t(std::clamp(zoom.GetData().ToInt(), 0, 7));
    blob.snapX = s.snapX;
    blob.snapY = s.snapY;
    blob.showGrid = showGrid.checked ? 1 : 0;
    blob.moveToGrid = moveToGrid.checked ? 1 : 0;
    // No current point is written as kNoCurrentPoint, since the field is unsigned.
    blob.current = s.current < 0 ? kNoCurrentPoint : std::uint32_t(s.current);
  }
  return WriteObjectBlob(blob);
}

// The project's id for the chosen sprite, or -1 when none is chosen or the index no longer fits
// the list.
int ObjectView::GetSpriteId() const { return Sprite() ? project_.SpriteIndexToId(spriteIndex_) : -1; }

std::uint16_t ObjectView::GetDepth() const {
  const int v = depth.GetData().ToInt();
  // A text that reads as no number falls back to the editor's last accepted value.
  return std::uint16_t(Upp::IsNull(v) ? depth.GetAccepted() : v);
}

void ObjectView::FillSpriteLists(int force) {
  // A force of 0 or more picks that sprite first, while -1 keeps spriteIndex_. Both lists are
  // rebuilt from scratch; a stale index becomes -1, and the images and sprite buttons are cleared.
  if (force >= 0) spriteIndex_ = force;
  spriteList.Clear();
  spriteList.SetText(kNull);
  spriteList.Disable();
  if (!project_.Sprites().empty()) spriteList.Enable();
  frameList.Clear();
  frameList.SetText(kNull);
  frameList.Disable();
  if (!Sprite()) {
    spriteIndex_ = -1;
    canvas.SetImage(QImage());
    preview.SetImage(QImage());
    editSprite.Disable();
    clearSprite.Disable();
  }
  const auto& sprites = project_.Sprites();
  for (int i = 0; i < int(sprites.size()); ++i) {
    const SpriteRecord& s = sprites[std::size_t(i)];
    const QString name = GUI_EX::ShownText(s.name);
    // A sprite with no frames is listed without an icon.
    if (s.frames.empty())
      spriteList.Add(name);
    else
      spriteList.Add(Fitted(s.frames[0], 16), name);
    if (i != spriteIndex_) continue;
    // A frame number past the chosen sprite's frame count resets to 0 before the frame list
    // selects it.
    if (frame_ >= int(s.frames.size())) frame_ = 0;
    spriteList.SetIndex(i);
    spriteList.SetText(name);
    editSprite.Enable();
    clearSprite.Enable();
    FillFrameList();
  }
}

void ObjectView::FillFrameList() {
  const SpriteRecord* s = Sprite();
  frameList.Clear();
  // With no sprite, or a sprite without frames, the frame list stays disabled and both images stay
  // empty.
  if (!s || s->frames.empty()) {
    frameList.SetText(kNull);
    frameList.Disable();
    canvas.SetImage(QImage());
    preview.SetImage(QImage());
    return;
  }
  for (int f = 0; f < int(s->frames.size()); ++f)
    frameList.Add(Fitted(s->frames[std::size_t(f)], 16), CommandText("frame") + QString::number(f));
  frameList.Enable();
  frameList.SetIndex(frame_);
  ShowFrame();
}

void ObjectView::ShowFrame() {
  const SpriteRecord* s = Sprite();
  // A frame number out of range yields a null image, which blanks both the canvas and the preview.
  const QImage frame = s && frame_ < int(s->frames.size()) ? s->frames[std::size_t(frame_)] : QImage();
  canvas.SetImage(frame);
  preview.SetImage(Fitted(frame, 64));
}

void ObjectView::ChooseSprite() {
  const int index = spriteList.GetIndex();
  // Picking the sprite already chosen changes nothing; a list with no pick (-1) only marks the
  // window modified.
  if (index == spriteIndex_) return;
  if (index < 0) {
    SetModify(true);
    return;
  }
  spriteIndex_ = index;
  const SpriteRecord* s = Sprite();
  if (!s) return;
  if (frame_ >= int(s->frames.size())) frame_ = 0;
  FillFrameList();
  // Clear stays enabled only for a sprite that has frames, while Edit is enabled for any sprite.
  clearSprite.Enable(!s->frames.empty());
  editSprite.Enable();
  SetModify(true);
}

void ObjectView::ChooseFrame() {
  const int f = frameList.GetIndex();
  if (f < 0) return;
  if (f != frame_) {
    frame_ = f;
    ShowFrame();
  }
  SetModify(true);
}

void ObjectView::ClearSpriteChoice() {
  spriteIndex_ = -1;
  frame_ = 0;
  // The sprite list keeps its entries; only its shown text changes to the none marker.
  spriteList.SetText(kNull);
  frameList.Clear();
  frameList.SetText(kNull);
  frameList.Disable();
  canvas.SetImage(QImage());
  preview.SetImage(QImage());
  clearSprite.Disable();
  editSprite.Disable();
  SetModify(true);
}

void ObjectView::ShowPage() {
  // The outlook cursor is limited to 0..4. Page 4 is the collision page, and CurrentPane is then
  // the hidden fifth pane.
  page_ = std::clamp(outlook.GetCursor(), 0, kCollisionPage);
  // Shows the pane of the current text page and hides the other three of panes 0..3; pane 4 is not
  // touched here.
  for (int i = 0; i < kCollisionPage; ++i) Pane(i).Show(i == page_);
  canvas.Show(page_ == kCollisionPage);
  const bool text = page_ != kCollisionPage;
  edit.clipboard.Enable(text);
  edit.editing.Enable(text);
  edit.quickUndo.Show(text);
  edit.quickRedo.Show(text);
  if (!text) {
    // gridFrame_ keeps the point grid's frame from being added or removed twice.
    if (!gridFrame_) AddFrame(rightFrame);
    gridFrame_ = true;
    ribbon.SetTab(3);
    canvas.Sync();
  } else {
    // Back on a text page, the undo and clipboard buttons are updated to follow the pane now
    // current.
    OnAction(kTextButtons);
    if (gridFrame_) RemoveFrame(rightFrame);
    gridFrame_ = false;
  }
}

void ObjectView::ApplyDepth() {
  // A text that is no number stays in the refused colours; a number out of
  // range is shown limited.
  const int v = depth.GetData().ToInt();
  if (Upp::IsNull(v)) return;
  const int limited = std::clamp(v, 0, kDepthMax);
  // For example, -5 is shown as 0 and 70000 as 65535; either way the window is marked modified.
  if (limited != v) depth.SetData(limited);
  SetModify(true);
}

void ObjectView::ApplySnap() {
  // A refused text (shown so) keeps the canvas's step for that axis.
  OBJECTVIEW::CollisionShape& s = canvas.shape;
  // For example, a snap text of 5000 gives a step of 2048.
  const int x = snapX.IsRejected() ? s.snapX : std::clamp(snapX.GetData().ToInt(), 0, kSnapMax);
  const int y = snapY.IsRejected() ? s.snapY : std::clamp(snapY.GetData().ToInt(), 0, kSnapMax);
  canvas.SetSnap(x, y);
}

void ObjectView::SyncPointGrid(int mode, int index) {
  const auto& points = canvas.shape.points;
  // Mode 0 rebuilds every row from the canvas points; any other mode updates only row index, and
  // an index out of range updates nothing.
  if (mode == 0)
    pointGrid.SetRows(points);
  else if (index >= 0 && index < int(points.size()))
    pointGrid.SetRow(index, points[std::size_t(index)]);
  SetModify(true);
}

void ObjectView::OnPointDeleted(int index) {
  // Keeps the grid's rows equal to the canvas points, then updates the Delete and Clear buttons.
  pointGrid.RemoveRow(index);
  OnAction(kPointsChanged);
  canvas.Refresh();
  SetModify(true);
}

void ObjectView::ClearPoints() {
  canvas.shape.ClearPoints();
  pointGrid.SetRows({});
  OnAction(kPointsChanged);
  canvas.Sync();
  SetModify(true);
}

void ObjectView::EditPoint(int row, int column, int value) {
  auto& points = canvas.shape.points;
  if (row < 0 || row >= int(points.size())) return;
  QPoint& p = points[std::size_t(row)];
  (column == 0 ? p.rx() : p.ry()) = value;
  pointGrid.SetRow(row, p);
  canvas.Refresh();
  SetModify(true);
}

void ObjectView::ShowPointStatus(QPoint p, QSize frame) {
  // Shows the frame size, then the point, e.g. (32, 16)[4, 7].
  status.SetText(
      CommandText("(%1, %2)[%3, %4]").arg(frame.width()).arg(frame.height()).arg(p.x()).arg(p.y()));
}

void ObjectView::OnAction(int id) {
  // Taken once, up front. The text commands act on the current pane, which on the collision page
  // is the hidden fifth pane.
  ScriptCtrl& e = CurrentPane().editor;
  switch (id) {
    case kExit:
      Close();
      break;
    case kSave:
      SaveAndExit();
      break;
    case kPage:
      ShowPage();
      break;
    case kSprite:
      ChooseSprite();
      break;
    case kCollision: {
      const bool on = collision.checked;
      for (Upp::Ctrl* c : std::initializer_list<Upp::Ctrl*>{&canvas, &pointGrid, &shapeList, &moveToGrid,
                                                            &showGrid, &zoom, &snapX, &snapY})
        c->Enable(on);
      OnAction(kPointsChanged);
      canvas.Refresh();
      break;
    }
    case kDeletePoint:
      // Without a current point nothing happens.
      if (canvas.shape.current >= 0) {
        canvas.DeletePoint(canvas.shape.current);
        SetModify(true);
      }
      break;
    case kFrame:
      ChooseFrame();
      break;
    case kPointsChanged: {
      const bool on = collision.checked;
      // Delete needs a current point and Clear needs at least one point; both stay off while
      // collision is off.
      deletePoint.Enable(on && canvas.shape.current >= 0);
      clearPoints.Enable(on && !canvas.shape.points.empty());
      SetModify(true);
      break;
    }
    case kShape:
      // A list index of -1 or one past the sprite mask is limited to the shape range.
      canvas.shape.shape = std::clamp(shapeList.GetIndex(), 0, int(OBJECTVIEW::kShapeSpriteMask));
      canvas.Sync();
      SetModify(true);  // the shape is the project's, not a view setting
      break;
    case kMoveToGrid:
      // View setting: the canvas changes, but the window is not marked modified.
      canvas.shape.snap = moveToGrid.checked;
      canvas.Refresh();
      break;
    case kShowGrid:
      canvas.shape.showGrid = showGrid.checked;
      canvas.Refresh();
      break;
    case kSnap:
      ApplySnap();
      break;
    case kNewSprite:
      if (WhenNewSprite) WhenNewSprite();
      frame_ = 0;
      // Picks the list's last sprite. With no sprites, force is -1 and the current choice stays.
      FillSpriteLists(int(project_.Sprites().size()) - 1);
      SetModify(true);
      break;
    case kEditSprite:
      // Needs a chosen sprite. The lists are rebuilt afterwards, so changes the callback made to
      // the project show.
      if (!Sprite()) break;
      if (WhenEditSprite) WhenEditSprite(spriteIndex_);
      FillSpriteLists(spriteIndex_);
      SetModify(true);
      break;
    case kClearSprite:
      ClearSpriteChoice();
      break;
    case kUndo:
      e.Undo();
      // The editing buttons are updated after each text command, so they follow what the pane can
      // now undo, redo or paste.
      edit.Update(CurrentPane().editor);
      break;
    case kRedo:
      e.Redo();
      edit.Update(CurrentPane().editor);
      break;
    case kPaste:
      e.Paste();
      edit.Update(CurrentPane().editor);
      break;
    case kCut:
      e.Cut();
      edit.Update(CurrentPane().editor);
      break;
    case kCopy:
      e.Copy();
      edit.Update(CurrentPane().editor);
      break;
    case kSelectAll:
      e.SelectAll();
      edit.Update(CurrentPane().editor);
      break;
    case kTextButtons:
      edit.Update(CurrentPane().editor);
      break;
    case kDepth:
      ApplyDepth();
      break;
    case kVisible:
      SetModify(true);  // the game reads it
      break;
    case kTextChanged:
      SetModify(true);
      break;
    case kZoom:
      // View setting only; the window is not marked modified.
      canvas.shape.zoom = ObjectZoomFactor(zoom.GetData().ToInt());
      canvas.Sync();
      break;
    case kEnabled:
      for (int i = 0; i < kObjectEventCount; ++i) Pane(i).editor.SetEditable(edit.enabled.checked);
      break;
    case kLineNumbers:
      for (int i = 0; i < kObjectEventCount; ++i) Pane(i).editor.LineNumbers(edit.lineNumbers.checked);
      break;
    case kColorCoding:
      for (int i = 0; i < kObjectEventCount; ++i) Pane(i).SetColorCoding(edit.colorCoding.checked);
      break;
    default:
      break;  // Replace has nothing of its own
  }
}

}  // namespace ORV
