/*
 * Turns a MapBlob into bytes and back in one fixed order: id counter, instance count, instances,
 * background, then the tail copied through unchanged.
 */
#include "mapblob.h"

#include <bytestream.h>

namespace ORV {

namespace {
// Bytes per written instance: 2 + 2 + 1 + 2 + 2 for id, object id, flags and both coordinates.
constexpr std::size_t kInstanceSize = 9;
}

std::string WriteMapBlob(const MapBlob& map) {
  GUI_EX::ByteWriter w;
  w.Put32(static_cast<std::uint32_t>(map.nextInstanceId));
  w.Put32(static_cast<std::uint32_t>(map.instances.size()));
  for (const MapInstance& in : map.instances) {
    w.Put16(in.id);
    w.Put16(in.objectId);
    w.Put8(in.flags);
    w.Put16(static_cast<std::uint16_t>(in.x));
    w.Put16(static_cast<std::uint16_t>(in.y));
  }
  w.Put32(map.background);
  w.PutRaw(map.tail);
  return w.Take();
}

std::optional<MapBlob> ReadMapBlob(std::string_view bytes) {
  MapBlob map;
  if (bytes.empty()) return map;
  GUI_EX::ByteReader r(bytes);
  map.nextInstanceId = r.GetI32();
  std::uint32_t count = r.Get32();
  // A count the remaining bytes cannot hold is refused before resize; with 20 bytes left, at most
  // 2 instances pass.
  if (!r.Ok() || count > r.Remaining() / kInstanceSize) return std::nullopt;
  map.instances.resize(count);
  for (MapInstance& in : map.instances) {
    in.id = r.Get16();
    in.objectId = r.Get16();
    in.flags = r.Get8();
    in.x = r.GetI16();
    in.y = r.GetI16();
  }
  map.background = r.Get32();
  map.tail = std::string(r.Rest());
  if (!r.Ok()) return std::nullopt;
  return map;
}

}  // namespace ORV
