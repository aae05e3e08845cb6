#pragma once
#include <cstdint>
#include <ctime>

// The player's sense of time: the millisecond clock (32 bits, wrapping after
// about 49 days; all differences are taken as unsigned 32-bit values), the
// sleep of the frame loop and the UTC calendar time of the script clock
// functions. Swappable so that pacing and clock functions can be tested
// without real time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t Milliseconds() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
  virtual std::tm UtcNow() = 0;
};

// The clock in use unless a test installed another one: milliseconds since
// the machine started (so the random seed taken from it differs from run to
// run, which a counter starting with the program would not) and SDL's delay. SetClock(nullptr) goes back to
// the real clock; the caller keeps ownership of what it installs.
Clock& GetClock();
void SetClock(Clock* clock);
