/*
 * Gathers machine facts for the start-up log. The kernel comes from uname. Memory comes from
 * sysinfo, with free memory replaced by /proc/meminfo's available figure when there is one.
 * Processor flags come from the identification instruction, on x86 builds only; on other builds
 * every flag stays false, so DescribeCpu gives its first text.
 */
#include "SystemInfo.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

KernelInfo GetKernelInfo() {
  utsname names{};
  // If uname fails, the kernel is reported as "Unknown" with an empty release.
  if (uname(&names) != 0) return {"Unknown", ""};
  return {names.sysname, names.release};
}

int64_t AvailableMemory(const std::string& meminfo) {
  std::istringstream lines(meminfo);
  for (std::string line; std::getline(lines, line);) {
    long long kilobytes = 0;
    // Matches only a line that begins "MemAvailable:". For example, 2048 kB becomes 2097152 bytes.
    if (std::sscanf(line.c_str(), "MemAvailable: %lld kB", &kilobytes) == 1 && kilobytes >= 0)
      return static_cast<int64_t>(kilobytes) * 1024;
  }
  return -1;
}

MemoryInfo GetMemoryInfo() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return {};
  // sysinfo counts memory in blocks of mem_unit bytes, so each count is multiplied by it.
  MemoryInfo memory{static_cast<uint64_t>(info.totalram) * info.mem_unit,
                    static_cast<uint64_t>(info.freeram) * info.mem_unit};
  std::ifstream file("/proc/meminfo");
  std::stringstream text;
  text << file.rdbuf();
  const int64_t available = AvailableMemory(text.str());
  // Capped at the total. If the file cannot be read, the text is empty, AvailableMemory gives -1,
  // and sysinfo's free pages stay.
  if (available >= 0) memory.free = std::min(static_cast<uint64_t>(available), memory.total);
  return memory;
}

CpuFeatures GetCpuFeatures() {
  CpuFeatures features;
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;
  features.identification = true;
  features.mmx = (edx >> 23) & 1;
  features.sse = (edx >> 25) & 1;
  // The highest extended leaf is checked before 0x80000001 is asked for.
  if (__get_cpuid_max(0x80000000u, nullptr) >= 0x80000001u &&
      __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx))
    features.threeDNow = (edx >> 31) & 1;
#endif
  return features;
}

// The order of the checks decides the text: MMX, SSE and 3DNow! together give "AMD w/ 3DNow!",
// because 3DNow! is tested before SSE.
const char* DescribeCpu(const CpuFeatures& features) {
  if (!features.identification) return "x86 (pre-Pentium)";
  if (!features.mmx) return "x86 (P5/PPro, non-MMX)";
  if (features.threeDNow) return "AMD w/ 3DNow!";
  return features.sse ? "Intel Pentium III" : "x86 (P5/Pentium2, MMX)";
}
