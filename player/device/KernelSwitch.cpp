/*
 * Keeps the shortcut switch in a relaxed atomic flag and works out once per process, at first
 * query, whether AVX2 may run; Avx2Enabled needs both, so turning the shortcuts off also stops
 * AVX2.
 */
#include "KernelSwitch.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace orv::d3d9 {

namespace {

std::atomic<bool> g_fastSpans{true};

bool Avx2AllowedHere() {
  static const bool allowed = ProcessorHasAvx2() && Avx2AllowedBy(std::getenv("ORV_NO_AVX2"));
  return allowed;
}

}  // namespace

bool ProcessorHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Unset, empty or exactly "0" allows; any other text, such as "00" or "false", forbids.
bool Avx2AllowedBy(const char* value) { return !value || !*value || std::strcmp(value, "0") == 0; }

bool FastSpansEnabled() { return g_fastSpans.load(std::memory_order_relaxed); }
void EnableFastSpans(bool enabled) { g_fastSpans.store(enabled, std::memory_order_relaxed); }

bool Avx2Enabled() { return FastSpansEnabled() && Avx2AllowedHere(); }

}  // namespace orv::d3d9
