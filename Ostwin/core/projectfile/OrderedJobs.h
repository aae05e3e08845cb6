#pragma once
// Jobs run on the process's thread pool and handed back in the order they
// were pushed, so that work split over threads still yields the bytes or
// the records in one fixed order.
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>

namespace ORV {

// The jobs every OrderedJobs of the process has started so far: how finely
// a piece of work was split, counted the same however loaded the machine is.
inline std::atomic<std::uint64_t> g_orderedJobsStarted{0};

// Owns the results of the jobs pushed and not yet popped. Every job pushed
// has finished before the object is gone, so a job may use whatever
// outlives this object. Push and Pop belong to one thread.
template <class R>
class OrderedJobs {
 public:
  OrderedJobs() = default;
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;
  ~OrderedJobs() {
    for (std::future<R>& f : pending_) f.wait();
  }

  // How many jobs are worth keeping in flight: enough to keep every thread
  // busy while the caller takes results one by one.
  static std::size_t Ahead() {
    return static_cast<std::size_t>(std::max(1, QThreadPool::globalInstance()->maxThreadCount())) * 2;
  }

  void Push(std::function<R()> job) {
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(job));
    pending_.push_back(task->get_future());
    ++g_orderedJobsStarted;
    QThreadPool::globalInstance()->start([task] { (*task)(); });
  }
  std::size_t Pending() const { return pending_.size(); }
  // The result of the oldest job not yet popped, waiting for it; Pending()
  // must be above 0.
  R Pop() {
    std::future<R> f = std::move(pending_.front());
    pending_.pop_front();
    return f.get();
  }

 private:
  std::deque<std::future<R>> pending_;
};

}  // namespace ORV
