/*
 * Keeps a label's text width, font height and minimum size in step with its font, text and image,
 * and lays out and paints text and image inside a rectangle. Place works only from the alignments,
 * margins, gap and sizes. Paint places, shrinks an over-tall image once, places again and then
 * draws.
 */
#include "LabelEx.h"

#include <algorithm>

#include "DisabledImage.h"
#include "DrawHelpers.h"
#include "Font.h"
#include "ShownText.h"

namespace GUI_EX {

LabelEx::LabelEx() : font(Upp::StdFont()), fontHeight(Upp::GetFontHeight(font)) {}

LabelEx& LabelEx::SetFont(const QFont& f) {
  if (f != font) {
    font = f;
    fontHeight = Upp::GetFontHeight(font);
    textWidth = text.isEmpty() ? 0 : GetTextWidth(font, text);
  }
  UpdateMinSize();
  return *this;
}

LabelEx& LabelEx::SetText(const QString& t) {
  text = ShownText(t);
  textWidth = text.isEmpty() ? 0 : GetTextWidth(font, text);
  UpdateMinSize();
  return *this;
}

LabelEx& LabelEx::SetImage(const QImage& img) {
  image = img;
  UpdateMinSize();
  return *this;
}

void LabelEx::UpdateMinSize() {
  const int iw = HasImage() ? image.width() : 0;
  const int ih = HasImage() ? image.height() : 0;
  minWidth = minHeight = 0;
  // Minimum width is set only when both parts are left-aligned (the image width) or both are
  // centred; minimum height only when both are centred. With stack pairing off, as by default, the
  // larger part counts: an image 16 high and fontHeight 14 give minHeight 16, while paired with
  // gap 10 it is 14 + 10 + 16 + 4 = 44.
  if (textHAlign == LEFT && imageHAlign == LEFT) minWidth = iw;
  if (textHAlign == CENTER && imageHAlign == CENTER)
    minWidth = noStackPairing ? std::max(iw, textWidth) : textWidth + gap + iw + 4;
  if (textVAlign == CENTER && imageVAlign == CENTER)
    minHeight = noStackPairing ? std::max(ih, fontHeight) : fontHeight + gap + ih + 4;
}

void LabelEx::Place(const QRect& r) {
  const int L = r.x(), T = r.y(), W = r.width(), H = r.height();
  const bool hasImage = HasImage();
  // An empty text takes no part in pairing: an image alone stays centred.
  const bool hasText = !text.isEmpty();
  const int iw = hasImage ? image.width() : 0;
  const int ih = hasImage ? image.height() : 0;
  int ix = L, iy = T, tx = L, ty = T;

  if (imageHAlign == LEFT) ix += imageMargin ? imageMargin : gap;
  if (textHAlign == LEFT) {
    if (textMargin)
      tx += textMargin;
    else
      tx += gap + (hasImage && imageHAlign == LEFT ? iw + 4 : 0);
  }
  if (imageHAlign == CENTER) ix += W / 2 - iw / 2;
  if (textHAlign == CENTER) {
    tx += W / 2 - textWidth / 2;
    if (hasText && hasImage && imageHAlign == CENTER && !noSidePairing) {
      // Text and image centre as one run with 4 pixels between them: W 100, image 16 and text 40
      // give s = L + 22, the image at L + 20 and the text at L + 40.
      const int s = L + W / 2 - (textWidth + iw) / 2;
      ix = s - 2;
      tx = s + iw + 2;
    }
  }

  if (imageVAlign == TOP) iy += imageMargin ? imageMargin : gap;
  if (textVAlign == TOP) {
    if (textMargin)
      ty += textMargin;
    else
      ty += gap + (hasImage && imageVAlign == TOP ? ih + 4 : 0);
  }
  if (textVAlign == BOTTOM) ty += H - fontHeight - gap;
  if (imageVAlign == CENTER) iy += H / 2 - ih / 2;
  if (textVAlign == CENTER) {
    ty += H / 2 - fontHeight / 2;
    if (hasText && hasImage && imageHAlign == CENTER && !noStackPairing) {
      const int s = T + H / 2 - (fontHeight + ih) / 2;
      iy = s - 2;
      ty = s + ih + 2;
    }
  }
  imagePos = QPoint(ix, iy);
  textPos = QPoint(tx, ty);
}

QSize LabelEx::ImageSizeIn(int height) const {
  const int side = height - 4;
  // Shrinking into nothing would lose the image for good: keep it then.
  if (!HasImage() || (image.height() <= height && image.width() <= height) || side <= 0) return image.size();
  return image.size().scaled(side, side, Qt::KeepAspectRatio);
}

void LabelEx::Paint(Upp::Draw& w, const QRect& r) {
  rect = r;
  Place(r);
  w.Clip(r);
  const QSize shown = ImageSizeIn(r.height());
  if (HasImage() && shown != image.size()) {
    image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The first placement used the old size, and centring needs the scaled one.
    Place(r);
  }
  if (HasImage()) w.DrawImage(imagePos.x(), imagePos.y(), MakeDisabledImage(image, !enabled));
  // Only the characters that can reach into the rectangle are laid out.
  if (!text.isEmpty())
    w.DrawText(textPos.x(), textPos.y(), ShownText(text, r.x() + r.width() - textPos.x()), font, ink);
  w.End();
}

}  // namespace GUI_EX
