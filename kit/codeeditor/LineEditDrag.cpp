// Drag and drop of the multi-line editor: the selection as the drag's
// source, text from anywhere as its target, and the drop caret.
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>

#include "LineEdit.h"

namespace GUI_EX {

using namespace Upp;

namespace {
constexpr int kSampleChars = 3000;
const QSize kSampleSize(126, 106);
}  // namespace

QImage LineEdit::DragSample(const QString& text) {
  QImage img(kSampleSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QFont f(QStringLiteral("Liberation Mono"));
  f.setPixelSize(10);
  QPainter p(&img);
  p.setFont(f);
  p.setPen(Qt::black);
  const QFontMetrics m(f);
  int y = m.ascent();
  for (const QString& line : text.left(kSampleChars).split(QLatin1Char('\n'))) {
    if (y - m.ascent() >= kSampleSize.height()) break;
    p.drawText(0, y, line);
    y += m.height();
  }
  return img;
}

void LineEdit::LeftDrag(QPoint, dword) {
  int l, h;
  if (HasCapture() || !selClick_ || !text_.GetSelection(l, h)) return;
  selClick_ = false;
  const QString s = text_.GetSelectedText();
  text_.NextUndo();
  auto* data = new QMimeData;
  data->setText(s);
  // A read-only text offers no move: its selection could not be removed.
  const dword offered = IsReadOnly() ? DND_COPY : DND_COPY | DND_MOVE;
  if (DoDragAndDrop(data, DragSample(s), offered) == DND_MOVE) {
    text_.RemoveSelection();
    PlaceCaret(GetCursor());
    Action();
  }
}

QRect LineEdit::DropCaretRect() const {
  if (!dropCaret_) return QRect();
  const QPoint s = sb_.Get();
  return QRect((dropCaret_->x() - s.x()) * cell_.width(), (dropCaret_->y() - s.y()) * cell_.height(), 1,
               cell_.height());
}

// A 1-pixel column of alternating black and white, readable on any paper.
void LineEdit::PaintDropCaret(Draw& w) const {
  const QRect r = DropCaretRect();
  for (int y = 0; y < r.height(); y++)
    w.DrawRect(r.x(), r.y() + y, 1, 1, y % 2 ? QColor(Qt::white) : QColor(Qt::black));
}

void LineEdit::DragAndDrop(QPoint p, PasteClip& d) {
  if (IsReadOnly()) return;
  int pos = GetMousePos(p);
  if (AcceptText(d)) {
    text_.NextUndo();
    int l, h;
    if (text_.GetSelection(l, h) && pos >= l && pos < h) {
      // Onto its own selection: the text stays where it is, as a copy.
      text_.RemoveSelection();
      if (d.IsDragAndDropSource()) d.SetAction(DND_COPY);
      pos = l;
    } else if (d.IsDragAndDropSource() && d.GetAction() == DND_MOVE && text_.GetSelection(l, h)) {
      // The move is done here; the source must not remove anything more.
      text_.RemoveSelection();
      if (pos > l) pos -= h - l;
      d.SetAction(DND_COPY);
    }
    QString s = d.GetText();
    s.remove(QLatin1Char('\r'));
    const int top = sb_.y.Get();
    const int n = text_.Insert(pos, s);
    sb_.y.Set(top);
    SetFocus();
    SetSelection(pos, pos + n);
    Action();
    return;
  }
  if (!d.IsAccepted()) return;
  if (!dragging_) {
    dragging_ = true;
    ScrollIntoCursor();
  }
  const QPoint caret = GetColumnLine(pos);
  if (dropCaret_ != caret) {
    Refresh(DropCaretRect());
    dropCaret_ = caret;
    Refresh(DropCaretRect());
  }
}

void LineEdit::DragRepeat(QPoint p) { sb_.y.Set(sb_.y.Get() + GetDragScroll(*this, p, 16).y()); }

void LineEdit::DragLeave() {
  Refresh(DropCaretRect());
  dropCaret_.reset();
  dragging_ = false;
  Layout();
}

}  // namespace GUI_EX
