#pragma once
#include <cstdint>
#include <string>

// Facts about the machine for the start-up log.

// Kernel name and release, e.g. "Linux" and "6.1.0-18-amd64".
struct KernelInfo {
  std::string name;
  std::string release;
};
KernelInfo GetKernelInfo();

// Physical memory in bytes; zero when unknown. `free` is what programs can
// still have (the kernel's available memory, page cache included), not only
// the pages nothing uses.
struct MemoryInfo {
  uint64_t total = 0;
  uint64_t free = 0;
};
MemoryInfo GetMemoryInfo();

// The "MemAvailable:" line of /proc/meminfo text in bytes; -1 without one.
int64_t AvailableMemory(const std::string& meminfo);

// Processor identification flags, as the identification instruction reports
// them; split from the wording so the rules can be tested on any machine.
struct CpuFeatures {
  bool identification = false;  // the instruction exists
  bool mmx = false;
  bool threeDNow = false;  // extended function 0x80000001 exists and reports it
  bool sse = false;
};
CpuFeatures GetCpuFeatures();

// The processor text of the start-up log for these features.
const char* DescribeCpu(const CpuFeatures& features);
// The processor text for this machine.
inline const char* DetectCpu() { return DescribeCpu(GetCpuFeatures()); }
