// The sprite editor's command handler and the commands that need more than
// a line.
#include <QClipboard>
#include <QGuiApplication>

#include "ImageGeometry.h"
#include "ImageLoader.h"
#include "PromptYesNo.h"
#include "SpriteView.h"
#include "StripName.h"

namespace ORV {

// The cursor is read once, before any command can move it.
void SpriteView::OnAction(int command) {
  const int s = list.GetCursor();
  switch (command) {
    case kExit:
      Close();
      break;
    case kSave:
      SaveAndExit();
      break;
    case kAdd:
      // list.Add fires WhenAction, so the buttons follow the new frame.
      frames.AddBlank();
      list.Add(FrameLabel(frames.Count() - 1));
      Refresh();
      SetModify(true);
      break;
    case kDuplicate:
      if (!frames.Duplicate(s)) break;
      // AppendItem adds a list item at the end and fills it from the last frame.
      AppendItem();
      Refresh();
      SetModify(true);
      break;
    case kDelete:
      RemoveSelected();
      break;
    case kClear:
      if (GUI_EX::PromptYesNo(QObject::tr("Are you sure you want to delete all the sprite frames?"),
                              QObject::tr("Warming")) != Upp::IDYES)
        break;
      frames.Clear();
      list.Clear();
      // The strip gets one item, "Frame 0", so it is not left empty.
      list.Add(FrameLabel(0));
      Refresh();
      SetModify(true);
      break;
    case kEdit:
      EditSelected();
      break;
    case kPaste:
      InsertFrame(QGuiApplication::clipboard()->image());
      break;
    case kCut:
      // Cut and copy need a selected frame.
      if (s < 0) break;
      CopySelected();
      RemoveSelected();
      break;
    case kCopy:
      if (s < 0) break;
      CopySelected();
      // Copying changes the clipboard, so the paste button's state is recomputed.
      OnAction(kStates);
      break;
    case kUndo:
    case kRedo:
      // Undo and redo only mark the sprite modified.
      SetModify(true);
      break;
    case kLeft:
      Move(-1);
      break;
    case kRight:
      Move(1);
      break;
    case kLoad:
      LoadFrame();
      break;
    case kFromStrip:
      LoadStrip();
      break;
    case kResizeCanvas: {
      // The dialog gets the current frame size and 0.
      const auto choice = services_.dialogs.ResizeCanvas(frames.FrameSize(), 0);
      // The anchor is not used: frames keep their top-left corner.
      if (choice && frames.ResizeCanvas(choice->size)) RefreshAll();
      Refresh();
      SetModify(true);
      break;
    }
    case kResizeImage: {
      const auto size = services_.dialogs.ResizeImage(frames.FrameSize());
      // A cancelled or refused resize repaints without marking the sprite modified.
      if (size && frames.ResizeImage(*size)) Transformed();
      Refresh();
      break;
    }
    case kCrop: {
      const auto rect = services_.dialogs.CropImage(QRect(QPoint(0, 0), frames.FrameSize()));
      if (rect && frames.Crop(*rect)) Transformed();
      Refresh();
      break;
    }
    case kRotate: {
      if (frames.Count() == 0) break;
      // frames.At(0) needs a frame; the dialog shows the first frame fitted into 64 × 64.
      const auto angle = services_.dialogs.RotateImage(FitInto(frames.At(0), 64, 64));
      if (angle && frames.Rotate(*angle)) Transformed();
      break;
    }
    case kClockwise:
      // Quarter turns ask no question and always count as a transformation.
      frames.TurnClockwise();
      Transformed();
      break;
    case kAntiClockwise:
      frames.TurnAntiClockwise();
      Transformed();
      break;
    case kOrigin:
      Refresh();
      // The origin is handed back with the frames: a change must not be
      // dropped silently on "Exit".
      if (!settingOrigin_) SetModify(true);
      break;
    case kStates:
      UpdateStates();
      break;
    case kPreview:
      TogglePreview();
      break;
    case kSaveStrip:
      SaveStrip();
      break;
    default:
      break;
  }
}

void SpriteView::Transformed() {
  RefreshAll();
  Refresh();
  SetModify(true);
}

void SpriteView::RemoveSelected() {
  const int s = list.GetCursor();
  if (!frames.IsIndex(s)) return;
  // Tested before removing: deleting the only frame leaves the list empty, and AppendItem puts an
  // item back.
  const bool lastOne = frames.Count() == 1;
  frames.Remove(s);
  list.RemoveCursor();
  // Later frames move down, so every label is rewritten: with four frames, removing frame 1
  // relabels the old frames 2 and 3 as "Frame 1" and "Frame 2".
  for (int i = 0; i < list.GetCount(); ++i) list.SetLabel(i, FrameLabel(i));
  if (lastOne) AppendItem();
  list.Refresh();
  SetModify(true);
}

void SpriteView::Move(int by) {
  const int s = list.GetCursor(), to = s + by;
  if (s >= 0 && frames.IsIndex(to) && frames.Count() > 1) {
    // list.Swap exchanges only the thumbnails, the cursor follows the frame, and the frames are
    // swapped at the same indices: s = 2, by = -1 swaps 1 and 2 and selects 1.
    list.Swap(std::min(s, to), std::max(s, to));
    list.SetCursor(to);
    frames.Swap(s, to);
  }
  // The buttons follow the new cursor, e.g. "Left" turns off on frame 0.
  OnAction(kStates);
  SetModify(true);
}

void SpriteView::CopySelected() {
  QClipboard* clip = QGuiApplication::clipboard();
  // The clipboard is cleared before the image is put on it.
  clip->clear();
  clip->setImage(frames.At(list.GetCursor()));
}

void SpriteView::EditSelected() {
  const int s = list.GetCursor();
  if (!frames.IsIndex(s) || !services_.painting) return;
  // No image back means the painter was cancelled, and the frame stays as it was.
  const std::optional<QImage> edited =
      services_.painting->Paint(GetTitle().toStdString(), frames.At(s), false);
  if (!edited) return;
  if (!SPRITE::IsUsableFrameSize(edited->size())) {
    ShowInvalidInput();
    return;
  }
  frames.Replace(s, *edited);
  Transformed();
}

std::optional<QImage> SpriteView::ReadImage(const std::string& path) {
  // The chooser offers SVG: a drawing is imported as the painter imports
  // it, onto a canvas of the frame size.
  const LoadedImage loaded = LoadImageFile(QString::fromStdString(path), frames.FrameSize());
  // An SVG that reports an error counts as unreadable even if it produced an image.
  if (loaded.image.isNull() || (loaded.svg && !loaded.error.isEmpty())) {
    ShowInvalidInput();
    return std::nullopt;
  }
  return loaded.image;
}

void SpriteView::LoadFrame() {
  const std::string path = services_.files.ChooseImageFile("*.*", true, false);
  if (path.empty()) return;
  // A file of another size is fitted as a pasted image is.
  if (const std::optional<QImage> image = ReadImage(path)) InsertFrame(*image);
}

void SpriteView::LoadStrip() {
  const std::string path = services_.files.ChooseImageFile("", true, false);
  if (path.empty()) return;
  const std::optional<QImage> image = ReadImage(path);
  if (!image) return;
  // The frame count is read from the file's name; without one the image is not split.
  const std::optional<int> count = SPRITE::StripCountFromName(QString::fromStdString(path));
  if (!count) {
    Refresh();
    SetModify(true);
    return;
  }
  // A strip that cannot be split leaves the frames and list unchanged.
  if (!frames.FromStrip(*image, *count)) return;
  // Splitting replaces every frame, so the whole list is rebuilt.
  RebuildList();
  Refresh();
  SetModify(true);
}

void SpriteView::SaveStrip() {
  // The suggested file name comes from the sprite's name and its frame count.
  const QString initial = SPRITE::StripFileName(name_, frames.Count());
  const std::string path = services_.files.ChooseImageFile(initial.toStdString(), false, true);
  if (path.empty()) return;
  const QImage strip = frames.Strip();
  // A null strip is reported with this text; WritePngFile may replace it with its own reason.
  std::string why = "out of memory";
  if (strip.isNull() || !WritePngFile(strip, QString::fromStdString(path), &why))
    services_.messages.Show(QObject::tr("The strip could not be saved as %1: %2")
                                .arg(QString::fromStdString(path), QString::fromStdString(why))
                                .toStdString());
}

void SpriteView::TogglePreview() {
  previewShown_ = !previewShown_;
  previewButton.pushed = previewShown_;
  previewButton.Refresh();
  // The splitter is attached once, on first use, and stays attached until the destructor removes
  // it.
  if (!splitterAttached_) {
    AddFrame(splitter);
    splitterAttached_ = true;
  }
  splitter.SlideOpen(previewShown_);
  // The preview animates only while its pane is shown.
  preview.SetPaused(!previewShown_);
}

}  // namespace ORV
