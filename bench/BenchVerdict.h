#pragma once
// The table every benchmark prints: for each measure our time, the peer's
// time on the same work, the ratio, the target and whether it is met, so
// that `make bench` reads the same for all of them. Times in milliseconds.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace BENCH {

// The fastest, the median and the slowest of some runs.
struct Spread {
  double min = 0, median = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> runs) {
  std::sort(runs.begin(), runs.end());
  if (runs.empty()) return {};
  return {runs.front(), runs[runs.size() / 2], runs.back()};
}

class Verdicts {
 public:
  explicit Verdicts(const char* bench) {
    std::printf("%s\n  %-36s %10s  %-18s %10s %8s  %-12s %s\n", bench, "measure", "ours ms", "peer",
                "peer ms", "ratio", "target", "");
  }

  // Held to ours / peer <= most.
  void Ratio(const std::string& measure, double ours, const std::string& peer, double peerMs, double most) {
    const double ratio = ours / peerMs;
    char target[32];
    std::snprintf(target, sizeof target, "<= %.2f x", most);
    Line(measure, ours, peer, peerMs, ratio, target, ratio <= most ? Met::Yes : Met::No);
  }
  // Held to ours <= most ms; the peer, if any, is shown beside.
  void Limit(const std::string& measure, double ours, double most, const std::string& peer = "-",
             double peerMs = 0) {
    char target[32];
    std::snprintf(target, sizeof target, "<= %g ms", most);
    Line(measure, ours, peer, peerMs, peerMs > 0 ? ours / peerMs : 0, target,
         ours <= most ? Met::Yes : Met::No);
  }
  // Shown, not held to anything.
  void Shown(const std::string& measure, double ours, const std::string& peer = "-", double peerMs = 0) {
    Line(measure, ours, peer, peerMs, peerMs > 0 ? ours / peerMs : 0, "-", Met::None);
  }

  // A missed target is reported, not an error: the other benchmarks run on.
  void End() const { std::printf("  targets met: %d of %d\n\n", met_, held_); }
  // For a bench whose miss is an error (its exit code says so).
  bool AllMet() const { return met_ == held_; }

 private:
  enum class Met { Yes, No, None };
  void Line(const std::string& measure, double ours, const std::string& peer, double peerMs, double ratio,
            const char* target, Met met) {
    char peerText[16] = "-", ratioText[16] = "-";
    if (peerMs > 0) {
      std::snprintf(peerText, sizeof peerText, "%.2f", peerMs);
      std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    }
    held_ += met != Met::None;
    met_ += met == Met::Yes;
    std::printf("  %-36s %10.2f  %-18s %10s %8s  %-12s %s\n", measure.c_str(), ours, peer.c_str(), peerText,
                ratioText, target,
                met == Met::Yes  ? "met"
                : met == Met::No ? "MISSED"
                                 : "");
    std::fflush(stdout);
  }

  int held_ = 0, met_ = 0;
};

}  // namespace BENCH
