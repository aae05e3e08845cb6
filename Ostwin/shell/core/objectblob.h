#pragma once
// ObjectBlob: the object editor's data as the shell reads it: an 8-bit event
// count (4), the event texts as PackedStrings (Create, Run, Draw, End), an
// 8-bit collision flag and, when it is not 0, the collision shape byte
// followed by data only the object editor reads (kept as it is).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

enum ObjectEvent : int { kEventCreate = 0, kEventRun = 1, kEventDraw = 2, kEventEnd = 3 };
inline constexpr int kObjectEventCount = 4;

struct ObjectBlob {
  std::vector<std::string> events = std::vector<std::string>(kObjectEventCount);
  std::uint8_t collision = 0;  // 0: no shape follows
  std::uint8_t shape = 0;      // only meaningful when collision != 0
  std::string shapeData;       // the points and view settings after the shape byte

  // The event text, "" when the blob holds fewer events.
  const std::string& Event(int e) const;
};

// The event texts as the main script takes them: the count byte, then that
// many texts of which the first four are used. The texts read whole are kept
// even when the blob ends or breaks after them, since nothing past the texts
// is looked at; a missing text is "".
std::array<std::string, kObjectEventCount> ReadObjectEvents(std::string_view bytes);

std::string WriteObjectBlob(const ObjectBlob& blob);
// Empty when the bytes end before the collision flag (or its shape byte).
// An empty string (a new object) reads as an object with empty events.
std::optional<ObjectBlob> ReadObjectBlob(std::string_view bytes);

}  // namespace ORV
