// The painter's command handler: every ribbon command, the hot keys' and
// the status line's, by command number.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

#include "DropShadow.h"
#include "ImageGeometry.h"
#include "ImageLoader.h"
#include "ImagePaint.h"
#include "PaintEffects.h"
#include "projectfile/ProjectLimits.h"
#include "Progress.h"
#include "Rescale.h"
#include "Rotate.h"

namespace ORV {

bool ImagePaint::Allocated(const QImage& result) {
  if (!result.isNull() || canvas.image.isNull()) return true;
  messages_.Show(kNoMemory);
  return false;
}

bool ImagePaint::Admitted(QSize size) {
  // Whatever would make it (a paste, an import, a transform, a canvas
  // handle), a picture no project file holds would make the project
  // unsavable: it is refused.
  if (PictureAdmitted(size.width(), size.height())) return true;
  messages_.Show(QObject::tr("The picture would be %1 x %2 pixels, larger than a project file holds.")
                     .arg(size.width())
                     .arg(size.height())
                     .toStdString());
  return false;
}

void ImagePaint::Replace(const QImage& image) {
  if (!Allocated(image)) return;
  if (!image.isNull() && !Admitted(image.size())) return;
  canvas.SetImage(image);
  Status();
  UpdateScroll();
  SetModified(true);
}

void ImagePaint::OnAction(int command) {
  QImage& img = canvas.image;
  const QSize size = canvas.canvasSize;
  switch (command) {
    case kStatus:
      Status();
      return;
    case kSave:
      SaveAndExit();
      return;
    case kExit:
      // An unchanged window ends with 2; a changed one asks, and Cancel
      // keeps it open with its work.
      if (!modified) Break(Upp::IDCANCEL);
      Close();
      return;
    case kRules:
      if (showRules.checked && FindFrame(rules) < 0) AddFrame(rules);
      if (!showRules.checked && FindFrame(rules) >= 0) RemoveFrame(rules);
      UpdateScroll();
      return;
    case kPaste: {
      const QImage pasted = QGuiApplication::clipboard()->image();
      if (!pasted.isNull()) Replace(pasted);
      return;
    }
    case kCopy:
      QGuiApplication::clipboard()->clear();
      QGuiApplication::clipboard()->setImage(img);
      return;
    case kImport:
      Import();
      return;
    case kExport:
      Export();
      return;
    case kResizeCanvas:
      if (const auto c = Dialogs().ResizeCanvas(size, 0)) {
        const QImage r = CanvasSize(img, c->size.width(), c->size.height(), c->anchor);
        if (!r.isNull()) Replace(r);
      }
      return;
    case kResizeImage:
      if (const auto s = Dialogs().ResizeImage(size)) {
        const QImage r = Rescale(img, s->width(), s->height());
        if (!r.isNull()) Replace(r);
      }
      return;
    case kCrop:
      if (const auto rect = Dialogs().CropImage(QRect(QPoint(0, 0), size))) {
        // An empty rectangle would leave no image: nothing changes then.
        const QImage r = Crop(img, *rect);
        if (!r.isNull()) Replace(r);
      }
      return;
    case kRotate:
      if (const auto angle = Dialogs().RotateImage(MakePreview(kPreviewSize, kPreviewSize)))
        Replace(ORV::Rotate(img, *angle * 10));
      return;
    case kClockwise:
      Replace(RotateClockwise(img));
      return;
    case kAntiClockwise:
      Replace(RotateAntiClockwise(img));
      return;
    case kShowGrid:
      canvas.showGrid = showGrid.checked;
      canvas.Refresh();
      return;
    case kSnap:
      Snap();
      return;
    case kZoom:
      rules.SetZoom(PAINTVIEW::RulerZoom(zoom.value));
      return;
    default:
      Effect(command);
      return;
  }
}

void ImagePaint::Effect(int command) {
  QImage& img = canvas.image;
  // The effects but "Shadow" keep the size: the image changes in place.
  const auto changeTo = [this, &img](QImage changed) {
    if (!Allocated(changed)) return;
    img = std::move(changed);
    SetModified(true);
    canvas.Refresh();
  };
  const auto effect = PaintEffectOf(command);
  if (!effect) return;
  switch (effect->ask) {
    case PaintEffect::Ask::Nothing:
      changeTo(effect->apply(img));
      return;
    case PaintEffect::Ask::Shadow: {
      const QImage preview = MakePreview(kPreviewSize, kPreviewSize);
      if (Dialogs().ConfirmEffect(QString::fromLatin1(effect->label), preview, effect->apply(preview)))
        Replace(DropShadow(img));
      return;
    }
    case PaintEffect::Ask::Parameters:
      if (const auto choice = Dialogs().Effect(effect->kind, MakePreview(kPreviewSize, kPreviewSize)))
        changeTo(PAINTVIEW::ApplyEffect(*choice, img));
      return;
    case PaintEffect::Ask::Confirm: {
      const QImage preview = MakePreview(kPreviewSize, kPreviewSize);
      if (Dialogs().ConfirmEffect(QString::fromLatin1(effect->label), preview, effect->apply(preview)))
        changeTo(effect->apply(img));
      return;
    }
  }
}

void ImagePaint::Import() {
  const std::string path = files_.ChooseImageFile("*.*", true, false);
  if (path.empty()) return;
  // A drawing that takes long shows the kit's progress box; its Cancel stops
  // the drawing and leaves the image as it was.
  GUI_EX::Progress box;
  box.owner = this;
  box.text = QStringLiteral("Import...");
  SvgLimits limits;
  limits.keepGoing = [&box] { return !box.StepCanceled(0); };
  const LoadedImage loaded = LoadImageFile(QString::fromStdString(path), canvas.GetSize(), limits);
  box.Close();
  if (loaded.cancelled) return;
  if (loaded.svg && loaded.error == QLatin1String(kSvgTooMuchWork)) {
    messages_.Show(kSvgTooMuchWork);
    return;
  }
  // Neither a readable image nor a well-formed drawing: nothing changes.
  if (loaded.image.isNull() || (loaded.svg && !loaded.error.isEmpty())) {
    messages_.Show("Invalid input");
    return;
  }
  Replace(loaded.image);
}

void ImagePaint::Export() {
  const std::string path = files_.ChooseImageFile("*.png", false, true);
  if (path.empty()) return;
  if (std::string why; !WritePngFile(canvas.image, QString::fromStdString(path), &why))
    messages_.Show("The image could not be written to " + path + ": " + why);
}

void ImagePaint::Snap() {
  // A number typed outside 0..2048 is taken at the nearest bound and shown
  // so; a field that holds no number yet keeps its step.
  auto step = [](GUI_EX::EditIntExt& field, int current) {
    bool ok = false;
    const int typed = field.GetText().trimmed().toInt(&ok);
    if (!ok) return current;
    const int v = std::clamp(typed, 0, PAINTVIEW::PainterSettings::kMaxStep);
    if (v != typed) field.SetData(v);
    return v;
  };
  canvas.gridX = step(snapX, canvas.gridX);
  canvas.gridY = step(snapY, canvas.gridY);
  canvas.Refresh();
}

}  // namespace ORV
