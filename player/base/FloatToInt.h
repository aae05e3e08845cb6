#pragma once
#include <cmath>
#include <cstdint>

// Every "truncated toward zero" of the player goes through here (floats
// widen to double exactly). A value without an int32 value (NaN,
// infinities, out of range) gives INT32_MIN, as the x86 conversion
// instruction does, instead of undefined behaviour.
inline int32_t FloatToInt(double value) {
  if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}
