/*
 * Supplies the default Clock, backed by CLOCK_BOOTTIME, SDL_Delay and gmtime_r. g_clock points at
 * it until SetClock installs another clock.
 */
#include "Clock.h"

#include <SDL.h>

#include <time.h>

namespace {

class SdlClock final : public Clock {
 public:
  uint32_t Milliseconds() override {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Nanoseconds are truncated to whole milliseconds.
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000;
    return static_cast<uint32_t>(ms);  // wraps after 49.7 days, like the system's counter
  }
  void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
  std::tm UtcNow() override {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc;
  }
};

SdlClock g_sdlClock;
Clock* g_clock = &g_sdlClock;

}  // namespace

Clock& GetClock() { return *g_clock; }

// A null clock restores the default clock.
void SetClock(Clock* clock) { g_clock = clock ? clock : &g_sdlClock; }
