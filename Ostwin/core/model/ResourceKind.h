#pragma once
// The ten kinds of project resources, with their fixed page numbers.
#include <array>
#include <string_view>

namespace ORV {

enum class ResourceKind : int {
  Image = 0,
  Sprite = 1,
  Animation = 2,
  Particle = 3,
  Font = 4,
  Sound = 5,
  Script = 6,
  Object = 7,
  Layer = 8,
  Other = 9,
};

inline constexpr int kKindCount = 10;
// Kinds 0..8 hold lists of records; Other holds the ten settings entries.
inline constexpr int kListKindCount = 9;

struct ResourceKindEntry {
  std::string_view displayName;  // "Image" ... "Other"
  std::string_view key;          // "image" ... "other"; new items are key + id
};

// Indexed by page number. The icons of the pane's table belong to the shell.
extern const std::array<ResourceKindEntry, kKindCount> ResourceKindTable;

inline constexpr int PageOf(ResourceKind k) { return static_cast<int>(k); }

}  // namespace ORV
