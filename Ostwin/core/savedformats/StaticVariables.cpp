/*
 * Writes and reads the Static settings entry. One field layout, a count-prefixed list of name and
 * value strings, serves both the writer and the two readers. The strict reader gives nothing for
 * damage, while the lenient one returns the pairs read so far and reports through `whole`.
 */
#include "savedformats/StaticVariables.h"

#include "savedformats/BlobFields.h"

namespace ORV {

namespace {

// A single generic lambda drives both directions, so the writer and the readers cannot drift
// apart: each pair is its name string and then its value string.
constexpr auto kStaticVariableFields = [](auto& io, auto& vars) {
  io.List(vars, [](auto& io, auto& v) {
    io.Str(v.name);
    io.Str(v.value);
  });
};

}  // namespace

std::string WriteStaticVariables(const std::vector<ScriptVariable>& vars) {
  return WriteBlob(vars, kStaticVariableFields);
}

std::vector<ScriptVariable> ReadStaticVariablesReadable(std::string_view bytes, bool& whole) {
  whole = true;
  // An empty entry returns no variables and leaves `whole` true.
  if (bytes.empty()) return {};
  return ReadBlobReadable<std::vector<ScriptVariable>>(bytes, kStaticVariableFields, whole);
}

std::optional<std::vector<ScriptVariable>> ReadStaticVariables(std::string_view bytes) {
  // An empty entry counts as no variables rather than as damage, so a new project with no entry
  // reads successfully.
  if (bytes.empty()) return std::vector<ScriptVariable>{};
  return ReadBlob<std::vector<ScriptVariable>>(bytes, kStaticVariableFields);
}

}  // namespace ORV
