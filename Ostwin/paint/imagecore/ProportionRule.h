#pragma once
// The keep-proportions rule of the resize dialogs, without widgets.
#include <optional>

namespace ORV {

// The other side when one side of the starting size is changed to `value`
// with the proportions kept: value x startOther / startChanged, rounded to
// the nearest integer and clamped to [max(1, lo), hi]. Nothing when a side of
// the starting size is below 1: the rule is off then, never a division by 0.
std::optional<int> ProportionalSide(int startChanged, int startOther, int value, int lo, int hi);

}  // namespace ORV
