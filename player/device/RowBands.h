// Rasterising on several threads: the target's rows are dealt out in groups
// of four to bands, one band per thread, and every band draws all the
// primitives of a draw call in their order, keeping only its own rows. Each
// pixel therefore sees the same primitives in the same order as on one
// thread, and the result does not depend on the number of bands.
#pragma once

#include <functional>

namespace orv::d3d9 {

// Threads used for large draw calls (1 = the calling thread only). The
// default is DefaultRasterThreads().
int RasterThreads();
// The processors the calling thread may run on (its CPU affinity, as taskset
// sets it), at most 4.
int DefaultRasterThreads();
void SetRasterThreads(int threads);

// Runs job(band, bands) for every band, band 0 on the calling thread, and
// returns when all have finished.
void RunBands(int bands, const std::function<void(int band, int bands)>& job);

inline bool OwnsRow(long long y, int band, int bands) { return bands == 1 || ((y >> 2) % bands) == band; }

}  // namespace orv::d3d9
