/*
 * Reads and writes the map blob as three field groups in a fixed order: head, tiles, then view
 * controls. Writing runs all three. Reading is strict only for the head, drops a partial tile
 * group, and leaves the view fields at their defaults from the first failure on.
 */
#include "savedformats/MapBlob.h"

#include "savedformats/BlobFields.h"

namespace ORV {

namespace {

// What the shell reads: up to the background colour.
constexpr auto kMapHeadFields = [](auto& io, auto& map) {
  io.I32(map.nextInstanceId);
  io.List(map.instances, [](auto& io, auto& in) {
    io.U16(in.id);
    io.U16(in.objectId);
    io.U8(in.flags);
    io.I16(in.x);
    io.I16(in.y);
  });
  io.U32(map.background);
};

constexpr auto kMapTileFields = [](auto& io, auto& map) {
  io.I32(map.nextTileId);
  io.List(map.tiles, [](auto& io, auto& t) {
    io.U16(t.id);
    io.U16(t.imageId);
    io.U8(t.flags);
    for (auto* v : {&t.x, &t.y, &t.sourceX, &t.sourceY, &t.sourceWidth, &t.sourceHeight}) io.I16(*v);
  });
};

constexpr auto kMapViewFields = [](auto& io, auto& v) {
  io.IntValue(v.width);
  io.IntValue(v.height);
  io.Flag(v.moveToGrid);
  io.Flag(v.showGrid);
  io.IntValue(v.snapX);
  io.IntValue(v.snapY);
  io.U16(v.zoom);
};

}  // namespace

std::string WriteMapBlob(const MapBlob& map) {
  BlobWriter out;
  kMapHeadFields(out, map);
  kMapTileFields(out, map);
  kMapViewFields(out, map.view);
  return out.Take();
}

std::optional<MapBlob> ReadMapBlob(std::string_view bytes) {
  MapBlob map;
  // Checked first because the reader would otherwise fail on the missing instance id.
  if (bytes.empty()) return map;
  BlobReader in(bytes);
  kMapHeadFields(in, map);
  if (!in.Ok()) return std::nullopt;
  kMapTileFields(in, map);
  if (!in.Ok()) {  // the tiles count only with their whole list
    // The list may hold tiles read before the failure and the id a read value; both go back to a
    // fresh map's. The reader stays failed, so the view group keeps every default.
    map.nextTileId = MapBlob{}.nextTileId;
    map.tiles.clear();
  }
  kMapViewFields(in, map.view);
  // Returned even when the view group failed, since only the head is required.
  return map;
}

}  // namespace ORV
