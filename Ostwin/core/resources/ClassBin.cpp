/*
 * Serialises the script function catalogue to the class.bin layout and back. WriteClassBin emits
 * each count before the items it counts. ReadClassBin walks the same nesting and checks the reader
 * after every read. LoadClassBin feeds a folder's file through ReadClassBin.
 */
#include "resources/ClassBin.h"

#include "bytestream.h"
#include "projectfile/FileBytes.h"

namespace ORV {

std::string WriteClassBin(const ScriptApiCatalogue& catalogue) {
  GUI_EX::ByteWriter out;
  out.Put32(static_cast<std::uint32_t>(catalogue.size()));
  for (const auto& group : catalogue) {
    out.PutPackedString(group.name);
    out.Put32(static_cast<std::uint32_t>(group.functions.size()));
    for (const auto& fn : group.functions) {
      out.PutPackedString(fn.name);
      out.Put8(static_cast<std::uint8_t>(fn.arguments.size()));
      for (const auto& arg : fn.arguments) out.PutPackedString(arg);
    }
  }
  return out.Take();
}

ScriptApiCatalogue ReadClassBin(std::string_view bytes) {
  ScriptApiCatalogue catalogue;
  GUI_EX::ByteReader in(bytes);
  const std::int32_t groups = in.GetI32();
  for (std::int32_t g = 0; in.Ok() && g < groups; ++g) {
    std::string name = in.GetPackedString();
    if (!in.Ok()) break;
    // The group is kept before its function count is read, so a file cut at that point still
    // yields the group, with no functions.
    catalogue.push_back({std::move(name), {}});
    const std::int32_t functions = in.GetI32();
    for (std::int32_t f = 0; in.Ok() && f < functions; ++f) {
      std::string fname = in.GetPackedString();
      if (!in.Ok()) break;
      // Likewise the function is kept before its arguments are read, so a cut inside them leaves
      // it with only the arguments read whole.
      auto& fn = catalogue.back().functions.emplace_back(ScriptApiFunction{std::move(fname), {}});
      const int args = in.Get8();
      for (int a = 0; in.Ok() && a < args; ++a) {
        std::string arg = in.GetPackedString();
        if (in.Ok()) fn.arguments.push_back(std::move(arg));
      }
    }
  }
  return catalogue;
}

void LoadClassBin(const std::filesystem::path& folder, ScriptApiCatalogue& catalogue) {
  if (!catalogue.empty()) return;
  if (const auto bytes = ReadFileBytes(folder / "class.bin")) catalogue = ReadClassBin(*bytes);
}

}  // namespace ORV
