#include "SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

KernelInfo GetKernelInfo() {
  utsname names{};
  if (uname(&names) != 0) return {"Unknown", ""};
  return {names.sysname, names.release};
}

MemoryInfo GetMemoryInfo() {
  struct sysinfo info{};
  if (sysinfo(&info) != 0) return {};
  return {static_cast<uint64_t>(info.totalram) * info.mem_unit,
          static_cast<uint64_t>(info.freeram) * info.mem_unit};
}

CpuFeatures GetCpuFeatures() {
  CpuFeatures features;
#if defined(__i386__) || defined(__x86_64__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return features;
  features.identification = true;
  features.mmx = (edx >> 23) & 1;
  features.sse = (edx >> 25) & 1;
  if (__get_cpuid_max(0x80000000u, nullptr) >= 0x80000001u &&
      __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx))
    features.threeDNow = (edx >> 31) & 1;
#endif
  return features;
}

const char* DescribeCpu(const CpuFeatures& features) {
  if (!features.identification) return "x86 (pre-Pentium)";
  if (!features.mmx) return "x86 (P5/PPro, non-MMX)";
  if (features.threeDNow) return "AMD w/ 3DNow!";
  return features.sse ? "Intel Pentium III" : "x86 (P5/Pentium2, MMX)";
}
