/*
 * Keeps each scheduler's pending callbacks in a vector searched linearly, and registers every live
 * scheduler so that Forget can purge an owner from all of them. Set, Kill and KillAll edit the
 * entries, then call Changed, which starts or stops the real scheduler's Qt timer. RunDue is the
 * one place where callbacks run, both from that timer and from TestScheduler::Advance.
 */
#include "Scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace Upp {
namespace {

TestScheduler* g_test = nullptr;
std::vector<Scheduler*>& Alive() {
  static std::vector<Scheduler*> alive;
  return alive;
}

// Ticks on a Qt timer while anything is pending. The timer is made on the
// first callback and belongs to the application object.
class RealScheduler : public Scheduler {
 public:
  RealScheduler() { clock_.start(); }
  std::int64_t Now() const override { return clock_.elapsed(); }

 protected:
  void Changed() override {
    // No timer can be made before a QCoreApplication exists; the QPointer becomes null if the
    // application deletes the timer.
    if (!timer_ && QCoreApplication::instance()) {
      timer_ = new QTimer(QCoreApplication::instance());
      timer_->setInterval(kTickMs);
      QObject::connect(timer_, &QTimer::timeout, [this] { RunDue(Now()); });
    }
    if (!timer_) return;
    if (NextDue() < 0)
      timer_->stop();
    else if (!timer_->isActive())
      timer_->start();
  }

 private:
  QElapsedTimer clock_;
  QPointer<QTimer> timer_;
};

}  // namespace

Scheduler::Scheduler() { Alive().push_back(this); }

Scheduler::~Scheduler() { std::erase(Alive(), this); }

Scheduler& Scheduler::Current() {
  if (g_test) return *g_test;
  static RealScheduler real;
  return real;
}

void Scheduler::Forget(const void* owner) {
  for (Scheduler* s : Alive()) s->KillAll(owner);
}

void Scheduler::Set(const void* owner, int id, int delayMs, std::function<void()> fn) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.id == id; });
  int d = delayMs < 0 ? -delayMs : delayMs;
  std::int64_t due = Now() + d;
  // Keeps a callback set inside RunDue out of the current pass: a zero delay set during tick 100
  // becomes due at 101, so the loop at now = 100 cannot run it over and over.
  if (running_tick_ >= 0) due = std::max(due, running_tick_ + 1);
  entries_.push_back({owner, id, due, delayMs < 0 ? std::max(d, 1) : 0, ++seq_, std::move(fn)});
  Changed();
}

void Scheduler::Kill(const void* owner, int id) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.id == id; });
  Changed();
}

void Scheduler::KillAll(const void* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
  Changed();
}

bool Scheduler::Exists(const void* owner, int id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && e.id == id; });
}

std::int64_t Scheduler::NextDue() const {
  std::int64_t best = -1;
  for (const Entry& e : entries_)
    if (best < 0 || e.due < best) best = e.due;
  return best;
}

void Scheduler::RunDue(std::int64_t now) {
  running_tick_ = now;
  for (;;) {
    auto next = entries_.end();
    // The search restarts after each call because a callback may add, kill or replace entries,
    // which invalidates iterators.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->due <= now &&
          (next == entries_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)))
        next = it;
    if (next == entries_.end()) break;
    std::function<void()> fn;
    if (next->period > 0) {
      // The next run counts from this tick, not from the old due time: a period of 30 run at tick
      // 40 is next due at 70.
      next->due = now + next->period;
      fn = next->fn;  // the entry stays; the callback may kill or replace it
    } else {
      fn = std::move(next->fn);
      entries_.erase(next);
    }
    fn();
  }
  running_tick_ = -1;
  Changed();
}

TestScheduler::TestScheduler() : previous_(g_test) { g_test = this; }

TestScheduler::~TestScheduler() { g_test = previous_; }

void TestScheduler::Advance(int ms) {
  std::int64_t end = now_ + std::max(ms, 0);
  // Ticks fall on multiples of kTickMs: from now = 5, Advance(27) runs ticks 10, 20 and 30 and
  // leaves the clock at 32.
  for (std::int64_t t = (now_ / kTickMs + 1) * kTickMs; t <= end; t += kTickMs) {
    now_ = t;
    RunDue(t);
  }
  now_ = end;
}

void TestScheduler::RunAll(int limitMs) {
  std::int64_t end = now_ + limitMs;
  while (PendingCount() > 0 && now_ < end) Advance(kTickMs);
}

}  // namespace Upp
