#pragma once
// GUI_EX::ImageView: shows one image on a checkerboard, centred; the user pans
// it by dragging and zooms it with the wheel (0.2 to 5.0 in steps of 0.1).
// Framed by the thin border. Held by value by its window; keeps its own copy
// of the image (shared QImage).
//
// The offset is the point of the zoomed image that lies at the view's centre:
// the image's top-left corner is drawn at the centre minus the offset.
#include <QImage>

#include "Ctrl.h"

namespace GUI_EX {

class ImageView : public Upp::Ctrl {
 public:
  ImageView();

  void SetImage(const QImage& img);

  void Paint(Upp::Draw& w) override;
  void MouseMove(QPoint p, Upp::dword keyflags) override;
  void LeftDown(QPoint p, Upp::dword keyflags) override;
  void LeftUp(QPoint p, Upp::dword keyflags) override;
  void MouseWheel(QPoint p, int zdelta, Upp::dword keyflags) override;
  QCursor CursorImage(QPoint p, Upp::dword keyflags) override;

  QImage image;
  int offsetX = 0, offsetY = 0;
  float zoom = 1.0f;
  // Where the image's top-left corner is drawn, and its drawn size.
  QRect ImageRect() const;

 private:
  void Centre();

  int startOffsetX_ = 0, startOffsetY_ = 0;
  QPoint start_;
};

}  // namespace GUI_EX
