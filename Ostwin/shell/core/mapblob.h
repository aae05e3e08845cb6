#pragma once
// MapBlob: the map editor's data as the shell reads it: a 32-bit next
// instance id, a 32-bit instance count, the instances, the background colour
// (32-bit 0x00BBGGRR, -1 for none), then tiles and view settings that only
// the map editor reads (kept as they are).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

struct MapInstance {
  std::uint16_t id = 0;
  std::uint16_t objectId = 0;
  std::uint8_t flags = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
};

inline constexpr std::uint32_t kNoBackground = 0xFFFFFFFFu;

struct MapBlob {
  std::int32_t nextInstanceId = 0;
  std::vector<MapInstance> instances;  // kept sorted by depth by the map editor
  std::uint32_t background = kNoBackground;
  std::string tail;  // tiles and view settings

  bool HasBackground() const { return background != kNoBackground; }
  std::uint8_t Red() const { return HasBackground() ? background & 0xFF : 0; }
  std::uint8_t Green() const { return HasBackground() ? background >> 8 & 0xFF : 0; }
  std::uint8_t Blue() const { return HasBackground() ? background >> 16 & 0xFF : 0; }
};

std::string WriteMapBlob(const MapBlob& map);
// Empty when the bytes end before the background colour; an empty string (a
// new layer) reads as an empty map without background.
std::optional<MapBlob> ReadMapBlob(std::string_view bytes);

}  // namespace ORV
