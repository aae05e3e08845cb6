/*
 * Encodes and decodes the Version entry field by field, in a fixed order, with the byte stream's
 * writer and reader.
 */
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

VersionInfo ReadVersionInfoReadable(std::string_view bytes, bool& whole) {
  VersionInfo info;
  whole = true;
  // An empty entry counts as whole and gives the defaults.
  if (bytes.empty()) return info;
  GUI_EX::ByteReader r(bytes);
  for (std::uint32_t* n : {&info.major, &info.minor, &info.release, &info.build})
    if (const std::uint32_t v = r.Get32(); r.Ok()) *n = v;
  for (std::string& s : info.texts)
    if (std::string v = r.GetPackedString(); r.Ok()) s = std::move(v);
  if (const std::uint32_t v = r.Get32(); r.Ok()) info.version = v;
  whole = r.Ok();
  return info;
}

std::optional<VersionInfo> ReadVersionInfo(std::string_view bytes) {
  bool whole = false;
  VersionInfo info = ReadVersionInfoReadable(bytes, whole);
  if (!whole) return std::nullopt;
  return info;
}

}  // namespace ORV
