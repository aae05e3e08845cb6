/*
 * Writes the settings as a packed title, then width, height and frame limit as 32-bit values.
 * Reads them back in that order and gives nothing if the reader is not Ok afterwards.
 */
#include "gamesettings.h"

#include <bytestream.h>

namespace ORV {

std::string WriteGameSettings(const GameSettings& s) {
  GUI_EX::ByteWriter w;
  w.PutPackedString(s.title);
  w.Put32(static_cast<std::uint32_t>(s.width));
  w.Put32(static_cast<std::uint32_t>(s.height));
  w.Put32(static_cast<std::uint32_t>(s.maxFps));
  return w.Take();
}

std::optional<GameSettings> ReadGameSettings(std::string_view bytes) {
  GUI_EX::ByteReader r(bytes);
  GameSettings s;
  s.title = r.GetPackedString();
  s.width = r.GetI32();
  s.height = r.GetI32();
  s.maxFps = r.GetI32();
  if (!r.Ok()) return std::nullopt;
  return s;
}

}  // namespace ORV
