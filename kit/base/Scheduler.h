#pragma once
// Upp::Scheduler: the timed callbacks of the kit's controls (animations,
// mouse auto-repeat, delayed actions). The scheduler owns the pending
// callbacks; an owner (a control) is only their key and never dereferenced.
//
// Rules: at most one callback is pending per (owner, id): scheduling again
// replaces it. Time runs in 10-millisecond ticks: a callback becomes due
// `delay` ms after it was set and runs at the first tick at or after that; a
// callback set while callbacks run waits at least for the next tick. A
// negative delay repeats every |delay| ms until killed. A control kills its
// callbacks when it dies.
//
// The process uses one scheduler at a time (Current): the real one driven by
// a Qt timer, or a TestScheduler that a test installs and steps by hand
// (never touching the clock or the event loop).
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

class QTimer;

namespace Upp {

class Scheduler {
 public:
  static constexpr int kTickMs = 10;

  Scheduler();
  virtual ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  // The scheduler in use: the installed test scheduler or the real one
  // (made on first use; needs a QCoreApplication).
  static Scheduler& Current();
  // Kills owner's callbacks in every scheduler alive (a dying control).
  static void Forget(const void* owner);

  void Set(const void* owner, int id, int delayMs, std::function<void()> fn);
  void Kill(const void* owner, int id);
  void KillAll(const void* owner);
  bool Exists(const void* owner, int id) const;
  int PendingCount() const { return int(entries_.size()); }

  // Milliseconds since this scheduler's start.
  virtual std::int64_t Now() const = 0;

 protected:
  // Runs every callback due at `now` (in due order, then order of setting).
  void RunDue(std::int64_t now);
  // The earliest due time, or -1 when nothing is pending.
  std::int64_t NextDue() const;
  virtual void Changed() {}

 private:
  struct Entry {
    const void* owner;
    int id;
    std::int64_t due;
    int period;  // 0: once
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  std::uint64_t seq_ = 0;
  std::int64_t running_tick_ = -1;  // the tick being run, or -1
};

// The steppable scheduler for tests. Constructing one installs it as
// Current; destroying it restores the previous one. Owns its callbacks.
class TestScheduler : public Scheduler {
 public:
  TestScheduler();
  ~TestScheduler() override;

  std::int64_t Now() const override { return now_; }
  // Moves the clock by ms, running the due callbacks tick by tick.
  void Advance(int ms);
  // Runs ticks until nothing is pending or `limitMs` has passed.
  void RunAll(int limitMs = 60000);

 private:
  std::int64_t now_ = 0;
  TestScheduler* previous_;
};

}  // namespace Upp
