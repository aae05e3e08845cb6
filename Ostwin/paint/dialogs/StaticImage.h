#pragma once
// ORV::PAINTVIEW::StaticImage: the picture control of every preview in the
// painter's dialogs. It shows one image centred on a checkerboard (so that
// transparency shows) inside a one-pixel black frame. Held by value by its
// dialog; the image is a shared QImage copy.
#include <QImage>

#include "Ctrl.h"

namespace ORV::PAINTVIEW {

class StaticImage : public Upp::Ctrl {
 public:
  static constexpr int kSquare = 16;  // checkerboard square

  StaticImage();

  void SetImage(const QImage& image);
  const QImage& GetImage() const { return image_; }

  // Where the image's top-left corner goes: each half truncated toward zero.
  QPoint ImagePos() const;
  void Paint(Upp::Draw& w) override;

 private:
  QImage image_;
};

}  // namespace ORV::PAINTVIEW
