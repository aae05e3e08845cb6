#include "EditorBar.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "CodeEditor.h"
#include "Font.h"

namespace Upp {

namespace {
const QColor kNumberInk(0, 130, 132);
}

EditorBar::EditorBar() {
  Width(kWidth);
  setAttribute(Qt::WA_OpaquePaintEvent);  // it fills itself: the editor under it is not repainted
}

void EditorBar::LineNumbers(bool b) {
  lineNumbers_ = b;
  Width(kWidth);
  Refresh();
}

EditorBar::Look EditorBar::CurrentLook(qreal dpr) const {
  Look look{GetSize(), dpr};
  if (!editor_) return look;
  look.cy = editor_->GetFontSize().height();
  look.first = editor_->GetFirstVisibleLine();
  const int rows = (look.size.height() + look.cy - 1) / look.cy;
  look.numbered = lineNumbers_ ? std::clamp(editor_->Text().GetLineCount() - look.first, 0, rows) : 0;
  look.caretY = editor_->GetCaretRect().top();
  look.emphasis = editor_->HasCurrentLineEmphasis();
  look.font = StdFont(look.cy - 2);
  return look;
}

// Every paint of the whole editor paints the bar as well, most often with
// the same numbers: they are laid out and drawn only when they change.
void EditorBar::Paint(Draw& w) {
  auto* direct = dynamic_cast<QPainterDraw*>(&w);
  const QRect clip = w.GetClip().intersected(QRect(QPoint(), GetSize()));
  if (!direct || clip.isEmpty() || !direct->Painter().device()) {
    PaintBar(w);
    return;
  }
  const qreal dpr = direct->Painter().device()->devicePixelRatioF();
  const Look look = CurrentLook(dpr);
  if (image_.isNull() || !(look == imageLook_)) {
    if (image_.size() != GetSize() * dpr) {
      image_ = QImage(GetSize() * dpr, QImage::Format_RGB32);
      image_.setDevicePixelRatio(dpr);
    }
    QPainter p(&image_);
    QPainterDraw d(p, QRect(QPoint(), GetSize()));
    PaintBar(d);
    imageLook_ = look;
  }
  GUI_EX::DrawBufferInStrips(direct->Painter(), clip, image_);
}

void EditorBar::PaintBar(Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(QRect(QPoint(), sz), Qt::white);
  if (editor_) {
    const int cy = editor_->GetFontSize().height();
    const int caretY = editor_->GetCaretRect().top();
    int line = editor_->GetFirstVisibleLine();
    // Digits share one advance in the interface face: a number's width
    // without laying it out.
    const int digit = QFontMetrics(StdFont(cy - 2)).horizontalAdvance(QLatin1Char('0'));
    const int boldDigit = QFontMetrics(StdFontBold(cy - 2)).horizontalAdvance(QLatin1Char('0'));
    for (int y = 0; y < sz.height(); y += cy, line++) {
      if (!lineNumbers_ || line >= editor_->Text().GetLineCount()) continue;
      const QString number = QString::number(line + 1);
      // The caret line's number is bold; the editor refreshes the bar when the
      // caret changes lines, so painting never asks for another paint.
      const bool bold = y == caretY && editor_->HasCurrentLineEmphasis();
      const QFont f = bold ? StdFontBold(cy - 2) : StdFont(cy - 2);
      const int tw = int(number.size()) * (bold ? boldDigit : digit);
      w.DrawText(sz.width() - tw - 7, y + (cy - GetFontHeight(f)) / 2, number, f, kNumberInk);
    }
  }
  for (int y = 0; y < sz.height(); y += 2) w.DrawRect(sz.width() - 1, y, 1, 1, kNumberInk);
}

void EditorBar::MouseMove(QPoint p, dword keyflags) {
  if (editor_) editor_->MouseMove(QPoint(0, p.y()), keyflags);
}

void EditorBar::LeftDown(QPoint p, dword keyflags) {
  if (editor_) editor_->LeftDown(QPoint(0, p.y()), keyflags);
}

void EditorBar::LeftDouble(QPoint, dword) { Refresh(); }

void EditorBar::MouseWheel(QPoint p, int zdelta, dword keyflags) {
  if (editor_) editor_->MouseWheel(p, zdelta, keyflags);
}

}  // namespace Upp
