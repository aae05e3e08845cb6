#pragma once
// Runs a per-row image pass over bands of rows on the process's thread pool
// when the image is large enough for the threads to pay off. The calling
// thread takes bands too and never waits for a band nobody has begun, so a
// pass started from a pool thread, or while the pool is busy, still ends.
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace ORV::IMG {

// Calls rows(first, end) for disjoint bands of rows that together cover
// 0..height, possibly on several threads at once; returns when all are done.
// `bytes` is the size of the pass's image, which decides whether to split.
template <typename Rows>
void ForRowBands(int height, long long bytes, const Rows& rows) {
  constexpr long long kBandBytes = 1 << 20;  // below this a thread costs more than it saves
  const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
  const int bands = static_cast<int>(std::min<long long>({threads * 4LL, bytes / kBandBytes, height}));
  if (threads == 1 || bands <= 1) {
    rows(0, height);
    return;
  }
  // Shared with the helpers, which may start after the pass is over.
  struct Shared {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
  };
  auto shared = std::make_shared<Shared>();
  const auto work = [shared, bands, height, &rows] {
    for (int b; (b = shared->next.fetch_add(1)) < bands;) {
      rows(static_cast<int>(static_cast<long long>(height) * b / bands),
           static_cast<int>(static_cast<long long>(height) * (b + 1) / bands));
      if (shared->done.fetch_add(1) + 1 == bands) shared->done.notify_all();
    }
  };
  const int helpers = std::min(threads, bands) - 1;
  // A helper that starts after the last band was taken finds none left and
  // never touches `rows`, which may be gone by then.
  for (int i = 0; i < helpers; ++i) QThreadPool::globalInstance()->start(work);
  work();
  for (int d; (d = shared->done.load()) < bands;) shared->done.wait(d);
}

}  // namespace ORV::IMG
