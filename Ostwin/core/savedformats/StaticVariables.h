#pragma once
// The Static settings entry: a 32-bit count, then that many pairs of
// PackedStrings (name, value) in the order the user listed them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace ORV {

std::string WriteStaticVariables(const std::vector<ScriptVariable>& vars);
// An empty entry gives no variables; a short or damaged one gives nothing.
std::optional<std::vector<ScriptVariable>> ReadStaticVariables(std::string_view bytes);
// The pairs read whole before the first damage, in order; `whole` tells
// whether the entry was read to its last pair. An empty entry is whole.
std::vector<ScriptVariable> ReadStaticVariablesReadable(std::string_view bytes, bool& whole);

}  // namespace ORV
