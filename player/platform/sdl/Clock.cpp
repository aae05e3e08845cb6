#include "Clock.h"

#include <SDL.h>

namespace {

class SdlClock final : public Clock {
public:
  uint32_t Milliseconds() override { return SDL_GetTicks(); }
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

void SetClock(Clock* clock) { g_clock = clock ? clock : &g_sdlClock; }
