/*
 * Paces the frame loop: SetMaxFps turns a frame cap into a period in milliseconds, and Turn
 * measures the time since the last frame against that period. A frame starts only once the period
 * has passed.
 */
#include "FramePacer.h"

#include "platform/sdl/Clock.h"

#include <limits>

void FramePacer::SetMaxFps(int maxFps) {
  // For example, 60 gives 16.67 ms. A cap of 0 gives infinity, which no elapsed time exceeds.
  period_ = maxFps == 0 ? std::numeric_limits<float>::infinity() : 1000.0f / static_cast<float>(maxFps);
}

bool FramePacer::Turn(Clock& clock) {
  uint32_t now;
  do {
    now = clock.Milliseconds();
  } while (now == lastFrameTime_);
  const uint32_t elapsed = now - lastFrameTime_;
  if (period_ > static_cast<float>(elapsed)) {
    if (static_cast<float>(elapsed) + 3.0f < period_) clock.Sleep(1);
    return false;
  }
  now = clock.Milliseconds();
  lastFrameTime_ = now;
  if (now - lastFpsTime_ > 1000u) {
    fps_ = frameCounter_;
    frameCounter_ = 0;
    lastFpsTime_ = now;
  } else {
    ++frameCounter_;
  }
  return true;
}
