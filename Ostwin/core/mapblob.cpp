#include "mapblob.h"

#include <bytestream.h>
#include <controlvalue.h>

namespace ORV {

namespace {
constexpr std::size_t kInstanceSize = 9;
constexpr std::size_t kTileSize = 17;

void PutInt(GUI_EX::ByteWriter& w, std::int32_t v) { GUI_EX::PutControlValue(w, GUI_EX::ControlValue(v)); }

// An integer control value into `out`; false (out unchanged) for a short read
// or another kind of value.
bool GetInt(GUI_EX::ByteReader& r, std::int32_t& out) {
  std::optional<GUI_EX::ControlValue> v = GUI_EX::GetControlValue(r);
  if (!v || !std::holds_alternative<std::int32_t>(*v)) return false;
  out = std::get<std::int32_t>(*v);
  return true;
}

bool GetFlag(GUI_EX::ByteReader& r, bool& out) {
  std::uint8_t b = r.Get8();
  if (!r.Ok()) return false;
  out = b != 0;
  return true;
}

void ReadTiles(GUI_EX::ByteReader& r, MapBlob& map) {
  std::int32_t next = r.GetI32();
  std::uint32_t count = r.Get32();
  if (!r.Ok() || count > r.Remaining() / kTileSize) {
    r.Fail();
    return;
  }
  map.nextTileId = next;
  map.tiles.resize(count);
  for (MapTile& t : map.tiles) {
    t.id = r.Get16();
    t.imageId = r.Get16();
    t.flags = r.Get8();
    t.x = r.GetI16();
    t.y = r.GetI16();
    t.sourceX = r.GetI16();
    t.sourceY = r.GetI16();
    t.sourceWidth = r.GetI16();
    t.sourceHeight = r.GetI16();
  }
}

void ReadView(GUI_EX::ByteReader& r, MapViewSettings& v) {
  if (!GetInt(r, v.width) || !GetInt(r, v.height) || !GetFlag(r, v.moveToGrid) || !GetFlag(r, v.showGrid) ||
      !GetInt(r, v.snapX) || !GetInt(r, v.snapY))
    return;
  std::uint16_t zoom = r.Get16();
  if (r.Ok()) v.zoom = zoom;
}
}  // namespace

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
  w.Put32(static_cast<std::uint32_t>(map.nextTileId));
  w.Put32(static_cast<std::uint32_t>(map.tiles.size()));
  for (const MapTile& t : map.tiles) {
    w.Put16(t.id);
    w.Put16(t.imageId);
    w.Put8(t.flags);
    for (std::int16_t v : {t.x, t.y, t.sourceX, t.sourceY, t.sourceWidth, t.sourceHeight})
      w.Put16(static_cast<std::uint16_t>(v));
  }
  const MapViewSettings& v = map.view;
  PutInt(w, v.width);
  PutInt(w, v.height);
  w.Put8(v.moveToGrid ? 1 : 0);
  w.Put8(v.showGrid ? 1 : 0);
  PutInt(w, v.snapX);
  PutInt(w, v.snapY);
  w.Put16(v.zoom);
  return w.Take();
}

std::optional<MapBlob> ReadMapBlob(std::string_view bytes) {
  MapBlob map;
  if (bytes.empty()) return map;
  GUI_EX::ByteReader r(bytes);
  map.nextInstanceId = r.GetI32();
  std::uint32_t count = r.Get32();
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
  if (!r.Ok()) return std::nullopt;
  ReadTiles(r, map);
  if (r.Ok()) ReadView(r, map.view);
  return map;
}

}  // namespace ORV
