// The sprite editor's ribbon: four tabs, their group boxes and buttons, the
// origin fields, and the frame list's context menu.
#include "BorderFrame.h"
#include "EditorImg.h"
#include "ItemWindowFrame.h"
#include "PaintImg.h"
#include "SpriteView.h"

namespace ORV {

namespace {

struct GroupSpec {
  GUI_EX::RibbonGroupBox& box;
  const char* title;
  int width;
  int separator;  // 0: none
};

struct ButtonSpec {
  GUI_EX::RibbonGroupBox& box;
  GUI_EX::ButtonEx& button;
  int x, y, cx, cy;
  bool big;
  QImage image;
  const char* label;
  const char* tip;  // null: none
  int command;
};

}  // namespace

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
  for (const GroupSpec& g : groups) {
    g.box.width = g.width;
    g.box.SetTitle(QObject::tr(g.title));
    if (g.separator) g.box.AddSeparator(g.separator);
  }

  BuildSaveExit(actions,
                {save, EditorImg::SaveSprite(), QObject::tr("Save and exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }});

  const ButtonSpec buttons[] = {
      {clipboard, paste, 8, 4, 42, 66, true, EditorImg::Paste(), "Paste",
       "Paste(Ctrl+V)\nPaste the image from the\nClipboard.", kPaste},
      {clipboard, cut, 48, 4, 58, 22, false, EditorImg::Cut(), "Cut",
       "Cut(Ctrl+X)\nCut the image to the\nClipboard.", kCut},
      {clipboard, copy, 48, 26, 58, 22, false, EditorImg::Copy(), "Copy",
       "Copy(Ctrl+C)\nCopy the image to the Clipboard", kCopy},
      {clipboard, undo, 110, 4, 58, 22, false, EditorImg::Undo(), "Undo",
       "Undo(Ctrl+Z)\nUndo the last action", kUndo},
      {clipboard, redo, 110, 26, 58, 22, false, EditorImg::Redo(), "Redo",
       "Redo(Ctrl+Y)\nRedo the previously undone action", kRedo},
      {frameGroup, add, 8, 4, 42, 66, true, EditorImg::AddSpriteFrame(), "Add",
       "Add(Ctrl+A)\nAdd a new sprite", kAdd},
      {frameGroup, edit, 50, 4, 42, 66, true, EditorImg::sprite_edit(), "Edit",
       "Edit(Ctrl+E)\nEdit the selected sprite", kEdit},
      {frameGroup, duplicate, 96, 4, 100, 22, false, EditorImg::Duplicate(), "Duplicate",
       "Duplicate(Ctrl+D)\nDuplicate the selected sprite", kDuplicate},
      {frameGroup, remove, 96, 26, 100, 22, false, EditorImg::Delete(), "Delete",
       "Delete(Delete)\nDelete the selected sprite", kDelete},
      {frameGroup, clear, 96, 48, 100, 22, false, EditorImg::Clear(), "Clear", "Delete all sprites", kClear},
      {previewGroup, previewButton, 8, 4, 52, 66, true, EditorImg::sprite_preview(), "Preview",
       "Preview(P)\nShow preview Sprite", kPreview},
      {transform, resizeCanvas, 8, 4, 75, 66, true, PaintImg::ResizeCanvas(), "Resize canvas", nullptr,
       kResizeCanvas},
      {transform, resizeImage, 83, 4, 75, 66, true, PaintImg::ResizeImage(), "Resize image", nullptr,
       kResizeImage},
      {transform, crop, 158, 4, 75, 66, true, PaintImg::ImageCrop(), "Crop", nullptr, kCrop},
      {rotateGroup, rotate, 8, 4, 100, 22, false, PaintImg::Rotate(), "Rotate", nullptr, kRotate},
      {rotateGroup, clockwise, 8, 26, 100, 22, false, PaintImg::Rotatec(), "Clockwise", nullptr, kClockwise},
      {rotateGroup, antiClockwise, 8, 48, 100, 22, false, PaintImg::Rotateac(), "Anti clockwise", nullptr,
       kAntiClockwise},
      {importGroup, load, 8, 4, 52, 66, true, EditorImg::OpenSprite(), "Load", "Load the Sprite From File",
       kLoad},
      {importGroup, fromStrip, 60, 4, 52, 66, true, EditorImg::OpenSprite(), "From strip",
       "Load the Sprite From Strip", kFromStrip},
      {exportGroup, saveStrip, 8, 4, 52, 66, true, EditorImg::ImageToFile(), "Save strip",
       "Save the Sprite to Strip", kSaveStrip},
      {moveGroup, left, 8, 4, 42, 66, true, EditorImg::moveleft(), "Left",
       "Left(Ctrl+Left)\nMove the sprite to the left", kLeft},
      {moveGroup, right, 50, 4, 42, 66, true, EditorImg::moveright(), "Right",
       "Right(Ctrl+Right)\nMove the sprite to the right", kRight},
  };
  for (const ButtonSpec& b : buttons) {
    b.button.SetImage(b.image);
    b.button.SetLabel(QObject::tr(b.label));
    if (b.tip) b.button.Tip(QObject::tr(b.tip));
    if (b.big) {
      // Both button kinds share the ribbon style; its big form is set through
      // the concrete type.
      if (auto* r = dynamic_cast<GUI_EX::RibbonButton*>(&b.button)) r->SetBig();
      if (auto* o = dynamic_cast<GUI_EX::RibbonButtonOption*>(&b.button)) o->SetBig();
    }
    b.button.SetRect(b.x, b.y, b.cx, b.cy);
    b.button.WhenClick = [this, c = b.command] { OnAction(c); };
    b.box.Add(b.button);
  }

  // The labels are as wide as "Orygin X:" needs; the group still holds both.
  originXLabel.SetText(QObject::tr("Orygin X:"));
  originXLabel.SetRect(4, 4, 54, 22);
  originYLabel.SetText(QObject::tr("Orygin Y:"));
  originYLabel.SetRect(62, 4, 54, 22);
  for (GUI_EX::EditIntExt* f : {&originX, &originY}) {
    f->MinMax(-kOriginLimit, kOriginLimit);
    f->SetData(0);
    f->SetFrame(GUI_EX::Border2Frame());
    f->WhenAction = [this] { OnAction(kOrigin); };
  }
  originX.SetRect(8, 26, 50, 22);
  originY.SetRect(62, 26, 50, 22);
  for (Upp::Ctrl* c : {static_cast<Upp::Ctrl*>(&originXLabel), static_cast<Upp::Ctrl*>(&originYLabel),
                       static_cast<Upp::Ctrl*>(&originX), static_cast<Upp::Ctrl*>(&originY)})
    originGroup.Add(*c);

  // The groups in the order they were built (which sets their order on each tab).
  const std::pair<int, GUI_EX::RibbonGroupBox*> order[] = {
      {0, &actions},     {0, &clipboard},  {1, &transform},   {1, &rotateGroup},  {2, &importGroup},
      {2, &exportGroup}, {0, &frameGroup}, {3, &originGroup}, {0, &previewGroup}, {3, &moveGroup},
  };
  for (const auto& [tab, box] : order) ribbon.Add(tab, *box);
}

void SpriteView::BuildMenu(GUI_EX::BarEx& bar) {
  const bool selected = list.GetCursor() >= 0;
  if (selected) bar.Add(QObject::tr("Open"), [this] { OnAction(kEdit); });
  bar.Add(QObject::tr("Add "), EditorImg::plus(), [this] { OnAction(kAdd); });
  bar.Separator();
  bar.Add(selected, QObject::tr("Duplicate"), EditorImg::Duplicate(), [this] { OnAction(kDuplicate); });
  bar.Add(selected, QObject::tr("Delete"), EditorImg::Delete(), [this] { OnAction(kDelete); });
  bar.Add(list.GetCount() > 0, QObject::tr("Delete all"), EditorImg::Clear(), [this] { OnAction(kClear); });
}

}  // namespace ORV
