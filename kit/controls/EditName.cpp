#include "EditName.h"

#include <QKeyEvent>
#include <QPainter>

#include "BorderFrame.h"
#include "Draw.h"
#include "Font.h"
#include "ListView.h"

namespace GUI_EX {

EditName::EditName() {
  setFrame(false);
  setFont(Upp::StdFont(12));
  setTextMargins(2, 1, 2, 1);
}

void EditName::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    WhenEnter();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void EditName::focusOutEvent(QFocusEvent* e) {
  if (owner) owner->EndRename();
  QLineEdit::focusOutEvent(e);
}

void EditName::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  // The kit's thin border around the text: the frame's nine slices with the
  // middle cut out, so the text stays.
  BorderFrame& border = Border2Frame();
  QImage ring(size(), QImage::Format_ARGB32_Premultiplied);
  ring.fill(Qt::transparent);
  {
    QPainter rp(&ring);
    Upp::QPainterDraw w(rp, ring.rect());
    border.FramePaint(w, ring.rect());
    rp.setCompositionMode(QPainter::CompositionMode_Clear);
    const int n = border.width;
    rp.fillRect(QRect(n, n, width() - 2 * n, height() - 2 * n), Qt::transparent);
  }
  QPainter(this).drawImage(0, 0, ring);
}

}  // namespace GUI_EX
