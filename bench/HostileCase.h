#pragma once
// One case of bench_hostile: what runs in the case's own process, what the
// parent prepares for it, and the targets its run is held to.
#include <functional>
#include <string>
#include <vector>

namespace BENCH {

struct HostileCase {
  std::string name;
  std::function<void()> run;
  std::function<void()> prepare = {};  // in the parent, before the case's process starts
  double mostMiB = 0;                  // the target for the case's peak; 0: none
  double mostSeconds = 0;              // the target for the case's time; 0: none
};

// An open near the allowance: the editor's peak stays under 2.5 GB.
inline constexpr double kNearAllowanceMiB = 2.5e9 / (1 << 20);
// A refusal: little more than the window's own (about 120 MiB).
inline constexpr double kRefusalMiB = 250;
// What any project file may take to open or be refused, on two cores.
inline constexpr double kOpenSeconds = 30;

// The cases of project files: crafted files near and past what a file
// backs, opened by the core or in the editor's main window, and ordinary
// projects saved and opened again.
std::vector<HostileCase> ProjectCases();

}  // namespace BENCH
