#pragma once
// The peak of the process's resident memory since a reset: it sees what an
// allocation watch cannot, memory mapped apart from malloc (pictures,
// strings kept by a load) and copies made inside libraries. 0 where the
// system does not tell.
#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>

namespace ORV::testing {

// A field of /proc/self/status in KiB.
inline std::size_t StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stoul(line.substr(std::strlen(field)));
  return 0;
}

inline std::size_t& ResidentAtReset() {
  static std::size_t kb = 0;
  return kb;
}

// The peak starts again from what is resident now.
inline void ResetPeakResident() {
  // Memory freed before but kept by malloc would be reused unseen.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  ResidentAtReset() = StatusKb("VmRSS:");
}

// The peak since the reset above what was resident then, in bytes.
inline std::size_t PeakResidentGrowth() {
  const std::size_t peak = StatusKb("VmHWM:");
  return peak > ResidentAtReset() ? (peak - ResidentAtReset()) << 10 : 0;
}

}  // namespace ORV::testing
