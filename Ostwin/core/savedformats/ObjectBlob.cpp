/*
 * Codec for the object editor's blob: an event count byte, that many texts, then the collision
 * flag and, only when it is nonzero, the collision page. The writer always emits exactly four
 * texts through Event, which fills gaps with an empty string. The strict reader consumes every
 * counted text so later fields stay aligned. ReadObjectEvents reads only the texts and keeps those
 * read whole.
 */
#include "savedformats/ObjectBlob.h"

#include <bytestream.h>

#include "savedformats/BlobFields.h"

#include <algorithm>

namespace ORV {
namespace {

// The collision flag and, when it is set, the collision page.
constexpr auto kObjectCollisionFields = [](auto& io, auto& blob) {
  io.U8(blob.collision);
  // On reading, the flag has just been read, so a zero flag ends the blob and the page fields keep
  // their defaults.
  if (blob.collision == 0) return;
  io.U8(blob.shape);
  io.List(blob.points, [](auto& io, auto& p) {
    io.I16(p.x);
    io.I16(p.y);
  });
  io.U16(blob.zoom);
  io.IntValue(blob.snapX);
  io.IntValue(blob.snapY);
  io.U8(blob.showGrid);
  io.U8(blob.moveToGrid);
  io.U32(blob.current);
};

}  // namespace

const std::string& ObjectBlob::Event(int e) const {
  // Static so the returned reference outlives the call for an out-of-range e such as -1 or 4.
  static const std::string none;
  return e >= 0 && e < static_cast<int>(events.size()) ? events[static_cast<std::size_t>(e)] : none;
}

std::array<std::string, kObjectEventCount> ReadObjectEvents(std::string_view bytes) {
  std::array<std::string, kObjectEventCount> events;
  GUI_EX::ByteReader r(bytes);
  // Texts past the fourth are never read, since nothing after them is used.
  const int count = std::min<int>(r.Get8(), kObjectEventCount);
  for (int e = 0; e < count; ++e) {
    std::string text = r.GetPackedString();
    if (!r.Ok()) break;
    events[static_cast<std::size_t>(e)] = std::move(text);
  }
  return events;
}

std::string WriteObjectBlob(const ObjectBlob& blob) {
  BlobWriter out;
  out.U8(kObjectEventCount);
  for (int e = 0; e < kObjectEventCount; ++e) out.Str(blob.Event(e));
  kObjectCollisionFields(out, blob);
  return out.Take();
}

std::optional<ObjectBlob> ReadObjectBlob(std::string_view bytes) {
  ObjectBlob blob;
  if (bytes.empty()) return blob;
  BlobReader in(bytes);
  std::uint8_t count = 0;
  in.U8(count);
  // Stops at the first short text; a count of 6 reads all six texts but stores only the first
  // four.
  for (int e = 0; e < count && in.Ok(); ++e) {
    std::string text;
    in.Str(text);
    if (e < kObjectEventCount) blob.events[static_cast<std::size_t>(e)] = std::move(text);
  }
  kObjectCollisionFields(in, blob);
  // One check covers every field, because the reader fails for good at its first short read.
  if (!in.Ok()) return std::nullopt;
  return blob;
}

}  // namespace ORV
