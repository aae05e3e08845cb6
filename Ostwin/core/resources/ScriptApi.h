#pragma once
// The script function catalogue: groups of the functions a script can call,
// each with its argument names. The editor reads it from "class.bin" for the
// script editor; the build writes "class.bin" from the manifest below.
#include <string>
#include <vector>

namespace ORV {

struct ScriptApiFunction {
  std::string name;
  std::vector<std::string> arguments;  // in call order

  bool operator==(const ScriptApiFunction&) const = default;
};

struct ScriptApiGroup {
  std::string name;
  std::vector<ScriptApiFunction> functions;  // in catalogue order

  bool operator==(const ScriptApiGroup&) const = default;
};

using ScriptApiCatalogue = std::vector<ScriptApiGroup>;

// Where a manifest group's names come from.
enum class ScriptApiOrigin {
  Engine,     // registered by the player as engine functions
  Library,    // the language's own libraries, registered by the player
  Intrinsic,  // compiled straight to operators by the language
};

struct ScriptApiManifestGroup {
  ScriptApiGroup group;
  ScriptApiOrigin origin;
};

// The checked-in manifest: every engine function the player registers,
// spelt exactly as registered, the language's library functions and its
// intrinsics.
const std::vector<ScriptApiManifestGroup>& ScriptApiManifest();

// The manifest as the catalogue "class.bin" ships: every name split at its
// first "_" into a group (the prefix, first seen first) and a function (the
// rest, empty for a name without "_"), so that group_function is the name.
ScriptApiCatalogue ManifestCatalogue();

}  // namespace ORV
