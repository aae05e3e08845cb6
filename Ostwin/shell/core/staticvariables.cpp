/*
 * Stores script variables as a 32-bit count followed by each name and value as packed strings, and
 * reads that layout back.
 */
#include "staticvariables.h"

#include <bytestream.h>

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

std::optional<std::vector<ScriptVariable>> ReadStaticVariables(std::string_view bytes) {
  std::vector<ScriptVariable> vars;
  // An empty blob is a valid empty list, not damage.
  if (bytes.empty()) return vars;
  GUI_EX::ByteReader r(bytes);
  std::uint32_t count = r.Get32();
  // Each pair takes at least two length bytes; no more can be there.
  if (!r.Ok() || count > r.Remaining() / 2) return std::nullopt;
  vars.resize(count);
  for (ScriptVariable& v : vars) {
    v.name = r.GetPackedString();
    v.value = r.GetPackedString();
  }
  // A short read anywhere in the loop is caught here, returning nothing rather than part of the
  // list.
  if (!r.Ok()) return std::nullopt;
  return vars;
}

}  // namespace ORV
