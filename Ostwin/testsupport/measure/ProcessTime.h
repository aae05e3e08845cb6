#pragma once
// The processor time the process has used, in seconds, counting every
// thread (pictures are encoded and decoded on the thread pool): a measure of
// work that other programs on the machine change little.
#include <ctime>

namespace ORV::testing {

inline double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace ORV::testing
