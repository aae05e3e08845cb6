// Rasterising on several threads: a draw call's target rows are split into
// bands of whole rows, and every band draws all the primitives of the call in
// their order, keeping only its own rows. Each pixel therefore sees the same
// primitives in the same order as on one thread, and the result does not
// depend on the bands.
//
// A split costs: a wake-up per thread and a wait for the last band; a pass
// over all the call's triangles per band (to pass over those that miss it);
// the set-up of a triangle that reaches into two bands, twice; and, on a
// machine whose other cores are busy, a helper that starts late, runs
// slowly or shares the caller's processor. So a draw call is split only when
// its estimated work is large beside all of that (BandsFor), the calling
// thread never waits for a helper that has not started (it takes every band
// no other thread has taken, RunBands), and when splits have lately been no
// faster than one thread, calls are drawn whole for a while (SplitPacing).
#pragma once

#include <atomic>
#include <functional>

namespace orv::d3d9 {

constexpr int kMaxRasterThreads = 4;
constexpr int kMaxBands = 8 * kMaxRasterThreads;

// Threads used for large draw calls (1 = the calling thread only). The
// default is DefaultRasterThreads().
int RasterThreads();
// The processors the calling thread may run on (its CPU affinity, as taskset
// sets it), at most kMaxRasterThreads.
int DefaultRasterThreads();
void SetRasterThreads(int threads);

// Estimated nanoseconds a band costs whatever it draws (handing it out,
// the copy of the draw call's states), and those it spends passing over a
// triangle it does not draw.
constexpr double kBandNs = 1000, kBandPassNs = 10;
// A draw call with less estimated work than kSplitMinimumNs is not split;
// a band holds at least kBandMinimumNs.
constexpr double kSplitMinimumNs = 250e3, kBandMinimumNs = 50e3;

// The bands for a draw call whose estimated work on one thread is `workNs`,
// when each band beyond the first costs `bandNs` more (kBandNs, its pass
// over the call's triangles, and the set-up again of those that reach into
// it from the band before), with `threads` threads. One (no split) on one
// thread or below kSplitMinimumNs; else as many as keep each at
// kBandMinimumNs or more while the bands beyond the first cost at most 3% of
// the work, and at most kMaxBands. Many small bands let the caller and the
// helpers take over the bands of a helper that starts late or runs slowly.
int BandsFor(double workNs, double bandNs, int threads);

// Band b draws rows rows[b] to rows[b + 1] - 1 of the target. Every band
// but the last starts and ends on an even row, so that the two rows of a
// shader's 2x2 quads are always in one band.
struct BandPlan {
  int bands = 1;
  int rows[kMaxBands + 1] = {};
};

// At most `bands` bands over `height` rows whose estimated work is
// rowWork[y] for row y, each holding about an equal share of the work; fewer
// where a row pair holds several shares.
BandPlan PlanBands(const float* rowWork, int height, int bands);

// With `every` set, BandsFor gives every draw call a band a thread, however
// small: tests send small draw calls down the path of large ones.
void SplitEveryDrawCall(bool every);
bool SplitsEveryDrawCall();
// Draw calls drawn in several bands since the program started.
long long SplitDrawCalls();
void CountSplitDrawCall();

// Whether splitting has paid lately. After each split the calling thread
// tells how much faster it ran than one thread would have (Record); the
// time a split took beside one thread's is averaged over the last eight or
// so (each at most 2.5: one split that a helper's stall made very slow does
// not outweigh the others). While that average stays above 1, splits lose:
// draw calls worth splitting are then drawn whole for kFirstHold seconds
// (MaySplit is false), and for twice as long after each further hold, at
// most kLongestHold, each next split deciding again. An average of splits
// at least kPaid times as fast ends the doubling. So where the other
// processors are taken, a split is tried only now and then, to see whether
// they have come free. Times are seconds on any steady clock.
class SplitPacing {
 public:
  static constexpr double kFirstHold = 0.05, kLongestHold = 2, kPaid = 1.1;

  bool MaySplit(double now) const;
  void Record(double speedup, double now);
  void Reset();

 private:
  // Splits are taken to pay until they show otherwise.
  static constexpr double kFreshRatio = 0.8;
  std::atomic<double> ratio_{kFreshRatio}, hold_{kFirstHold}, until_{0};
};

// The device's pacing: whether the draw call at hand, worth splitting, is
// split (always while SplitEveryDrawCall is set). Tests reset it.
bool SplitPaysLately();
void ResetSplitPacing();

// Runs job(band) once for every band 0..bands-1 on the calling thread and at
// most threads - 1 others, and returns when all have finished. Bands go to
// whichever thread is free first; the calling thread takes every band that
// no other has begun. Tells the device's pacing how the split paid.
void RunBands(int bands, int threads, const std::function<void(int band)>& job);

}  // namespace orv::d3d9
