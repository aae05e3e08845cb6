#pragma once
// "class.bin": the script function catalogue as the editor ships it. No
// header, no compression, little-endian: a signed 32-bit group count; per
// group its name (PackedString) and a signed 32-bit function count; per
// function its name (PackedString), an 8-bit argument count and that many
// argument names (PackedString each).
#include <filesystem>
#include <string>
#include <string_view>

#include "resources/ScriptApi.h"

namespace ORV {

std::string WriteClassBin(const ScriptApiCatalogue& catalogue);
// The catalogue the bytes hold. A negative count reads nothing; a read that
// fails stops the whole read, keeping the groups, functions and argument
// names read completely before it.
ScriptApiCatalogue ReadClassBin(std::string_view bytes);
// Reads folder/"class.bin" into the catalogue when the catalogue is still
// empty; a missing or short file leaves it empty or partial.
void LoadClassBin(const std::filesystem::path& folder, ScriptApiCatalogue& catalogue);

}  // namespace ORV
