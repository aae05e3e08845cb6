/*
 * An animated preview that shows a sprite's frames one by one in an image view, driven by a
 * repeating timer. The speed field sets the timer's period, and SetPaused stops or restarts it.
 * Each tick asks the source for the current frames, so it needs no copy of them.
 */
#include "Preview.h"

#include <algorithm>

#include "BorderFrame.h"
#include "DrawHelpers.h"
#include "GUI_EX_O2010B.h"

namespace ORV::SPRITE {

Preview::Preview() {
  AddFrame(title);
  title.Height(22);
  title.label.SetText(QObject::tr("Preview"));

  view.HSizePos(5, 5).VSizePos(5, 64);
  Add(view);
  label.SetText(QObject::tr("Speed:"));
  label.HSizePos(10, 10).BottomPos(44, 22);
  Add(label);
  speed.MinMax(0, 100);
  speed.SetData(30);
  speed.SetFrame(GUI_EX::Border2Frame());
  speed.HSizePos(10, 10).BottomPos(22, 22);
  speed.WhenAction = [this] { SetSpeed(); };
  Add(speed);
  // The field's initial 30 is not converted: the first ticks come every 30 ms.
  StartTimer(kInitialIntervalMs);
}

void Preview::StartTimer(int ms) {
  // The period is stored even while paused, so SetPaused can restart at the same speed.
  interval = ms;
  if (paused_) return;
  // A negative delay makes the callback repeat; kTimerId is the key that KillTimeCallback uses to
  // stop it.
  SetTimeCallback(
      -ms, [this] { NextFrame(); }, kTimerId);
}

void Preview::SetPaused(bool paused) {
  paused_ = paused;
  KillTimeCallback(kTimerId);
  if (interval > 0) StartTimer(interval);
}

void Preview::SetSpeed() {
  const int value = speed.GetData();
  // For example, 30 gives a period of 1000 / 30 = 33 ms, while 0 or null leaves interval at 0 with
  // no timer running.
  const int fps = Upp::IsNull(value) ? 0 : std::clamp(value, 0, 1000);
  KillTimeCallback(kTimerId);
  interval = 0;
  if (fps >= 1) StartTimer(1000 / fps);
}

void Preview::NextFrame() {
  ++frame;
  static const std::vector<QImage> kNone;
  const std::vector<QImage>& frames = source_ ? source_() : kNone;
  // The counter is moved first and wraps next: with 3 frames, frame 2 becomes 3 and then 0; with
  // no frames it also resets to 0 and nothing is shown.
  if (frame > int(frames.size()) - 1) frame = 0;
  if (frames.empty()) return;
  view.SetImage(frames[std::size_t(frame)]);
  view.Refresh();
}

void Preview::Paint(Upp::Draw& w) {
  const QSize sz = GetSize();
  GUI_EX::DrawImageMargins(w, 0, 0, sz.width(), sz.height(), GUI_EX::SkinImg::B(), 1);
  // The speed field's strip stays plain so that its label reads well.
  w.DrawRect(1, sz.height() - 62, sz.width() - 2, 61, QColor(kFieldBack));
}

}  // namespace ORV::SPRITE
