#pragma once
// GUI_EX::LabelEx: the kit's label record, a text and an image with a font, an
// ink, alignments and margins. It computes where text and image go inside a
// rectangle (`Place`) and paints them there. It is not a control: buttons,
// list rows, menu items and headers each hold one by value and paint it into
// their own area. A plain copyable value; the image is shared (QImage).
//
// Invariants: `text` is what SetText was given as ShownText cuts it for the
// widest line (a label is one line: no more of it ever shows), `textWidth`
// its width in `font` (0 when empty) and `fontHeight` the font's cell height,
// all kept by SetText/SetFont; min sizes are recomputed by every setter.
// Fields other than those are set directly by the owner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "Draw.h"

namespace GUI_EX {

struct LabelEx {
  // Alignments: horizontal LEFT or CENTER; vertical TOP, CENTER or (text
  // only) BOTTOM.
  enum Align { LEFT = 0, CENTER = 2, TOP = 3, BOTTOM = 4 };

  LabelEx();

  QFont font;
  QString text;
  QImage image;
  QColor ink = Qt::black;
  int textHAlign = LEFT, imageHAlign = LEFT;
  int textVAlign = CENTER, imageVAlign = CENTER;
  // Distance from the left (left alignment) or top (top alignment) edge; 0
  // uses the gap.
  int textMargin = 0, imageMargin = 0;
  int gap = 10;
  QPoint imagePos, textPos;  // computed by Place
  int textWidth = 0;
  int fontHeight = 0;
  QRect rect;  // the area of the last paint
  int minWidth = 10, minHeight = 0;
  bool noSidePairing = false;
  bool noStackPairing = true;
  bool enabled = true;  // a disabled label draws its image greyed

  LabelEx& SetFont(const QFont& f);
  LabelEx& SetText(const QString& t);
  LabelEx& SetImage(const QImage& img);

  void UpdateMinSize();
  // Computes imagePos and textPos for the rectangle r.
  void Place(const QRect& r);
  // Places and paints into r, clipped to it. An image larger than the
  // rectangle's height is replaced for good by a copy scaled into a square of
  // the height less 4.
  void Paint(Upp::Draw& w, const QRect& r);
  // The size the image shows at when painted into a rectangle this high.
  QSize ImageSizeIn(int height) const;

  bool HasImage() const { return image.width() > 0 && image.height() > 0; }
};

}  // namespace GUI_EX
