/*
 * Paints a dark strip with a skinned border and its label. A left release on an enabled, editable
 * strip fires WhenClick and repaints.
 */
#include "Header.h"

#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"
#include "Font.h"
#include "Look.h"

namespace GUI_EX {

Header::Header() {
  label.textHAlign = label.imageHAlign = LabelEx::LEFT;
  label.textVAlign = label.imageVAlign = LabelEx::CENTER;
  label.SetFont(Upp::StdFont(12));
  label.ink = Qt::black;
}

void Header::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(Look::HeaderBack));
  DrawImageMargins(w, 0, 0, sz.width(), sz.height(), GUI_EX_O2010B::Header(), 3);
  // A long label is cut 5 pixels before the right edge.
  w.Clip(QRect(0, 0, sz.width() - 5, sz.height()));
  // The label fills the strip wherever the strip sits in its parent.
  label.Paint(w, QRect(QPoint(0, 0), sz));
  w.End();
}

void Header::LeftUp(QPoint, Upp::dword) {
  if (!IsEnabled() || !IsEditable()) return;
  WhenClick();
  Refresh();
}

}  // namespace GUI_EX
