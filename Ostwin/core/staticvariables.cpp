/*
 * Writes and reads the static variables entry with BlobWriter and BlobReader, using one field
 * template for both directions: a list of name and value strings. The strict reader is built on
 * the lenient one and drops the whole result whenever the reader reports damage.
 */
#include "staticvariables.h"

#include "blobfields.h"

namespace ORV {

namespace {

template <class IO, class V>
void StaticVariableFields(IO& io, V& vars) {
  io.List(vars, [](IO& io, auto& v) {
    io.Str(v.name);
    io.Str(v.value);
  });
}

}  // namespace

std::string WriteStaticVariables(const std::vector<ScriptVariable>& vars) {
  BlobWriter out;
  StaticVariableFields(out, vars);
  return out.Take();
}

std::vector<ScriptVariable> ReadStaticVariablesReadable(std::string_view bytes, bool& whole) {
  std::vector<ScriptVariable> vars;
  BlobReader in(bytes);
  // An empty entry is never read, so it is not required to hold a count.
  if (!bytes.empty()) StaticVariableFields(in, vars);
  whole = in.Ok();
  return vars;
}

std::optional<std::vector<ScriptVariable>> ReadStaticVariables(std::string_view bytes) {
  bool whole = false;
  std::vector<ScriptVariable> vars = ReadStaticVariablesReadable(bytes, whole);
  // Any damage discards even the pairs read before it; callers that want those use the lenient
  // reader.
  if (!whole) return std::nullopt;
  return vars;
}

}  // namespace ORV
