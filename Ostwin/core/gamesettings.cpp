/*
 * Settings are serialized through one field list shared by the writer and the reader, so both keep
 * the order title, width, height, max FPS.
 */
#include "gamesettings.h"

#include "blobfields.h"

namespace ORV {

namespace {

template <class IO, class S>
void GameSettingsFields(IO& io, S& s) {
  io.Str(s.title);
  io.I32(s.width);
  io.I32(s.height);
  io.I32(s.maxFps);
}

}  // namespace

std::string WriteGameSettings(const GameSettings& s) {
  BlobWriter out;
  GameSettingsFields(out, s);
  return out.Take();
}

GameSettings ReadGameSettingsReadable(std::string_view bytes, bool& whole) {
  BlobReader in(bytes);
  GameSettings s;
  GameSettingsFields(in, s);
  // The fields read so far are returned even when the reader fails; whole tells the caller whether
  // the read was complete.
  whole = in.Ok();
  return s;
}

std::optional<GameSettings> ReadGameSettings(std::string_view bytes) {
  bool whole = false;
  GameSettings s = ReadGameSettingsReadable(bytes, whole);
  if (!whole) return std::nullopt;
  return s;
}

}  // namespace ORV
