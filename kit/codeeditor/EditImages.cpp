/*
 * Draws the four editing-menu icons with QPainter onto transparent images. EditImage keeps them in
 * a function-local static array, built on its first call and indexed by the enum's value. DrawPage
 * draws the paper sheets that the copy and paste icons share.
 */
#include "EditImages.h"

#include <QPainter>
#include <QPainterPath>

namespace GUI_EX {

namespace {

// Side of every image in pixels; the hard-coded coordinates below are laid out for it.
constexpr int kSize = 16;

// A sheet of paper with three lines of text.
void DrawPage(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.setBrush(Qt::white);
  p.drawRect(r);
  p.setPen(QPen(QColor(150, 160, 180), 1));
  for (int i = 0; i < 3; i++) {
    const double y = r.top() + 3 + i * 2.5;
    // Lines run 2.5 apart from 3 below the top, and one closer than 1 to the bottom is skipped.
    // The copy pages (top 1.5, bottom 11.5) get lines at 4.5, 7 and 9.5. The paste page (top 5.5,
    // bottom 13.5) drops its third line at 13.5, so it shows two.
    if (y < r.bottom() - 1) p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
  }
}

QImage DrawEditImage(EditImageKind kind) {
  // Drawn in the premultiplied format and handed out converted to straight ARGB32.
  QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case EditImageKind::Cut:
      p.setPen(QPen(QColor(110, 110, 120), 1.4));
      p.drawLine(QPointF(5.5, 1), QPointF(10, 10));
      p.drawLine(QPointF(10.5, 1), QPointF(6, 10));
      p.setPen(QPen(QColor(200, 40, 40), 1.6));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(4.5, 12), 2.4, 2.4);
      p.drawEllipse(QPointF(11.5, 12), 2.4, 2.4);
      break;
    case EditImageKind::Copy:
      DrawPage(p, QRectF(1.5, 1.5, 8, 10));
      DrawPage(p, QRectF(6.5, 4.5, 8, 10));
      break;
    case EditImageKind::Paste:
      p.setPen(QPen(QColor(110, 80, 40), 1));
      p.setBrush(QColor(190, 140, 80));
      p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.5, 1.5);
      DrawPage(p, QRectF(4.5, 5.5, 7, 8));
      p.setPen(QPen(QColor(90, 90, 90), 1));
      p.setBrush(QColor(200, 200, 205));
      p.drawRect(QRectF(5.5, 1.5, 5, 3));
      break;
    case EditImageKind::Erase:
      p.setPen(QPen(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
  }
  // Painting must end before the image is converted and returned.
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage EditImage(EditImageKind kind) {
  // The initialisers must stay in the enum's order, because the lookup below indexes the array by
  // int(kind).
  static const QImage images[] = {DrawEditImage(EditImageKind::Cut), DrawEditImage(EditImageKind::Copy),
                                  DrawEditImage(EditImageKind::Paste), DrawEditImage(EditImageKind::Erase)};
  return images[int(kind)];
}

}  // namespace GUI_EX
