#pragma once
// Watches allocations where the sanitizer runtime allows it, since the last
// reset: the largest single allocation, the peak of bytes held, and every
// allocation's bytes added up. Counts, not times: what a piece of work
// allocates is the same however loaded the machine is. Without the runtime
// every reading is 0 (kWatchesAllocations says which).
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace allocation_watch {
inline std::atomic<std::size_t> largest{0};
inline std::atomic<long long> held{0};  // since the reset; frees of older blocks make it dip below 0
inline std::atomic<long long> peak{0};
inline std::atomic<std::size_t> allocated{0};
inline void Raise(std::atomic<long long>& to, long long value) {
  long long seen = to.load();
  while (value > seen && !to.compare_exchange_weak(seen, value)) {
  }
}
inline void OnMalloc(const volatile void*, std::size_t size) {
  std::size_t seen = largest.load();
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
  allocated += size;
  Raise(peak, held += static_cast<long long>(size));
}
inline void OnFree(const volatile void* p) {
  held -= static_cast<long long>(__sanitizer_get_allocated_size(p));
}
}  // namespace allocation_watch

inline void ResetLargestAllocation() {
  static const bool installed =
      __sanitizer_install_malloc_and_free_hooks(allocation_watch::OnMalloc, allocation_watch::OnFree) != 0;
  if (!installed) {
    std::fputs("AllocationWatch: the sanitizer took no more allocation hooks\n", stderr);
    std::abort();
  }
  allocation_watch::largest = 0;
  allocation_watch::held = 0;
  allocation_watch::peak = 0;
  allocation_watch::allocated = 0;
}
inline std::size_t LargestAllocation() { return allocation_watch::largest.load(); }
inline std::size_t PeakHeldBytes() { return static_cast<std::size_t>(allocation_watch::peak.load()); }
inline std::size_t AllocatedBytes() { return allocation_watch::allocated.load(); }
constexpr bool kWatchesAllocations = true;
#else
constexpr bool kWatchesAllocations = false;
inline void ResetLargestAllocation() {}
inline std::size_t LargestAllocation() { return 0; }
inline std::size_t PeakHeldBytes() { return 0; }
inline std::size_t AllocatedBytes() { return 0; }
#endif
