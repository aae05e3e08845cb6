// How many random cases a fuzz test runs: a count, never a time limit, so
// that what a run covers is the same in every build and on every machine.
// Builds with sanitizers run the code some twenty to forty times slower and
// take the smaller count; GS_FUZZ_ITERATIONS overrides both.
#pragma once

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
inline constexpr bool kSanitizedBuild = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitizedBuild = false;
#endif

inline int fuzzIterations(int full, int sanitized) {
  if (const char* text = std::getenv("GS_FUZZ_ITERATIONS")) return std::atoi(text);
  return kSanitizedBuild ? sanitized : full;
}
