/*
 * A map blob is stored as three parts in order: the head (next instance id, instances,
 * background), the tiles (next tile id and list), and the view settings. Each part is one template
 * used for both writing and reading, so the two layouts stay the same.
 */
#include "mapblob.h"

#include "blobfields.h"

namespace ORV {

namespace {

// What the shell reads: up to the background colour.
template <class IO, class M>
void MapHeadFields(IO& io, M& map) {
  io.I32(map.nextInstanceId);
  io.List(map.instances, [](IO& io, auto& in) {
    io.U16(in.id);
    io.U16(in.objectId);
    io.U8(in.flags);
    io.I16(in.x);
    io.I16(in.y);
  });
  io.U32(map.background);
}

template <class IO, class M>
void MapTileFields(IO& io, M& map) {
  io.I32(map.nextTileId);
  io.List(map.tiles, [](IO& io, auto& t) {
    io.U16(t.id);
    io.U16(t.imageId);
    io.U8(t.flags);
    for (auto* v : {&t.x, &t.y, &t.sourceX, &t.sourceY, &t.sourceWidth, &t.sourceHeight}) io.I16(*v);
  });
}

template <class IO, class V>
void MapViewFields(IO& io, V& v) {
  io.IntValue(v.width);
  io.IntValue(v.height);
  io.Flag(v.moveToGrid);
  io.Flag(v.showGrid);
  io.IntValue(v.snapX);
  io.IntValue(v.snapY);
  io.U16(v.zoom);
}

}  // namespace

std::string WriteMapBlob(const MapBlob& map) {
  BlobWriter out;
  MapHeadFields(out, map);
  MapTileFields(out, map);
  MapViewFields(out, map.view);
  return out.Take();
}

std::optional<MapBlob> ReadMapBlob(std::string_view bytes) {
  MapBlob map;
  // Empty bytes give a default map.
  if (bytes.empty()) return map;
  BlobReader in(bytes);
  MapHeadFields(in, map);
  // A failed head makes the whole map unreadable.
  if (!in.Ok()) return std::nullopt;
  MapTileFields(in, map);
  if (!in.Ok()) {  // the tiles count only with their whole list
    // The next tile id is reset along with the list, so it is never kept without its tiles.
    map.nextTileId = MapBlob{}.nextTileId;
    map.tiles.clear();
  }
  // The view's read result is not checked: the map is returned whether or not the view was read in
  // full.
  MapViewFields(in, map.view);
  return map;
}

}  // namespace ORV
