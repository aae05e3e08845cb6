/*
 * Paints the state image unscaled and centred under the label. It picks the pressed image while
 * `pushed` is set or the button is pressed, the hot image while hovered, and the normal one
 * otherwise.
 */
#include "Button2.h"

namespace GUI_EX {

Button2& Button2::SetImages(const QImage& normal, const QImage& hotImg, const QImage& pressed) {
  normalImage = normal;
  hotImage = hotImg;
  pressedImage = pressed;
  imagesSet = true;
  Refresh();
  return *this;
}

Button2& Button2::SetLabel(const QString& text) {
  label.SetText(text);
  Refresh();
  return *this;
}

Button2& Button2::SetFont(const QFont& font, QColor ink) {
  label.SetFont(font);
  label.ink = ink;
  return *this;
}

void Button2::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const QImage& img = pushed || IsPressed() ? pressedImage : IsHot() ? hotImage : normalImage;
  // A null image for the state draws nothing, so only the label shows.
  if (!img.isNull()) w.DrawImage(sz.width() / 2 - img.width() / 2, sz.height() / 2 - img.height() / 2, img);
  label.Paint(w, QRect(QPoint(0, 0), sz));
}

void Button2::LeftRepeat(QPoint, Upp::dword) {
  Refresh();
  WhenRepeat();
}

}  // namespace GUI_EX
