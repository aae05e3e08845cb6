#pragma once
// ORV::PAINTVIEW::ModalPaintDialogs: the real PaintDialogs: each question
// builds its dialog on the stack, centres it over the owner's window (or on
// the screen) and runs it modally. Holds only a non-owning pointer to the
// owner widget, which must outlive it.
#include <QWidget>

#include "PaintDialogs.h"

namespace ORV::PAINTVIEW {

class PaintDialog;

class ModalPaintDialogs : public PaintDialogs {
 public:
  explicit ModalPaintDialogs(const QWidget* over = nullptr) : over_(over) {}

  std::optional<QSize> ResizeImage(QSize current) override;
  std::optional<CanvasChoice> ResizeCanvas(QSize current, int anchor) override;
  std::optional<QRect> CropImage(const QRect& rect) override;
  std::optional<int> RotateImage(const QImage& preview) override;
  std::optional<EffectChoice> Effect(EffectKind kind, const QImage& preview) override;
  bool ConfirmEffect(const QString& title, const QImage& before, const QImage& after) override;

 private:
  // Centres and runs the dialog: true when it ended with 1.
  bool Run(PaintDialog& dialog) const;
  const QWidget* over_;
};

}  // namespace ORV::PAINTVIEW
