/*
 * Edits an animation by placing sprite frames as bodies on a checkered canvas and moving,
 * rotating, reordering or deleting them. The constructor builds three ribbon tabs whose controls
 * all route through `OnAction`. The sprite list drives the frame list, which drives the preview
 * and enables Add Body. Add Body arms `addMode`, and the next left press places a body there.
 * Otherwise a press selects a body and captures the mouse so `MouseMove` applies the current tool.
 * The title shows a trailing '*' for unsaved changes only after `RefillSprites` has set `loaded_`.
 */
#include "AnimationView.h"

#include <QPixmap>

#include "DrawHelpers.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "ItemWindowFrame.h"
#include "Rotate.h"
#include "ShownText.h"

namespace ORV {

namespace {
// Text shown by a sprite or frame list that has nothing to offer.
const QString kNull = QStringLiteral("(null)");
}  // namespace

// The three titles are the ribbon tabs 0, 1 and 2 that the Build methods add their panels to;
// `WhenSave` runs the save action and always reports success.
AnimationView::AnimationView(const std::vector<SpriteRecord>& sprites) : model(sprites) {
  SetUpItemWindow(*this, ribbon, {QStringLiteral("Home"), QStringLiteral("Body"), QStringLiteral("Setting")});
  BuildHomeTab();
  BuildBodyTab();
  BuildSettingTab();
  splitter.Set(timeLine, 100, GUI_EX::SplitterFrameEx::BOTTOM);
  AddFrame(splitter);
  WantFocus();
  WhenSave = [this] {
    OnAction(kSave);
    return true;
  };
}

AnimationView::~AnimationView() {
  RemoveFrame(splitter);
  RemoveFrame(ribbon);
}

void AnimationView::BuildHomeTab() {
  BuildSaveExit(actions,
                {save, EditorImg::SaveSound(), QStringLiteral("Save and exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }});
  ribbon.Add(0, actions);

  body.width = 176;
  body.SetTitle(QStringLiteral("Body"));
  preview.SetRect(4, 4, 64, 64);
  body.Add(preview);
  sprites.SetRect(72, 4, 96, 22);
  sprites.WhenSelect = [this] { OnAction(kChooseSprite); };
  body.Add(sprites);
  frames.SetRect(72, 26, 96, 22);
  frames.SetText(kNull);
  frames.WhenSelect = [this] { OnAction(kChooseFrame); };
  body.Add(frames);
  addBody.SetImage(EditorImg::plus());
  addBody.SetLabel(QStringLiteral("Add Body"));
  addBody.SetRect(72, 48, 96, 22);
  addBody.WhenClick = [this] { OnAction(kAddBody); };
  // Stays disabled until `FillFrames` finds a sprite with at least one frame.
  addBody.Disable();
  body.Add(addBody);
  ribbon.Add(0, body);

  transform.width = 112;
  transform.SetTitle(QStringLiteral("Transform"));
  const auto action = [this](int id) { OnAction(id); };
  PlaceRibbonButton(transform, moveTool, {8, 4, 96, 22, "Move", nullptr, nullptr, kToolMove}, action);
  PlaceRibbonButton(transform, rotateTool, {8, 26, 96, 22, "Rotate", nullptr, nullptr, kToolRotate}, action);
  PlaceRibbonButton(transform, scaleTool, {8, 48, 96, 22, "Scale", nullptr, nullptr, kToolScale}, action);
  moveTool.pushed = true;
  ribbon.Add(0, transform);
}

void AnimationView::BuildBodyTab() {
  order.width = 328;
  order.SetTitle(QStringLiteral("Actions"));
  const auto action = [this](int id) { OnAction(id); };
  PlaceRibbonButton(order, moveUp, {8, 4, 76, 66, "Move Up", nullptr, &EditorImg::MoveUp, kMoveUp}, action);
  PlaceRibbonButton(order, moveDown, {84, 4, 76, 66, "Move Down", nullptr, &EditorImg::MoveDown, kMoveDown},
                    action);
  PlaceRibbonButton(order, moveToFront,
                    {168, 4, 76, 66, "Move To Front", nullptr, &EditorImg::MoveToFront, kMoveToFront},
                    action);
  PlaceRibbonButton(order, moveToBack,
                    {244, 4, 76, 66, "Move To Back", nullptr, &EditorImg::MoveToBack, kMoveToBack}, action);
  ribbon.Add(1, order);
}

void AnimationView::BuildSettingTab() {
  setting.width = 112;
  setting.SetTitle(QStringLiteral("Setting"));
  fullSelect.label.SetText(QStringLiteral("Full Select"));
  fullSelect.SetRect(8, 4, 96, 22);
  fullSelect.Tip(QStringLiteral("Set sprite collision check"));
  fullSelect.WhenAction = [this] { OnAction(kFullSelect); };
  setting.Add(fullSelect);
  ribbon.Add(2, setting);
}

void AnimationView::SetItemName(const std::string& name) {
  name_ = GUI_EX::ShownText(name);
  NameWindow(*this, name);
}

void AnimationView::SetModify(bool modify) {
  modified = modify;
  // Before `RefillSprites` has run, the flag is recorded but the title is left as it is.
  if (loaded_) SetTitle(modified ? name_ + QLatin1Char('*') : name_);
}

// Lists every sprite, with a thumbnail of frame 0 where one exists. With no sprites, every list
// and Add Body is disabled; otherwise the first sprite and its first frame are chosen. It ends
// unmodified with the plain name as title.
void AnimationView::RefillSprites() {
  sprites.Clear();
  sprites.SetText(kNull);
  sprites.Disable();
  for (int i = 0; i < model.SpriteCount(); ++i) {
    const QString name = GUI_EX::ShownText(model.SpriteName(i));
    const QImage first = model.FrameImage(i, 0);
    if (first.isNull())
      sprites.Add(name);
    else
      sprites.Add(first, name);
  }
  if (model.SpriteCount() == 0) {
    sprites.Disable();
    frames.Clear();
    frames.SetText(kNull);
    frames.Disable();
    addBody.Disable();
  } else {
    sprites.Enable();
    sprites.SetIndex(0);
    chosenSprite = 0;
    chosenFrame = 0;
    FillFrames();
  }
  loaded_ = true;
  SetModify(false);
}

// Expects `chosenSprite` and `chosenFrame` to be set already. A sprite without frames cancels a
// pending add and clears the preview.
void AnimationView::FillFrames() {
  frames.Clear();
  const int count = model.FrameCount(chosenSprite);
  if (count == 0) {
    frames.SetText(kNull);
    frames.Disable();
    addBody.Disable();
    addMode = false;
    preview.SetImage(QImage());
    return;
  }
  preview.SetImage(model.FrameImage(chosenSprite, 0));
  for (int f = 0; f < count; ++f)
    frames.Add(model.FrameImage(chosenSprite, f), QStringLiteral("frame") + QString::number(f));
  frames.Enable();
  addBody.Enable();
  frames.SetIndex(chosenFrame);
}

void AnimationView::ChooseSprite() {
  const int index = sprites.GetIndex();
  // Re-choosing the current sprite keeps its frame list and chosen frame.
  if (index < 0 || index == chosenSprite) return;
  chosenSprite = index;
  chosenFrame = 0;
  FillFrames();
}

void AnimationView::ChooseFrame() {
  // A list without a selection names no frame: nothing is looked up.
  const int index = frames.GetIndex();
  if (index < 0 || index == chosenFrame) return;
  chosenFrame = index;
  preview.SetImage(model.FrameImage(chosenSprite, chosenFrame));
  SetModify(true);
}

void AnimationView::ChooseTool(int id) {
  tool = id;
  moveTool.pushed = id == kToolMove;
  rotateTool.pushed = id == kToolRotate;
  scaleTool.pushed = id == kToolScale;
  moveTool.Refresh();
  rotateTool.Refresh();
  scaleTool.Refresh();
}

// Grows the body's rectangle by one pixel on every side so its 1-pixel selection frame is
// repainted too; an index out of range, such as -1, repaints nothing.
void AnimationView::RefreshBody(int index) {
  if (index >= 0 && index < int(model.bodies.size())) Refresh(model.BodyRect(index).adjusted(-1, -1, 1, 1));
}

void AnimationView::OnAction(int id) {
  switch (id) {
    case kExit:
      // A modified window asks first; its answer decides the result.
      if (!modified) Break(Upp::IDCANCEL);
      Close();
      break;
    case kSave:
      SaveAndExit();
      break;
    case kChooseSprite:
      ChooseSprite();
      break;
    case kChooseFrame:
      ChooseFrame();
      break;
    case kAddBody:
      // Add mode is armed only while the button is enabled and the chosen frame has an image.
      if (addBody.IsEnabled() && !model.FrameImage(chosenSprite, chosenFrame).isNull()) addMode = true;
      break;
    case kFullSelect:
      // `HitTest` receives the inverse of the box's checked state.
      collisionCheck = !fullSelect.checked;
      break;
    case kMoveUp:
      model.MoveUp();
      Refresh();
      break;
    case kMoveDown:
      model.MoveDown();
      Refresh();
      break;
    case kMoveToFront:
      model.MoveToFront();
      Refresh();
      break;
    case kMoveToBack:
      model.MoveToBack();
      Refresh();
      break;
    case kToolMove:
    case kToolRotate:
    case kToolScale:
      ChooseTool(id);
      break;
  }
}

// 16-pixel checker squares: `(x ^ y) & 16` is set when exactly one of x/16 and y/16 is odd, so
// (16, 0) is light and (16, 16) dark. Bodies are drawn in list order, later ones on top, and a
// non-zero angle is passed to `Rotate` times ten.
void AnimationView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  for (int y = 0; y < sz.height(); y += 16)
    for (int x = 0; x < sz.width(); x += 16)
      w.DrawRect(x, y, 16, 16, ((x ^ y) & 16) ? QColor(200, 200, 200) : QColor(100, 100, 100));
  for (int i = 0; i < int(model.bodies.size()); ++i) {
    const ANIMATION::AnimationBody& b = model.bodies[std::size_t(i)];
    const QImage picture = model.BodyImage(i);
    w.DrawImage(b.x, b.y, b.angle == 0 ? picture : Rotate(picture, int(b.angle * 10)));
  }
  if (model.selected >= 0) {
    const QRect r = model.BodyRect(model.selected);
    GUI_EX::DrawRectFrame(w, r.x(), r.y(), r.width(), r.height(), Qt::black, 1);
  }
}

void AnimationView::LeftDown(QPoint p, Upp::dword) {
  // The canvas takes the keys (Delete) from a list that had them.
  SetFocus();
  // A pending add consumes this one press, placing the chosen frame at p and repainting only the
  // new body.
  if (addMode) {
    addMode = false;
    RefreshBody(model.AddBody(chosenSprite, chosenFrame, p));
    return;
  }
  const int old = model.selected;
  const int hit = model.HitTest(p, collisionCheck);
  if (hit < 0) {
    // The old selection is repainted before being cleared so its frame disappears.
    RefreshBody(old);
    model.selected = -1;
    return;
  }
  // The press point and the body's position at the press are the base the drag is measured from.
  press_ = p;
  pressBody_ = QPoint(model.bodies[std::size_t(hit)].x, model.bodies[std::size_t(hit)].y);
  SetCapture();
  model.selected = hit;
  Refresh();
}

// The move tool puts the body at its pressed position plus the pointer's displacement: pressed at
// (10, 10) on a body at (40, 40), pointer at (15, 12) gives (45, 42). The rotate tool sets the
// negated direction from the body's origin to the pointer; the scale tool changes nothing here.
void AnimationView::MouseMove(QPoint p, Upp::dword) {
  if (!HasCapture() || model.selected < 0) return;
  ANIMATION::AnimationBody& b = model.bodies[std::size_t(model.selected)];
  if (tool == kToolMove) {
    b.x = pressBody_.x() + (p.x() - press_.x());
    b.y = pressBody_.y() + (p.y() - press_.y());
  } else if (tool == kToolRotate) {
    b.angle = float(-ANIMATION::DirectionDegrees(QPoint(b.x, b.y), p));
  }
  Refresh();
}

void AnimationView::LeftUp(QPoint, Upp::dword) { ReleaseCapture(); }

// A right-button release cancels a pending add.
void AnimationView::RightUp(QPoint, Upp::dword) { addMode = false; }

// While adding, the cursor shows the frame that will be placed.
QCursor AnimationView::CursorImage(QPoint p, Upp::dword keyflags) {
  if (!addMode) return TopWindowEx::CursorImage(p, keyflags);
  return QCursor(QPixmap::fromImage(model.FrameImage(chosenSprite, chosenFrame)));
}

bool AnimationView::Key(Upp::dword key, int count) {
  if (key != Upp::K_DELETE) return TopWindowEx::Key(key, count);
  const int old = model.selected;
  // The rectangle is taken before deletion, while the selected index still names the body; Delete
  // is reported handled even with nothing selected.
  const QRect r = old >= 0 ? model.BodyRect(old) : QRect();
  model.DeleteSelected();
  if (!r.isNull()) Refresh(r.adjusted(-1, -1, 1, 1));
  return true;
}

}  // namespace ORV
