// Which of the device's interchangeable paths draw. The shortcuts (opaque
// texel rows copied whole, a shader quad's pixels finished together, and the
// AVX2 kernels: the span kernel, the shaders' texel sampling and arithmetic)
// give exactly the pixels of the per-pixel path; tests switch them off to
// compare.
//
// ORV_NO_AVX2 set to anything but "" or "0" keeps the AVX2 kernels out for
// the whole run (read once, at first use): their scalar forms run instead,
// as on a processor without AVX2.
#pragma once

namespace orv::d3d9 {

bool ProcessorHasAvx2();

// Whether ORV_NO_AVX2 with this value (null: not set) lets the AVX2 kernels run.
bool Avx2AllowedBy(const char* value);

// The shortcuts, on by default.
bool FastSpansEnabled();
void EnableFastSpans(bool enabled);

// The AVX2 kernels run: the shortcuts are on, the processor has AVX2 and
// ORV_NO_AVX2 allows it.
bool Avx2Enabled();

}  // namespace orv::d3d9
