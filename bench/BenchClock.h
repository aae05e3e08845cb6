#pragma once
// The thread and wall clocks of the benchmarks, in milliseconds (the
// process's is ProcessTime.h's, which the tests share). ThreadMs, the clock of the
// one-thread measures: the processor time of the calling thread. On a machine shared with other work the wall
// clock also counts the time the thread waited for a core, which varies
// from run to run far more than the work measured; both sides of a
// comparison are timed by this same clock.
#include <chrono>
#include <ctime>

namespace BENCH {

inline double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The wall time since t0.
inline double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace BENCH
