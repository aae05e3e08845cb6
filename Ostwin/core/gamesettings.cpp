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

GameSettings ReadGameSettingsReadable(std::string_view bytes, bool& whole) {
  GUI_EX::ByteReader r(bytes);
  GameSettings s;
  if (std::string title = r.GetPackedString(); r.Ok()) s.title = std::move(title);
  for (std::int32_t* n : {&s.width, &s.height, &s.maxFps})
    if (const std::int32_t v = r.GetI32(); r.Ok()) *n = v;
  whole = r.Ok();
  return s;
}

std::optional<GameSettings> ReadGameSettings(std::string_view bytes) {
  bool whole = false;
  GameSettings s = ReadGameSettingsReadable(bytes, whole);
  if (!whole) return std::nullopt;
  return s;
}

}  // namespace ORV
