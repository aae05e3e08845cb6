#pragma once
// The processor time the process has used, in milliseconds, every thread,
// user and system (pictures are encoded and decoded on the thread pool): the
// one process clock of the benchmarks. A measure of work that other
// programs on the machine change, if less than the wall clock; a test
// guards a cost by a count instead (AllocationWatch.h, the counts of the
// code under test).
#include <ctime>

namespace ORV::testing {

inline double ProcessMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace ORV::testing
