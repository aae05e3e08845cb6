#pragma once
// ORV::PAINTVIEW::PaintDialogs: how the painter and the sprite editor ask
// for the parameters of a transform or an effect. Each question answers
// nothing when the user did not end the dialog with "Ok" (result 1); only
// then does the caller change its image. The real dialogs come from
// ModalPaintDialogs; tests put scripted answers in its place, so that no
// window test blocks on a modal loop. An interface without state.
//
// Previews are the caller's image fitted into 64 x 64 (FitInto of the image
// library); the caller then applies the answer to the whole image: Rescale,
// CanvasSize with the anchor, Crop, Rotate by the angle x 10, ApplyEffect.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "EffectTable.h"

namespace ORV::PAINTVIEW {

struct CanvasChoice {
  QSize size;
  int anchor;  // 0 "Up-Left" to 8 "Down-Right"
};

class PaintDialogs {
 public:
  virtual ~PaintDialogs() = default;

  // "Resize": the new size (each side at least 1).
  virtual std::optional<QSize> ResizeImage(QSize current) = 0;
  // "Resize Canvas": the new size and the anchor.
  virtual std::optional<CanvasChoice> ResizeCanvas(QSize current, int anchor) = 0;
  // "Crop Image": the rectangle to keep (exclusive edges, not empty).
  virtual std::optional<QRect> CropImage(const QRect& rect) = 0;
  // "Rotate Image" on the image's preview: the angle in degrees.
  virtual std::optional<int> RotateImage(const QImage& preview) = 0;
  // An effect dialog with parameters on the image's preview.
  virtual std::optional<EffectChoice> Effect(EffectKind kind, const QImage& preview) = 0;
  // The before-and-after dialog of an effect without parameters: true on "Ok".
  virtual bool ConfirmEffect(const QString& title, const QImage& before, const QImage& after) = 0;
};

}  // namespace ORV::PAINTVIEW
