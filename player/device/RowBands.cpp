#include "RowBands.h"

#include <emmintrin.h>
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::d3d9 {

namespace {

// The share of a call's work its bands' passes may cost.
constexpr double kBandPassShare = 0.03;
// How long the calling thread polls for the last helper before it sleeps
// (about 15 microseconds): the end of a band on another processor is
// usually nearer than a wake-up.
constexpr int kFinishPolls = 512;

std::atomic<int> g_threads{DefaultRasterThreads()};
std::atomic<bool> g_splitEvery{false};
std::atomic<long long> g_splitCalls{0};
SplitPacing g_pacing;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
              std::atomic<uint32_t>::is_always_lock_free);

// Sleeps while *word holds `expected`; wakes up to `count` sleepers on it.
void FutexWait(std::atomic<uint32_t>* word, uint32_t expected) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}
void FutexWake(std::atomic<uint32_t>* word, int count) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

// The helper threads, started when first needed and kept for the life of
// the program. A job is open while its bands are handed out: `state_` holds
// a generation in its upper bits and whether the job is open in bit 0. A
// helper counts itself in `busy_` before it looks whether a job is open, and
// the caller closes the job before it waits for `busy_` to fall to zero; so
// a helper either sees the job closed and leaves it alone, or is waited for.
class Workers {
  using Clock = std::chrono::steady_clock;

 public:
  ~Workers() {
    stopping_.store(true);
    state_.fetch_add(2);
    FutexWake(&state_, kMaxRasterThreads);
    for (std::thread& t : threads_) t.join();
  }

  // False, with nothing run, while another thread runs a job. Tells
  // `pacing` how much faster the job ran than on one thread: the calling
  // thread's own bands, timed, stand for all (they hold equal estimated
  // shares of the work).
  bool TryRun(int bands, int threads, const std::function<void(int)>& job, SplitPacing* pacing) {
    std::unique_lock<std::mutex> lock(run_, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    const int helpers = std::min(threads, kMaxRasterThreads) - 1;
    while (static_cast<int>(threads_.size()) < helpers) threads_.emplace_back([this] { Loop(); });
    job_ = &job;
    bands_ = bands;
    next_.store(0, std::memory_order_relaxed);
    const uint32_t open = ((state_.load(std::memory_order_relaxed) | 1u) + 1u) | 1u;
    const Clock::time_point start = Clock::now();
    state_.store(open);
    FutexWake(&state_, helpers);
    Clock::duration own{};
    int taken = 0;
    for (int band; (band = next_.fetch_add(1, std::memory_order_relaxed)) < bands_; ++taken) {
      const Clock::time_point before = Clock::now();
      job(band);
      own += Clock::now() - before;
    }
    state_.store(open & ~1u);
    for (int i = 0; i < kFinishPolls && busy_.load() != 0; ++i) _mm_pause();
    for (uint32_t busy; (busy = busy_.load()) != 0;) FutexWait(&busy_, busy);
    job_ = nullptr;
    const Clock::time_point end = Clock::now();
    const double whole = std::chrono::duration<double>(end - start).count();
    if (taken > 0 && whole > 0)
      pacing->Record(std::chrono::duration<double>(own).count() * bands / taken / whole,
                     std::chrono::duration<double>(end.time_since_epoch()).count());
    return true;
  }

 private:
  void Take() {
    for (int band; (band = next_.fetch_add(1, std::memory_order_relaxed)) < bands_;) (*job_)(band);
  }

  void Loop() {
    uint32_t seen = state_.load();
    for (;;) {
      uint32_t now;
      while ((now = state_.load()) == seen) FutexWait(&state_, seen);
      seen = now;
      if (stopping_.load()) return;
      if (!(now & 1u)) continue;  // done before this helper woke
      busy_.fetch_add(1);
      if (state_.load() & 1u) Take();
      if (busy_.fetch_sub(1) == 1) FutexWake(&busy_, 1);
    }
  }

  std::mutex run_;  // one job at a time
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int bands_ = 0;
  std::atomic<bool> stopping_{false};
  // Each on a cache line of its own: helpers poll them while others write.
  alignas(64) std::atomic<uint32_t> state_{0};
  alignas(64) std::atomic<uint32_t> busy_{0};
  alignas(64) std::atomic<int> next_{0};
};

}  // namespace

int DefaultRasterThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  return std::clamp(cpus, 1, kMaxRasterThreads);
}

int RasterThreads() { return g_threads.load(std::memory_order_relaxed); }
void SetRasterThreads(int threads) {
  g_threads.store(std::clamp(threads, 1, kMaxRasterThreads), std::memory_order_relaxed);
}

void SplitEveryDrawCall(bool every) { g_splitEvery.store(every, std::memory_order_relaxed); }
bool SplitsEveryDrawCall() { return g_splitEvery.load(std::memory_order_relaxed); }
long long SplitDrawCalls() { return g_splitCalls.load(std::memory_order_relaxed); }
void CountSplitDrawCall() { g_splitCalls.fetch_add(1, std::memory_order_relaxed); }

// Below kSplitMinimumNs a split does not pay: waking a helper costs the
// caller a few microseconds, the helper starts tens of microseconds later,
// and the caller may then wait as long for its last band.
int BandsFor(double workNs, double bandNs, int threads) {
  threads = std::min(threads, kMaxRasterThreads);
  if (threads > 1 && SplitsEveryDrawCall()) return threads;
  if (threads <= 1 || !(workNs >= kSplitMinimumNs)) return 1;
  const double bands = std::min({static_cast<double>(kMaxBands), workNs / kBandMinimumNs,
                                 1 + kBandPassShare * workNs / std::max(bandNs, 1.0)});
  return bands < 2 ? 1 : static_cast<int>(bands);
}

BandPlan PlanBands(const float* rowWork, int height, int bands) {
  BandPlan plan;
  plan.rows[1] = height;
  bands = std::min({bands, height / 2, kMaxBands});
  double total = 0;
  for (int y = 0; y < height; ++y) total += rowWork[y];
  if (bands <= 1 || !(total > 0)) return plan;
  // A boundary after the row pair where the running sum first reaches each
  // share; a pair that holds several shares ends only one band.
  double sum = 0;
  int share = 1;
  for (int y = 0; y + 2 < height && share < bands; y += 2) {
    sum += static_cast<double>(rowWork[y]) + rowWork[y + 1];
    if (sum < total * share / bands) continue;
    plan.rows[plan.bands++] = y + 2;
    while (share < bands && sum >= total * share / bands) ++share;
  }
  plan.rows[plan.bands] = height;
  return plan;
}

bool SplitPacing::MaySplit(double now) const { return now >= until_.load(std::memory_order_relaxed); }

void SplitPacing::Record(double speedup, double now) {
  const double ratio = speedup > 0 ? std::min(1 / speedup, 2.5) : 2.5;
  double average = ratio_.load(std::memory_order_relaxed);
  average += (ratio - average) / 8;
  if (average > 1) {
    const double hold = hold_.load(std::memory_order_relaxed);
    until_.store(now + hold, std::memory_order_relaxed);
    hold_.store(std::min(2 * hold, kLongestHold), std::memory_order_relaxed);
    average = 1;
  } else if (average < 1 / kPaid) {
    hold_.store(kFirstHold, std::memory_order_relaxed);
  }
  ratio_.store(average, std::memory_order_relaxed);
}

void SplitPacing::Reset() {
  ratio_.store(kFreshRatio, std::memory_order_relaxed);
  hold_.store(kFirstHold, std::memory_order_relaxed);
  until_.store(0, std::memory_order_relaxed);
}

bool SplitPaysLately() { return SplitsEveryDrawCall() || g_pacing.MaySplit(Seconds()); }
void ResetSplitPacing() { g_pacing.Reset(); }

void RunBands(int bands, int threads, const std::function<void(int)>& job) {
  static Workers workers;
  if (bands > 1 && threads > 1 && workers.TryRun(bands, threads, job, &g_pacing)) return;
  for (int band = 0; band < bands; ++band) job(band);
}

}  // namespace orv::d3d9
