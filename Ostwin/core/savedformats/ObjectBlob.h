#pragma once
// ObjectBlob: the object editor's data inside an ObjectRecord: an 8-bit event
// count (4 on write), the event texts as PackedStrings (Create, Run, Draw,
// End), an 8-bit collision flag and, only when that flag is not 0, the
// collision page: shape byte, 32-bit point count, the points as signed
// 16-bit x and y, the zoom slider (u16), "Snap X:" and "Snap Y:" as control
// values (an int), "Show grid" and "Move to grid" (a byte each) and the
// current point (u32, 0xFFFFFFFF for none). The shell and the object editor
// share this one codec.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

enum ObjectEvent : int { kEventCreate = 0, kEventRun = 1, kEventDraw = 2, kEventEnd = 3 };
inline constexpr int kObjectEventCount = 4;
inline constexpr std::uint32_t kNoCurrentPoint = 0xFFFFFFFF;

// A collision point in frame pixels; the blob keeps 16 signed bits.
struct CollisionPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const CollisionPoint&) const = default;
};

// Invariant after reading: `events` holds exactly kObjectEventCount texts.
// Everything after `collision` is written only when `collision` is not 0; a
// blob read without collision has these fields at their initial values (the
// collision page's defaults).
struct ObjectBlob {
  std::vector<std::string> events = std::vector<std::string>(kObjectEventCount);
  std::uint8_t collision = 0;
  std::uint8_t shape = 0;  // 0 points, 1 rectangle, 2 circle, 3 sprite mask
  std::vector<CollisionPoint> points;
  std::uint16_t zoom = 2;  // the zoom slider's position, 0..7
  std::int32_t snapX = 16;
  std::int32_t snapY = 16;
  std::uint8_t showGrid = 1;
  std::uint8_t moveToGrid = 1;
  std::uint32_t current = kNoCurrentPoint;

  // The event text, "" when the blob holds fewer events.
  const std::string& Event(int e) const;
  bool operator==(const ObjectBlob&) const = default;
};

// The event texts as the main script takes them: the count byte, then that
// many texts of which the first four are used. The texts read whole are kept
// even when the blob ends or breaks after them, since nothing past the texts
// is looked at; a missing text is "".
std::array<std::string, kObjectEventCount> ReadObjectEvents(std::string_view bytes);

// Always writes kObjectEventCount texts (missing ones empty, extra ones
// dropped).
std::string WriteObjectBlob(const ObjectBlob& blob);
// Empty when the bytes end before a field the flags call for, or hold a snap
// value that is not an integer. An empty string (a new object) reads as an
// object with empty events and no collision. Texts past the fourth are read
// and dropped, so the fields after them stay aligned; the point count must
// fit in the bytes left.
std::optional<ObjectBlob> ReadObjectBlob(std::string_view bytes);

}  // namespace ORV
