// The integer rules every pixel follows, shared by the per-pixel path and
// (in vector form) the span kernel: colours as 8-bit channels, products
// divided by 255 with rounding, texture coordinates bounded before they
// become integers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Pipeline.h"

namespace orv::d3d9 {

// Texel coordinates are bounded to 2^22 texels: beyond that a float holds no
// fraction of a texel anyway, and bounded values wrap exactly in the kernel.
constexpr float kCoordinateLimit = 4194304.0f;

inline float ClampCoordinate(float t) {
  if (!(t > -kCoordinateLimit)) return -kCoordinateLimit;  // also NaN
  if (!(t < kCoordinateLimit)) return kCoordinateLimit;
  return t;
}

// Texel index i of a texture side `size` texels long, by the address mode.
inline int Wrap(int i, int size, uint32_t mode) {
  if (static_cast<unsigned>(i) < static_cast<unsigned>(size)) return i;  // inside: every mode agrees
  switch (mode) {
    case D3DTADDRESS_CLAMP:
      return std::clamp(i, 0, size - 1);
    case D3DTADDRESS_MIRROR: {
      const int m = ((i % (2 * size)) + 2 * size) % (2 * size);
      return m < size ? m : 2 * size - 1 - m;
    }
    default:
      return ((i % size) + size) % size;
  }
}

inline float ClampChannel(float v) { return std::min(std::max(v, 0.0f), 255.0f); }

// An interpolated colour attribute as an 8-bit channel (round to nearest even).
inline uint32_t Channel(float v) { return static_cast<uint32_t>(std::lrint(ClampChannel(v))); }

inline uint32_t PackColour(const float* attr) {
  return (Channel(attr[kAlpha]) << 24) | (Channel(attr[kRed]) << 16) | (Channel(attr[kGreen]) << 8) |
         Channel(attr[kBlue]);
}

// p / 255 rounded, for p up to 65535 - 128.
inline uint32_t Div255(uint32_t p) { return (p + 128 + ((p + 128) >> 8)) >> 8; }

inline uint32_t Modulate(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= Div255(((a >> shift) & 0xFF) * ((b >> shift) & 0xFF)) << shift;
  return out;
}

// src * fs + dst * fd per channel, factors in 0..255 standing for 0..1.
inline uint32_t BlendColours(uint32_t src, uint32_t fs, uint32_t dst, uint32_t fd) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v = Div255(((src >> shift) & 0xFF) * fs + ((dst >> shift) & 0xFF) * fd);
    out |= std::min(v, 255u) << shift;
  }
  return out;
}

inline bool Compare(uint32_t func, uint32_t value, uint32_t reference) {
  switch (func) {
    case D3DCMP_NEVER:
      return false;
    case D3DCMP_LESS:
      return value < reference;
    case D3DCMP_EQUAL:
      return value == reference;
    case D3DCMP_LESSEQUAL:
      return value <= reference;
    case D3DCMP_GREATER:
      return value > reference;
    case D3DCMP_NOTEQUAL:
      return value != reference;
    case D3DCMP_GREATEREQUAL:
      return value >= reference;
    default:
      return true;
  }
}

// Texel sampling of the fixed-function path and of pixel shaders: tu, tv in
// texels with texel centres at integers.
uint32_t SampleTexel(const SamplerView& sampler, float tu, float tv, bool linear);

}  // namespace orv::d3d9
