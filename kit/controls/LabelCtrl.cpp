/*
 * A LabelEx that is itself a control: it paints the label over its whole area and repaints after
 * each text change.
 */
#include "LabelCtrl.h"

namespace GUI_EX {

LabelCtrl::LabelCtrl() {
  textHAlign = imageHAlign = LabelEx::LEFT;
  textVAlign = imageVAlign = LabelEx::CENTER;
  ink = Qt::black;
  gap = 0;
  UpdateMinSize();
}

LabelEx& LabelCtrl::SetText(const QString& t) {
  LabelEx::SetText(t);
  Refresh();
  return *this;
}

void LabelCtrl::Paint(Upp::Draw& w) { LabelEx::Paint(w, QRect(QPoint(0, 0), GetSize())); }

}  // namespace GUI_EX
