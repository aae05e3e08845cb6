/*
 * Stores an object as an event count byte, that many packed strings and a collision byte. Only
 * when the collision byte is nonzero do a shape byte and shape data running to the end follow.
 * ReadObjectBlob fails as a whole on short input, while ReadObjectEvents keeps whatever events it
 * read before a failure.
 */
#include "objectblob.h"

#include <bytestream.h>

#include <algorithm>

namespace ORV {

const std::string& ObjectBlob::Event(int e) const {
  // A static empty string, so an index out of range still returns a reference that stays valid.
  static const std::string none;
  return e >= 0 && e < static_cast<int>(events.size()) ? events[static_cast<std::size_t>(e)] : none;
}

std::array<std::string, kObjectEventCount> ReadObjectEvents(std::string_view bytes) {
  std::array<std::string, kObjectEventCount> events;
  GUI_EX::ByteReader r(bytes);
  // Events past kObjectEventCount are not read.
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
  w.Put8(static_cast<std::uint8_t>(blob.events.size()));
  for (const std::string& e : blob.events) w.PutPackedString(e);
  w.Put8(blob.collision);
  if (blob.collision != 0) {
    w.Put8(blob.shape);
    w.PutRaw(blob.shapeData);
  }
  return w.Take();
}

std::optional<ObjectBlob> ReadObjectBlob(std::string_view bytes) {
  ObjectBlob blob;
  if (bytes.empty()) return blob;
  GUI_EX::ByteReader r(bytes);
  blob.events.assign(r.Get8(), std::string{});
  for (std::string& e : blob.events) e = r.GetPackedString();
  blob.collision = r.Get8();
  if (blob.collision != 0) {
    blob.shape = r.Get8();
    // The shape data takes every remaining byte, which is why it must be written last.
    blob.shapeData = std::string(r.Rest());
  }
  if (!r.Ok()) return std::nullopt;
  return blob;
}

}  // namespace ORV
