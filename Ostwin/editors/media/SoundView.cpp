/*
 * A sound item's window: Save and Exit over a grid of bands. MouseMove and MouseLeave store the
 * point and repaint, and Paint asks HighlightAt which cell to light.
 */
#include "SoundView.h"

#include "DrawHelpers.h"
#include "EditorImg.h"
#include "ItemWindowFrame.h"

namespace ORV {

SoundView::SoundView() {
  SetUpItemWindow(*this, ribbon, {QStringLiteral("Home")});
  BuildSaveExit(actions,
                {save, EditorImg::SaveSound(), QStringLiteral("Save and exit"), [this] { OnAction(kSave); }},
                {exit, [this] { OnAction(kExit); }});
  ribbon.Add(0, actions);
}

SoundView::~SoundView() { RemoveFrame(ribbon); }

void SoundView::OnAction(int id) {
  switch (id) {
    case kSave:
      Break(Upp::IDOK);
      Close();
      break;
    case kExit:
      Break(Upp::IDCANCEL);
      Close();
      break;
  }
}

std::optional<QRect> SoundView::HighlightAt(QPoint m) {
  // Points on or outside the first and last lines light nothing, which also covers the (-1, -1)
  // left by MouseLeave.
  if (m.y() <= kFirstLine || m.y() >= kLastLine) return std::nullopt;
  const int cx = m.x() / kCellWidth * kCellWidth;
  // Snapping example: mouse (123, 80) gives cx 100 and cy 72, so the cell is (100, 75), 50 x 23,
  // inside the band between the lines at 74 and 98.
  const int cy = m.y() / kLineStep * kLineStep;
  return QRect(cx, cy + 3, kCellWidth, 23);
}

void SoundView::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(204, 204, 204));
  for (int y = kFirstLine; y < kLineEnd; y += kLineStep)
    w.DrawRect(0, y, sz.width(), 1, QColor(102, 102, 102));
  if (const std::optional<QRect> cell = HighlightAt(mouse)) {
    w.DrawRect(*cell, QColor(113, 212, 150));
    GUI_EX::DrawRectFrame(w, cell->x(), cell->y(), cell->width(), cell->height(), QColor(28, 255, 150), 1);
  }
}

void SoundView::MouseMove(QPoint p, Upp::dword) {
  mouse = p;
  Refresh();
}

void SoundView::MouseLeave() {
  mouse = QPoint(-1, -1);
  Refresh();
}

}  // namespace ORV
