/*
 * Times one period at a time on its own thread. Arm sets a deadline under the mutex and wakes
 * Watch, which sleeps until that deadline. If the period is still armed when it expires, Watch
 * runs the callback under the lock, so Disarm either sees fired_ or prevents the firing.
 */
#include "CalcWatchdog.h"

#include <utility>

namespace ORV {

CalcWatchdog::CalcWatchdog(std::function<void()> interrupt)
    : interrupt_(std::move(interrupt)), thread_([this] { Watch(); }) {}

CalcWatchdog::~CalcWatchdog() {
  {
    // quit_ is set under the lock so that Watch cannot miss it between checking and waiting.
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CalcWatchdog::Arm(int ms) {
  {
    std::lock_guard lock(mutex_);
    armed_ = true;
    // fired_ is reset so that Disarm reports only this period.
    fired_ = false;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  }
  wake_.notify_one();
}

bool CalcWatchdog::Disarm() {
  std::lock_guard lock(mutex_);
  armed_ = false;
  return fired_;
}

void CalcWatchdog::Watch() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!armed_) {
      wake_.wait(lock);
      continue;
    }
    // Woken early by a new period, a disarm or the end: look again.
    if (wake_.wait_until(lock, deadline_) == std::cv_status::no_timeout) continue;
    // Re-checks after the wait, because a wakeup that looks like a timeout can follow a disarm or
    // a later deadline.
    if (armed_ && std::chrono::steady_clock::now() >= deadline_) {
      armed_ = false;
      fired_ = true;
      interrupt_();
    }
  }
}

}  // namespace ORV
