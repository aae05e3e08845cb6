/*
 * Encodes and decodes the GUI Creator entry through one nested field list, screens and then their
 * controls, and keeps the trailing bytes as they are. Two helpers read and build the counter at
 * the start of that tail.
 */
#include "savedformats/GuiCreator.h"

#include <bytestream.h>

#include "savedformats/BlobFields.h"

namespace ORV {

namespace {

constexpr auto kGuiCreatorFields = [](auto& io, auto& data) {
  io.List(data.screens, [](auto& io, auto& s) {
    io.Str(s.name);
    io.I32(s.id);
    io.I32(s.width);
    io.I32(s.height);
    io.List(s.controls, [](auto& io, auto& c) {
      io.I32(c.kind);
      io.I32(c.id);
      for (auto* v : {&c.x, &c.y, &c.width, &c.height}) io.I16(*v);
      io.U8(c.flag);
      io.Str(c.text);
    });
  });
  // Rest takes everything after the screens, so it must stay the last field.
  io.Rest(data.tail);
};

}  // namespace

std::string WriteGuiCreator(const GuiCreatorData& data) { return WriteBlob(data, kGuiCreatorFields); }

std::optional<GuiCreatorData> ReadGuiCreator(std::string_view bytes) {
  // Checked first because the screen count read would otherwise fail and ReadBlob would give
  // nothing.
  if (bytes.empty()) return GuiCreatorData{};
  return ReadBlob<GuiCreatorData>(bytes, kGuiCreatorFields);
}

std::optional<std::int32_t> GuiCreatorNextId(std::string_view tail) {
  GUI_EX::ByteReader r(tail);
  // Only the first four bytes are read; anything after the counter is ignored.
  std::int32_t next = r.GetI32();
  if (!r.Ok()) return std::nullopt;
  return next;
}

std::string GuiCreatorTail(std::int32_t nextId) {
  GUI_EX::ByteWriter w;
  w.Put32(static_cast<std::uint32_t>(nextId));
  return w.Take();
}

}  // namespace ORV
