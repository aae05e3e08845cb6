#pragma once
// ORV::CalcWatchdog: a thread that calls `interrupt` when an armed period
// runs out before it is disarmed. The calculator evaluates on the GUI thread,
// which it blocks, so only another thread can stop an endless loop.
//
// Ownership: owns its thread, which lives as long as the watchdog; the
// interrupt callback must be safe to call from that thread (QJSEngine's
// setInterrupted is). Invariants: at most one period is armed; a period that
// was disarmed never fires (the callback runs under the lock Disarm takes);
// a period fires at most once.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ORV {

class CalcWatchdog {
 public:
  explicit CalcWatchdog(std::function<void()> interrupt);
  ~CalcWatchdog();
  CalcWatchdog(const CalcWatchdog&) = delete;
  CalcWatchdog& operator=(const CalcWatchdog&) = delete;

  // Starts a period of `ms` milliseconds (replacing an armed one).
  void Arm(int ms);
  // Ends the period; true when it ran out and the callback ran.
  bool Disarm();

 private:
  void Watch();

  std::function<void()> interrupt_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool armed_ = false;
  bool fired_ = false;
  bool quit_ = false;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;  // last: starts after every member it reads
};

}  // namespace ORV
