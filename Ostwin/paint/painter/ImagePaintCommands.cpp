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
#include "PixelFilters.h"
#include "Progress.h"
#include "Rescale.h"
#include "Rotate.h"
#include "Sharpen.h"

namespace ORV {

namespace {

using PAINTVIEW::EffectKind;

// The effects that ask for parameters, by command.
std::optional<EffectKind> ParamEffect(int command) {
  switch (command) {
    case 16:
      return EffectKind::Contrast;
    case 18:
      return EffectKind::Sharpen;
    case 20:
      return EffectKind::Equalight;
    case 22:
      return EffectKind::Colorize;
    case 37:
      return EffectKind::MinMaxColor;
    case 38:
      return EffectKind::MaxRgb;
    case 39:
      return EffectKind::ColorToAlpha;
    case 41:
      return EffectKind::Posterize;
    case 42:
      return EffectKind::Sepia;
    default:
      return std::nullopt;
  }
}

// The effects that only confirm a before-and-after picture: their title
// and what they do to an image.
struct PlainEffect {
  QString title;
  QImage (*apply)(const QImage&);
};

QImage ShadowPreview(const QImage& img) { return FillRgbKeepAlpha(Sharpen(img, -250), Qt::black); }

template <int Kind>
QImage RotateColorKind(const QImage& img) {
  return RotateColor(img, Kind);
}

std::optional<PlainEffect> ConfirmedEffect(int command) {
  switch (command) {
    case 17:
      return PlainEffect{QStringLiteral("Etched"), &Etched};
    case 19:
      return PlainEffect{QStringLiteral("Invert"), &InvertColors};
    case 27:
      return PlainEffect{QStringLiteral("RGB->RBG"), &RotateColorKind<0>};
    case 28:
      return PlainEffect{QStringLiteral("RGB->BGR"), &RotateColorKind<1>};
    case 29:
      return PlainEffect{QStringLiteral("RGB->BRG"), &RotateColorKind<2>};
    case 30:
      return PlainEffect{QStringLiteral("RGB->GRB"), &RotateColorKind<3>};
    case 31:
      return PlainEffect{QStringLiteral("RGB->GBR"), &RotateColorKind<4>};
    case 32:
      return PlainEffect{QStringLiteral("RGB->RED"), &RotateColorKind<5>};
    case 33:
      return PlainEffect{QStringLiteral("RGB->GREEN"), &RotateColorKind<6>};
    case 34:
      return PlainEffect{QStringLiteral("RGB->BLUE"), &RotateColorKind<7>};
    case 35:
      return PlainEffect{QStringLiteral("RGB->ALPHA"), &RotateColorKind<8>};
    case 36:
      return PlainEffect{QStringLiteral("RGB->GRAY"), &RotateColorKind<9>};
    default:
      return std::nullopt;
  }
}

}  // namespace

bool ImagePaint::Allocated(const QImage& result) {
  if (!result.isNull() || canvas.image.isNull()) return true;
  messages_.Show(kNoMemory);
  return false;
}

void ImagePaint::Replace(const QImage& image) {
  if (!Allocated(image)) return;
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
  if (command == 40) {  // "Value Invert" asks nothing
    changeTo(ValueInvert(img));
    return;
  }
  if (command == 21) {  // "Shadow" grows the image
    const QImage preview = MakePreview(kPreviewSize, kPreviewSize);
    if (Dialogs().ConfirmEffect(QStringLiteral("Shadow"), preview, ShadowPreview(preview)))
      Replace(DropShadow(img));
    return;
  }
  if (const auto kind = ParamEffect(command)) {
    if (const auto choice = Dialogs().Effect(*kind, MakePreview(kPreviewSize, kPreviewSize)))
      changeTo(PAINTVIEW::ApplyEffect(*choice, img));
    return;
  }
  if (const auto plain = ConfirmedEffect(command)) {
    const QImage preview = MakePreview(kPreviewSize, kPreviewSize);
    if (Dialogs().ConfirmEffect(plain->title, preview, plain->apply(preview))) changeTo(plain->apply(img));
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
