/*
 * Scales one side of a size by the change made to the other side, then rounds and clamps the
 * result.
 */
#include "ProportionRule.h"

#include <algorithm>
#include <cmath>

namespace ORV {

std::optional<int> ProportionalSide(int startChanged, int startOther, int value, int lo, int hi) {
  if (startChanged < 1 || startOther < 1) return std::nullopt;
  // For example, a 200 x 100 start with the width changed to 50 gives 50 x 100 / 200 = 25.
  const double other = std::round(static_cast<double>(value) * startOther / startChanged);
  const double low = std::max(1, lo), high = std::max(low, static_cast<double>(hi));
  return static_cast<int>(std::clamp(other, low, high));
}

}  // namespace ORV
