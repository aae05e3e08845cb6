// The sprite editor's ribbon: four tabs, their group boxes and buttons, the
// origin fields, and the frame list's context menu.
#include "BorderFrame.h"
#include "EditorImg.h"
#include "RibbonButtonPlace.h"
#include "ItemWindowFrame.h"
#include "PaintImg.h"
#include "SpriteView.h"

namespace ORV {

namespace {

// One group box's width, title and separator position, applied to the box by the loop below; a
// separator of 0 adds none.
struct GroupSpec {
  GUI_EX::RibbonGroupBox& box;
  const char* title;
  int width;
  int separator;  // 0: none
};

// Pairs a button with the group box it sits in and its place: x, y, width, height, label, tooltip,
// picture and the action code OnAction receives.
struct SpriteRibbonButton {
  GUI_EX::RibbonGroupBox& box;
  GUI_EX::RibbonButton& button;
  RibbonButtonPlace place;
};

}  // namespace

// Tab numbers follow the order of this list (0 Home, 1 Image, 2 Import/Export, 3 Setting), and the
// `order` table at the end places each group box by these numbers.
void SpriteView::BuildRibbon() {
  AddFrame(ribbon);
  for (const char* tab : {"Home", "Image", "Import/Export", "Setting"}) ribbon.AddTab(QObject::tr(tab));

  // "Transform" is as wide as its three buttons need (the third ends at
  // 233); the small clipboard buttons are wide enough for their labels.
  const GroupSpec groups[] = {
      {clipboard, "Clipboard", 170, 108}, {frameGroup, "Frame", 204, 92},  {previewGroup, "Preview", 68, 0},
      {transform, "Transform", 241, 0},   {rotateGroup, "Rotate", 116, 0}, {importGroup, "Import", 120, 0},
      {exportGroup, "Export", 68, 0},     {originGroup, "Origin", 120, 0}, {moveGroup, "Move", 100, 0},
  };
  // The separators fall in the gaps between button columns: Clipboard's at 108 sits between
  // Cut/Copy (48 + 58 = 106) and Undo/Redo (from 110), and Frame's at 92 sits between Edit (50 +
  // 42 = 92) and Duplicate (from 96).
  for (const GroupSpec& g : groups) {
    g.box.width = g.width;
    g.box.SetTitle(QObject::tr(g.title));
    if (g.separator) g.box.AddSeparator(g.separator);
  }

  // Save and Exit sit in the actions group and reach OnAction with kSave and kExit.
  BuildSaveExit(actions,
                {save, EditorImg::SaveSprite(), QObject::tr("Save and exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }});

  // The one callback handed to PlaceRibbonButton with every place; the place's last field is the
  // code it is meant to carry into OnAction.
  const auto action = [this](int c) { OnAction(c); };
  // Tall buttons are 66 high and fill a group; small ones are 22 high and stack at y 4, 26 and 48.
  // Load and From strip use the same OpenSprite picture, and the Transform and Rotate buttons have
  // no tooltip.
  const SpriteRibbonButton buttons[] = {
      {clipboard,
       paste,
       {8, 4, 42, 66, "Paste", "Paste(Ctrl+V)\nPaste the image from the\nClipboard.", &EditorImg::Paste,
        kPaste}},
      {clipboard,
       cut,
       {48, 4, 58, 22, "Cut", "Cut(Ctrl+X)\nCut the image to the\nClipboard.", &EditorImg::Cut, kCut}},
      {clipboard,
       copy,
       {48, 26, 58, 22, "Copy", "Copy(Ctrl+C)\nCopy the image to the Clipboard", &EditorImg::Copy, kCopy}},
      {clipboard,
       undo,
       {110, 4, 58, 22, "Undo", "Undo(Ctrl+Z)\nUndo the last action", &EditorImg::Undo, kUndo}},
      {clipboard,
       redo,
       {110, 26, 58, 22, "Redo", "Redo(Ctrl+Y)\nRedo the previously undone action", &EditorImg::Redo, kRedo}},
      {frameGroup,
       add,
       {8, 4, 42, 66, "Add", "Add(Ctrl+A)\nAdd a new sprite", &EditorImg::AddSpriteFrame, kAdd}},
      {frameGroup,
       edit,
       {50, 4, 42, 66, "Edit", "Edit(Ctrl+E)\nEdit the selected sprite", &EditorImg::sprite_edit, kEdit}},
      {frameGroup,
       duplicate,
       {96, 4, 100, 22, "Duplicate", "Duplicate(Ctrl+D)\nDuplicate the selected sprite",
        &EditorImg::Duplicate, kDuplicate}},
      {frameGroup,
       remove,
       {96, 26, 100, 22, "Delete", "Delete(Delete)\nDelete the selected sprite", &EditorImg::Delete,
        kDelete}},
      {frameGroup, clear, {96, 48, 100, 22, "Clear", "Delete all sprites", &EditorImg::Clear, kClear}},
      {transform,
       resizeCanvas,
       {8, 4, 75, 66, "Resize canvas", nullptr, &PaintImg::ResizeCanvas, kResizeCanvas}},
      {transform,
       resizeImage,
       {83, 4, 75, 66, "Resize image", nullptr, &PaintImg::ResizeImage, kResizeImage}},
      {transform, crop, {158, 4, 75, 66, "Crop", nullptr, &PaintImg::ImageCrop, kCrop}},
      {rotateGroup, rotate, {8, 4, 100, 22, "Rotate", nullptr, &PaintImg::Rotate, kRotate}},
      {rotateGroup, clockwise, {8, 26, 100, 22, "Clockwise", nullptr, &PaintImg::Rotatec, kClockwise}},
      {rotateGroup,
       antiClockwise,
       {8, 48, 100, 22, "Anti clockwise", nullptr, &PaintImg::Rotateac, kAntiClockwise}},
      {importGroup, load, {8, 4, 52, 66, "Load", "Load the Sprite From File", &EditorImg::OpenSprite, kLoad}},
      {importGroup,
       fromStrip,
       {60, 4, 52, 66, "From strip", "Load the Sprite From Strip", &EditorImg::OpenSprite, kFromStrip}},
      {exportGroup,
       saveStrip,
       {8, 4, 52, 66, "Save strip", "Save the Sprite to Strip", &EditorImg::ImageToFile, kSaveStrip}},
      {moveGroup,
       left,
       {8, 4, 42, 66, "Left", "Left(Ctrl+Left)\nMove the sprite to the left", &EditorImg::moveleft, kLeft}},
      {moveGroup,
       right,
       {50, 4, 42, 66, "Right", "Right(Ctrl+Right)\nMove the sprite to the right", &EditorImg::moveright,
        kRight}},
  };
  // Each button is placed into its own group box; the preview button follows separately.
  for (const SpriteRibbonButton& b : buttons) PlaceRibbonButton(b.box, b.button, b.place, action);
  // The preview is the one toggle.
  PlaceRibbonButton(
      previewGroup, previewButton,
      {8, 4, 52, 66, "Preview", "Preview(P)\nShow preview Sprite", &EditorImg::sprite_preview, kPreview},
      action);

  // The labels are as wide as "Orygin X:" needs; the group still holds both.
  originXLabel.SetText(QObject::tr("Orygin X:"));
  // The labels sit side by side at x 4 to 58 and 62 to 116, inside the 120-wide Origin group.
  originXLabel.SetRect(4, 4, 54, 22);
  originYLabel.SetText(QObject::tr("Orygin Y:"));
  originYLabel.SetRect(62, 4, 54, 22);
  // Both fields are held to plus or minus kOriginLimit, start at 0, and report each change as
  // kOrigin.
  for (GUI_EX::EditIntExt* f : {&originX, &originY}) {
    f->MinMax(-kOriginLimit, kOriginLimit);
    f->SetData(0);
    f->SetFrame(GUI_EX::Border2Frame());
    f->WhenAction = [this] { OnAction(kOrigin); };
  }
  // The fields sit under their labels at y 26.
  originX.SetRect(8, 26, 50, 22);
  originY.SetRect(62, 26, 50, 22);
  // The casts give the initializer list one element type, since labels and fields are different
  // control types.
  for (Upp::Ctrl* c : {static_cast<Upp::Ctrl*>(&originXLabel), static_cast<Upp::Ctrl*>(&originYLabel),
                       static_cast<Upp::Ctrl*>(&originX), static_cast<Upp::Ctrl*>(&originY)})
    originGroup.Add(*c);

  // The groups in the order they were built (which sets their order on each tab).
  const std::pair<int, GUI_EX::RibbonGroupBox*> order[] = {
      {0, &actions},     {0, &clipboard},  {1, &transform},   {1, &rotateGroup},  {2, &importGroup},
      {2, &exportGroup}, {0, &frameGroup}, {3, &originGroup}, {0, &previewGroup}, {3, &moveGroup},
  };
  // Within a tab, boxes appear in the order they are added: Home gets actions, clipboard, frame
  // and preview; Image gets transform and rotate; Import/Export gets import and export; Setting
  // gets origin and move.
  for (const auto& [tab, box] : order) ribbon.Add(tab, *box);
}

// The frame list's context menu. Open is offered only with a row selected, Add always; Duplicate
// and Delete are passed the selection flag, and Delete all is passed whether the list has any
// rows.
void SpriteView::BuildMenu(GUI_EX::BarEx& bar) {
  // A negative cursor means no row is selected.
  const bool selected = list.GetCursor() >= 0;
  if (selected) bar.Add(QObject::tr("Open"), [this] { OnAction(kEdit); });
  bar.Add(QObject::tr("Add "), EditorImg::plus(), [this] { OnAction(kAdd); });
  bar.Separator();
  bar.Add(selected, QObject::tr("Duplicate"), EditorImg::Duplicate(), [this] { OnAction(kDuplicate); });
  bar.Add(selected, QObject::tr("Delete"), EditorImg::Delete(), [this] { OnAction(kDelete); });
  bar.Add(list.GetCount() > 0, QObject::tr("Delete all"), EditorImg::Clear(), [this] { OnAction(kClear); });
}

}  // namespace ORV
