#pragma once
#include <cmath>
#include <cstdint>

// Every "truncated toward zero" of the player goes through here. A float
// that has no int32 value (NaN, infinities, out of range) gives INT32_MIN,
// as the x86 conversion instruction does, instead of undefined behaviour.
inline int32_t FloatToInt(float value) {
  if (std::isnan(value) || value >= 2147483648.0f || value < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}
