/*
 * Serialises GameSettings through one field list that the writer and both readers share.
 */
#include "savedformats/GameSettings.h"

#include "savedformats/BlobFields.h"

namespace ORV {

namespace {

// Title, width, height and max fps in this order are the stored order; reordering breaks entries
// already saved.
constexpr auto kGameSettingsFields = [](auto& io, auto& s) {
  io.Str(s.title);
  io.I32(s.width);
  io.I32(s.height);
  io.I32(s.maxFps);
};

}  // namespace

std::string WriteGameSettings(const GameSettings& s) { return WriteBlob(s, kGameSettingsFields); }

GameSettings ReadGameSettingsReadable(std::string_view bytes, bool& whole) {
  return ReadBlobReadable<GameSettings>(bytes, kGameSettingsFields, whole);
}

std::optional<GameSettings> ReadGameSettings(std::string_view bytes) {
  return ReadBlob<GameSettings>(bytes, kGameSettingsFields);
}

}  // namespace ORV
