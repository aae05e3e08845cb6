#pragma once
#include <cstdint>

class Clock;

// Paces frames to 1000 / max_fps milliseconds on the wrapping 32-bit
// millisecond clock and counts frames a second. A max_fps of 0 never lets a
// frame run; a negative one lets a frame run on every clock tick.
class FramePacer {
 public:
  void SetMaxFps(int maxFps);

  // One turn of the frame loop after the message queue is empty: waits for
  // the clock to move past the last frame, then either idles (sleeping 1 ms
  // while more than 3 ms of the period remain, busy-polling the last 3 ms)
  // and gives false, or starts a frame (its clock reading becomes the last
  // frame time, the FPS counter is closed or advanced) and gives true.
  bool Turn(Clock& clock);

  // Frames counted in the last completed second; 0 until one has passed.
  int Fps() const { return fps_; }
  uint32_t LastFrameTime() const { return lastFrameTime_; }
  float Period() const { return period_; }

 private:
  float period_ = 0;
  uint32_t lastFrameTime_ = 0;
  uint32_t lastFpsTime_ = 0;
  int frameCounter_ = 0;
  int fps_ = 0;
};
