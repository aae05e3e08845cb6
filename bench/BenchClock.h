#pragma once
// The clock of the one-thread measures: the processor time of the calling
// thread, in milliseconds. On a machine shared with other work the wall
// clock also counts the time the thread waited for a core, which varies
// from run to run far more than the work measured; both sides of a
// comparison are timed by this same clock.
#include <ctime>

namespace BENCH {

inline double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace BENCH
