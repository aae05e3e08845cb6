/*
 * Encodes an object's settings as one byte string: a count byte and one packed string per event,
 * then a collision byte. Only when collision is nonzero do the shape, point list, zoom, two snap
 * control values, grid flags and current follow. ReadObjectBlob reads the fields in the same order
 * WriteObjectBlob writes them and returns nullopt after any short or malformed read.
 * ReadObjectEvents reads only the leading event strings.
 */
#include "objectblob.h"

#include <bytestream.h>
#include <controlvalue.h>

#include <algorithm>

namespace ORV {
namespace {

constexpr std::size_t kPointBytes = 4;

// Accepts only an int32 control value; anything else fails the reader, so every later read fails
// too.
bool GetSnap(GUI_EX::ByteReader& r, std::int32_t& out) {
  const auto v = GUI_EX::GetControlValue(r);
  if (!v || !std::holds_alternative<std::int32_t>(*v)) {
    r.Fail();
    return false;
  }
  out = std::get<std::int32_t>(*v);
  return true;
}

}  // namespace

const std::string& ObjectBlob::Event(int e) const {
  static const std::string none;
  // An index out of range gets one shared empty string, so callers need no bounds check.
  return e >= 0 && e < static_cast<int>(events.size()) ? events[static_cast<std::size_t>(e)] : none;
}

std::array<std::string, kObjectEventCount> ReadObjectEvents(std::string_view bytes) {
  std::array<std::string, kObjectEventCount> events;
  GUI_EX::ByteReader r(bytes);
  // The count is clamped; event strings past kObjectEventCount are left unread.
  const int count = std::min<int>(r.Get8(), kObjectEventCount);
  for (int e = 0; e < count; ++e) {
    std::string text = r.GetPackedString();
    if (!r.Ok()) break;
    events[static_cast<std::size_t>(e)] = std::move(text);
  }
  return events;
}

std::string WriteObjectBlob(const ObjectBlob& blob) {
  GUI_EX::ByteWriter w;
  w.Put8(kObjectEventCount);
  for (int e = 0; e < kObjectEventCount; ++e) w.PutPackedString(blob.Event(e));
  w.Put8(blob.collision);
  // With no collision the blob ends here, and ReadObjectBlob stops at the same point.
  if (blob.collision == 0) return w.Take();
  w.Put8(blob.shape);
  w.Put32(static_cast<std::uint32_t>(blob.points.size()));
  for (const CollisionPoint& p : blob.points) {
    w.Put16(static_cast<std::uint16_t>(p.x));
    w.Put16(static_cast<std::uint16_t>(p.y));
  }
  w.Put16(blob.zoom);
  GUI_EX::PutControlValue(w, blob.snapX);
  GUI_EX::PutControlValue(w, blob.snapY);
  w.Put8(blob.showGrid);
  w.Put8(blob.moveToGrid);
  w.Put32(blob.current);
  return w.Take();
}

std::optional<ObjectBlob> ReadObjectBlob(std::string_view bytes) {
  ObjectBlob blob;
  // Empty input yields a default blob rather than a failure.
  if (bytes.empty()) return blob;
  GUI_EX::ByteReader r(bytes);
  const int count = r.Get8();
  for (int e = 0; e < count && r.Ok(); ++e) {
    std::string text = r.GetPackedString();
    // Events beyond kObjectEventCount are still read, to move the reader past them, then dropped.
    if (e < kObjectEventCount) blob.events[static_cast<std::size_t>(e)] = std::move(text);
  }
  blob.collision = r.Get8();
  if (blob.collision != 0) {
    blob.shape = r.Get8();
    const std::uint32_t points = r.Get32();
    // Each point takes 4 bytes, so with 10 bytes left at most 2 points fit. A larger count fails
    // here, before the loop can push that many points.
    if (r.Ok() && points > r.Remaining() / kPointBytes) r.Fail();
    for (std::uint32_t i = 0; i < points && r.Ok(); ++i) {
      const std::int16_t x = r.GetI16();
      const std::int16_t y = r.GetI16();
      blob.points.push_back({x, y});
    }
    blob.zoom = r.Get16();
    // snapY is read only when snapX succeeded; otherwise the reader has already failed.
    if (GetSnap(r, blob.snapX)) GetSnap(r, blob.snapY);
    blob.showGrid = r.Get8();
    blob.moveToGrid = r.Get8();
    blob.current = r.Get32();
  }
  if (!r.Ok()) return std::nullopt;
  return blob;
}

}  // namespace ORV
