#pragma once
// MapBlob: a layer's map as the map editor stores it and the shell reads it:
// a 32-bit next instance id, a 32-bit instance count, the instances, the
// background colour (32-bit 0x00BBGGRR, -1 for none), the next tile id, the
// tiles, then the states of the map editor's seven view controls. The shell
// reads up to the background colour; the rest is the map editor's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

// Ids are stored in 16 bits; x and y are signed map pixels.
struct MapInstance {
  std::uint16_t id = 0;
  std::uint16_t objectId = 0;  // the object's resource identifier
  std::uint8_t flags = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
};

struct MapTile {
  std::uint16_t id = 0;
  std::uint16_t imageId = 0;  // the image's resource identifier
  std::uint8_t flags = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t sourceX = 0;  // the part of the image the tile shows
  std::int16_t sourceY = 0;
  std::int16_t sourceWidth = 0;
  std::int16_t sourceHeight = 0;
};

// The map editor's control states after the tiles, with the values of a new
// map. Width, height and the snap steps are stored as integer control
// values; the zoom is the zoom slider's position 0..4.
struct MapViewSettings {
  std::int32_t width = 640;
  std::int32_t height = 480;
  bool moveToGrid = true;
  bool showGrid = true;
  std::int32_t snapX = 16;
  std::int32_t snapY = 16;
  std::uint16_t zoom = 2;
};

inline constexpr std::uint32_t kNoBackground = 0xFFFFFFFFu;
inline constexpr std::uint32_t kWhiteBackground = 0x00FFFFFFu;

struct MapBlob {
  std::int32_t nextInstanceId = 0;
  std::vector<MapInstance> instances;  // kept sorted by depth by the map editor
  std::uint32_t background = kNoBackground;
  std::int32_t nextTileId = 0;
  std::vector<MapTile> tiles;
  MapViewSettings view;

  bool HasBackground() const { return background != kNoBackground; }
  std::uint8_t Red() const { return HasBackground() ? background & 0xFF : 0; }
  std::uint8_t Green() const { return HasBackground() ? background >> 8 & 0xFF : 0; }
  std::uint8_t Blue() const { return HasBackground() ? background >> 16 & 0xFF : 0; }
};

std::string WriteMapBlob(const MapBlob& map);
// Empty when the bytes end before the background colour; an empty string (a
// new layer) reads as an empty map without background. After the colour the
// reader is lenient: the tiles are kept only when their whole list is there,
// and every field from the first short or unknown one on keeps its default.
std::optional<MapBlob> ReadMapBlob(std::string_view bytes);

}  // namespace ORV
