#include "RowBands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sched.h>
#include <vector>

namespace orv::d3d9 {

namespace {

constexpr int kMaxThreads = 4;

std::atomic<int> g_threads{DefaultRasterThreads()};

// Workers for bands 1..kMaxThreads-1, started on first use and kept for the
// life of the program.
class Workers {
 public:
  Workers() {
    for (int i = 1; i < kMaxThreads; ++i) threads_.emplace_back([this, i] { Loop(i); });
  }
  ~Workers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Run(int bands, const std::function<void(int, int)>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      bands_ = bands;
      pending_ = bands - 1;
      ++generation_;
    }
    wake_.notify_all();
    job(0, bands);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
  }

 private:
  void Loop(int band) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      if (band >= bands_) continue;
      const std::function<void(int, int)>* job = job_;
      const int bands = bands_;
      lock.unlock();
      (*job)(band, bands);
      lock.lock();
      if (--pending_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int, int)>* job_ = nullptr;
  int bands_ = 1, pending_ = 0;
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace

int DefaultRasterThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  return std::clamp(cpus, 1, kMaxThreads);
}

int RasterThreads() { return g_threads.load(std::memory_order_relaxed); }
void SetRasterThreads(int threads) {
  g_threads.store(std::clamp(threads, 1, kMaxThreads), std::memory_order_relaxed);
}

void RunBands(int bands, const std::function<void(int, int)>& job) {
  if (bands <= 1) {
    job(0, 1);
    return;
  }
  static Workers workers;
  workers.Run(std::min(bands, kMaxThreads), job);
}

}  // namespace orv::d3d9
