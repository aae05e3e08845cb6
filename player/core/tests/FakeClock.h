#pragma once
#include "platform/sdl/Clock.h"

#include <vector>

// A clock that moves only when it is read or slept on: every reading costs
// `readCostUs` microseconds and a sleep takes exactly its length, so runs
// are repeatable. Installs itself as the player's clock while it lives.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(uint32_t startMs, uint64_t readCostUs = 50)
      : us_(static_cast<uint64_t>(startMs) * 1000), readCostUs_(readCostUs) {
    SetClock(this);
  }
  ~FakeClock() override { SetClock(nullptr); }

  uint32_t Milliseconds() override {
    const uint32_t ms = Now();
    us_ += readCostUs_;
    return ms;
  }
  void Sleep(uint32_t milliseconds) override {
    sleeps.push_back(Now());
    us_ += static_cast<uint64_t>(milliseconds) * 1000;
  }
  std::tm UtcNow() override { return utc; }

  uint32_t Now() const { return static_cast<uint32_t>(us_ / 1000); }  // wraps like the real one

  std::vector<uint32_t> sleeps;  // clock readings at which a sleep began
  std::tm utc{};

 private:
  uint64_t us_;
  uint64_t readCostUs_;
};
