#include "staticvariables.h"

#include <bytestream.h>

#include <algorithm>

namespace ORV {

std::string WriteStaticVariables(const std::vector<ScriptVariable>& vars) {
  GUI_EX::ByteWriter w;
  w.Put32(static_cast<std::uint32_t>(vars.size()));
  for (const ScriptVariable& v : vars) {
    w.PutPackedString(v.name);
    w.PutPackedString(v.value);
  }
  return w.Take();
}

std::vector<ScriptVariable> ReadStaticVariablesReadable(std::string_view bytes, bool& whole) {
  std::vector<ScriptVariable> vars;
  whole = true;
  if (bytes.empty()) return vars;
  GUI_EX::ByteReader r(bytes);
  const std::uint32_t count = r.Get32();
  // Each pair takes at least two length bytes; no more can be there.
  vars.reserve(std::min<std::size_t>(count, r.Remaining() / 2));
  for (std::uint32_t i = 0; i < count && r.Ok(); ++i) {
    ScriptVariable v;
    v.name = r.GetPackedString();
    v.value = r.GetPackedString();
    if (r.Ok()) vars.push_back(std::move(v));
  }
  whole = r.Ok();
  return vars;
}

std::optional<std::vector<ScriptVariable>> ReadStaticVariables(std::string_view bytes) {
  bool whole = false;
  std::vector<ScriptVariable> vars = ReadStaticVariablesReadable(bytes, whole);
  if (!whole) return std::nullopt;
  return vars;
}

}  // namespace ORV
