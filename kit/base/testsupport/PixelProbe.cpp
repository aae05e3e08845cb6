/*
 * Turns widgets into ARGB32 images and pixels into hex text: Grab paints the widget anew, while
 * GrabShown copies the widget's rectangle out of its window's screen image, offset by where the
 * widget sits in that window.
 */
#include "PixelProbe.h"

#include <QScreen>

namespace kittest {

QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

QImage GrabShown(QWidget& w) {
  const QPoint at = w.mapTo(w.window(), QPoint(0, 0));
  return w.screen()
      ->grabWindow(w.window()->winId(), at.x(), at.y(), w.width(), w.height())
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

std::string Hex(QColor c) {
  return (c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb)).toStdString();
}

std::string PixelHex(const QImage& img, int x, int y) {
  if (!img.valid(x, y)) return "outside";
  return Hex(img.pixelColor(x, y));
}

bool SavePng(const QImage& img, const std::string& fileName) {
  return img.save(QString::fromStdString(fileName), "PNG");
}

}  // namespace kittest
