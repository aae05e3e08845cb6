#include "VersionInfo.h"

#include <bytestream.h>

namespace ORV {

std::string WriteVersionInfo(const VersionInfo& info) {
  GUI_EX::ByteWriter w;
  for (std::uint32_t n : {info.major, info.minor, info.release, info.build}) w.Put32(n);
  for (const std::string& s : info.texts) w.PutPackedString(s);
  w.Put32(info.version);
  return w.Take();
}

std::optional<VersionInfo> ReadVersionInfo(std::string_view bytes) {
  VersionInfo info;
  if (bytes.empty()) return info;
  GUI_EX::ByteReader r(bytes);
  for (std::uint32_t* n : {&info.major, &info.minor, &info.release, &info.build}) *n = r.Get32();
  for (std::string& s : info.texts) s = r.GetPackedString();
  info.version = r.Get32();
  if (!r.Ok()) return std::nullopt;
  return info;
}

}  // namespace ORV
