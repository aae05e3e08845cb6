/*
 * Implements the dialog questions. Each method builds its dialog on the stack and runs it through
 * Run. It copies the dialog's stored result out only when the run ended with IDOK, so a cancelled
 * or closed dialog yields nothing and no field is read after the dialog is gone.
 */
#include "ModalPaintDialogs.h"

#include "CentreWindow.h"
#include "EffectDialog.h"
#include "ImageCrop.h"
#include "ImageRotate.h"
#include "ResizeCanvas.h"
#include "ResizeImage.h"

namespace ORV::PAINTVIEW {

bool ModalPaintDialogs::Run(PaintDialog& dialog) const {
  // Centring happens before Execute, so the window opens in its final place.
  GUI_EX::CentreWindow(dialog, over_);
  return dialog.Execute() == Upp::IDOK;
}

std::optional<QSize> ModalPaintDialogs::ResizeImage(QSize current) {
  PAINTVIEW::ResizeImage dlg(current.width(), current.height());
  if (!Run(dlg)) return std::nullopt;
  return QSize(dlg.width, dlg.height);
}

std::optional<CanvasChoice> ModalPaintDialogs::ResizeCanvas(QSize current, int anchor) {
  PAINTVIEW::ResizeCanvas dlg(current.width(), current.height(), anchor);
  if (!Run(dlg)) return std::nullopt;
  return CanvasChoice{QSize(dlg.width, dlg.height), dlg.anchor};
}

std::optional<QRect> ModalPaintDialogs::CropImage(const QRect& rect) {
  ImageCrop dlg(rect);
  if (!Run(dlg)) return std::nullopt;
  return dlg.result;
}

std::optional<int> ModalPaintDialogs::RotateImage(const QImage& preview) {
  ImageRotate dlg(preview);
  if (!Run(dlg)) return std::nullopt;
  return dlg.Angle();
}

std::optional<EffectChoice> ModalPaintDialogs::Effect(EffectKind kind, const QImage& preview) {
  EffectDialog dlg(kind, preview);
  if (!Run(dlg)) return std::nullopt;
  return dlg.Choice();
}

bool ModalPaintDialogs::ConfirmEffect(const QString& title, const QImage& before, const QImage& after) {
  // Uses a plain before-and-after dialog. SetTitle replaces the empty title its constructor gives
  // it. SetBefore fills both pictures, and SetAfter then overrides the second.
  Standard dlg;
  dlg.SetTitle(title);
  dlg.SetBefore(before);
  dlg.SetAfter(after);
  return Run(dlg);
}

}  // namespace ORV::PAINTVIEW
