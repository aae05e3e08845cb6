/*
 * Serializes the GUI creator data as a screen count, then each screen with its fields, a control
 * count and its controls, then raw tail bytes kept as they are. Reading bounds each count by the
 * bytes left before allocating. The tail's first 32-bit value can be read or written as the next
 * id.
 */
#include "guicreator.h"

#include <bytestream.h>

namespace ORV {

namespace {
// The fixed part of a screen (name length byte and four 32-bit fields) and
// of a control (two 32-bit, four 16-bit fields, the flag, the text length).
constexpr std::size_t kMinScreenSize = 1 + 4 * 4;
constexpr std::size_t kMinControlSize = 2 * 4 + 4 * 2 + 1 + 1;
}  // namespace

std::string WriteGuiCreator(const GuiCreatorData& data) {
  GUI_EX::ByteWriter w;
  w.Put32(static_cast<std::uint32_t>(data.screens.size()));
  for (const GuiScreen& s : data.screens) {
    w.PutPackedString(s.name);
    w.Put32(static_cast<std::uint32_t>(s.id));
    w.Put32(static_cast<std::uint32_t>(s.width));
    w.Put32(static_cast<std::uint32_t>(s.height));
    w.Put32(static_cast<std::uint32_t>(s.controls.size()));
    for (const GuiControl& c : s.controls) {
      w.Put32(static_cast<std::uint32_t>(c.kind));
      w.Put32(static_cast<std::uint32_t>(c.id));
      // The signed coordinates are written as their 16-bit patterns and come back through GetI16.
      for (std::int16_t v : {c.x, c.y, c.width, c.height}) w.Put16(static_cast<std::uint16_t>(v));
      w.Put8(c.flag);
      w.PutPackedString(c.text);
    }
  }
  w.PutRaw(data.tail);
  return w.Take();
}

std::optional<GuiCreatorData> ReadGuiCreator(std::string_view bytes) {
  GuiCreatorData data;
  // Empty input is an empty set of screens, not an error.
  if (bytes.empty()) return data;
  GUI_EX::ByteReader r(bytes);
  std::uint32_t screens = r.Get32();
  // Each screen needs at least 17 bytes, so a count of 1000 with 100 bytes left (100 / 17 = 5) is
  // rejected before resize allocates for it.
  if (!r.Ok() || screens > r.Remaining() / kMinScreenSize) return std::nullopt;
  data.screens.resize(screens);
  for (GuiScreen& s : data.screens) {
    s.name = r.GetPackedString();
    s.id = r.GetI32();
    s.width = r.GetI32();
    s.height = r.GetI32();
    std::uint32_t controls = r.Get32();
    if (!r.Ok() || controls > r.Remaining() / kMinControlSize) return std::nullopt;
    s.controls.resize(controls);
    for (GuiControl& c : s.controls) {
      c.kind = r.GetI32();
      c.id = r.GetI32();
      c.x = r.GetI16();
      c.y = r.GetI16();
      c.width = r.GetI16();
      c.height = r.GetI16();
      c.flag = r.Get8();
      c.text = r.GetPackedString();
    }
  }
  // Bytes after the last control are kept as the tail; the loop reads on without checking, so a
  // failure anywhere inside it is caught by the check that follows.
  data.tail = std::string(r.Rest());
  if (!r.Ok()) return std::nullopt;
  return data;
}

// Reads the first 32-bit value of the tail; nullopt if the reader fails.
std::optional<std::int32_t> GuiCreatorNextId(std::string_view tail) {
  GUI_EX::ByteReader r(tail);
  std::int32_t next = r.GetI32();
  if (!r.Ok()) return std::nullopt;
  return next;
}

// Builds a tail holding only the next id, in the form GuiCreatorNextId reads.
std::string GuiCreatorTail(std::int32_t nextId) {
  GUI_EX::ByteWriter w;
  w.Put32(static_cast<std::uint32_t>(nextId));
  return w.Take();
}

}  // namespace ORV
