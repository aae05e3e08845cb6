/*
 * Draws the frame ruler and moves its current frame with the left button. A press jumps to the
 * nearest tick and takes the capture, moves follow only while captured, and release lets go.
 */
#include "TimeLine.h"

#include "AnimationModel.h"
#include "DrawHelpers.h"
#include "Font.h"

namespace ORV::ANIMATION {

void TimeLine::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  const int o = kTimeLineOrigin;
  const int width = sz.width() - o;
  w.DrawRect(0, 0, sz.width(), sz.height(), QColor(204, 204, 204));
  w.DrawRect(o, 0, width, 15, QColor(153, 153, 153));
  w.DrawRect(o, 15, width, 1, QColor(204, 204, 204));
  const QFont font = Upp::StdFont();
  for (int f = 0; kTimeLineStep * f < width; ++f) {
    const int x = o + kTimeLineStep * f;
    // Every sixth tick is major: 4 pixels tall instead of 2, with its frame number centred above
    // it.
    const bool major = f % 6 == 0;
    w.DrawRect(x, major ? 12 : 14, 1, major ? 4 : 2, QColor(51, 51, 51));
    if (!major) continue;
    const QString number = QString::number(f);
    w.DrawText(x - GUI_EX::GetTextWidth(font, number) / 2, 1, number, font, QColor(51, 51, 51));
  }
  w.DrawRect(o + kTimeLineStep * current, 16, 1, sz.height() - 16, QColor(255, 42, 0));
}

void TimeLine::LeftDown(QPoint p, Upp::dword) {
  current = TimeLineFrameAt(p.x());
  SetCapture();
  Refresh();
}

void TimeLine::MouseMove(QPoint p, Upp::dword) {
  if (!HasCapture()) return;
  current = TimeLineFrameAt(p.x());
  Refresh();
}

void TimeLine::LeftUp(QPoint, Upp::dword) {
  ReleaseCapture();
  Refresh();
}

// Right presses and leaving only repaint; the current frame stays.
void TimeLine::RightDown(QPoint, Upp::dword) { Refresh(); }

void TimeLine::MouseLeave() { Refresh(); }

}  // namespace ORV::ANIMATION
