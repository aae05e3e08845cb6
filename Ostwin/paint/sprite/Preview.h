#pragma once
// ORV::SPRITE::Preview: the sprite editor's animated preview: the frames one
// after another in an image view, at the speed (frames a second, 0 to 100)
// that its field gives, under the title strip "Preview". Its periodic timer
// runs from construction on unless paused (the window pauses it while the
// pane is closed); every tick reads the window's current frames, so edits
// show at the next.
//
// Ownership: a member of the sprite editor window, which docks it in a
// splitter. The frames are the window's: the source hands out a reference
// to them, so that a tick shares their pixels instead of copying them. The
// source must outlive the preview's ticks (the window owns both).
//
// Invariant: `interval` is the timer's period in ms, 0 while the speed stops
// it; the timer runs exactly while `interval` > 0 and it is not paused.
#include <QImage>
#include <functional>
#include <vector>

#include "EditIntExt.h"
#include "FrameCtrl.h"
#include "Header.h"
#include "ImageView.h"
#include "LabelCtrl.h"

namespace ORV::SPRITE {

class Preview : public Upp::Ctrl {
 public:
  static constexpr int kTimerId = 1;
  static constexpr int kInitialIntervalMs = 30;
  static constexpr QRgb kFieldBack = qRgb(230, 230, 230);

  using Source = std::function<const std::vector<QImage>&()>;

  Preview();

  GUI_EX::ImageView view;
  GUI_EX::LabelCtrl label;
  GUI_EX::EditIntExt speed;
  Upp::FrameTop<GUI_EX::Header> title;
  int frame = 0;
  int interval = kInitialIntervalMs;

  void SetSource(Source source) { source_ = std::move(source); }
  // Restarts the timer at 1000 / speed ms; a speed of 0 or an empty or
  // unreadable field stops the preview on its current frame.
  void SetSpeed();
  // Paused, the preview takes no ticks and keeps its frame and speed.
  void SetPaused(bool paused);
  // The timer's tick: the next frame, back to frame 0 past the last one.
  void NextFrame();

  void Paint(Upp::Draw& w) override;

 private:
  void StartTimer(int ms);

  Source source_;
  bool paused_ = false;
};

}  // namespace ORV::SPRITE
