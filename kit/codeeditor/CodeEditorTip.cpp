/*
 * Draws the code editor's tip: a one-pixel frame in the palette's window-text colour around a
 * tooltip-coloured background, on which the held display paints the held value.
 */
#include "CodeEditorTip.h"

#include <QGuiApplication>
#include <QPalette>

namespace Upp {

namespace {

// One pixel in the text colour all round.
class TipFrame : public CtrlFrame {
 public:
  void FrameLayout(QRect& r) override { r.adjust(1, 1, -1, -1); }
  // Adds back the 2 pixels FrameLayout takes off, so a content size passed through AddFrameSize,
  // as SyncTip does, fits whole inside the frame.
  void FrameAddSize(QSize& sz) override { sz += QSize(2, 2); }
  void FramePaint(Draw& w, const QRect& r) override {
    const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
    w.DrawRect(r.x(), r.y(), r.width(), 1, ink);
    w.DrawRect(r.x(), r.y() + r.height() - 1, r.width(), 1, ink);
    w.DrawRect(r.x(), r.y(), 1, r.height(), ink);
    w.DrawRect(r.x() + r.width() - 1, r.y(), 1, r.height(), ink);
  }
};

}  // namespace

CodeEditorTip::CodeEditorTip() {
  // A single frame object serves every tip and lives past each of them.
  static TipFrame frame;
  SetFrame(frame);
  BackPaint();
}

void CodeEditorTip::Paint(Draw& w) {
  const QPalette pal = QGuiApplication::palette();
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), pal.color(QPalette::ToolTipBase));
  // With no display, as CloseTip leaves it, only the background is painted; the value starts one
  // pixel in from the left.
  if (display_)
    display_->Paint(w, QRect(1, 0, sz.width() - 1, sz.height()), value_, pal.color(QPalette::Text),
                    pal.color(QPalette::Base), 0);
}

}  // namespace Upp
