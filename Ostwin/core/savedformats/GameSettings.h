#pragma once
// The Game Setting entry: the title (PackedString), then width, height and
// max_fps as 32-bit integers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ORV {

struct GameSettings {
  std::string title = "Orvane";
  std::int32_t width = 640;
  std::int32_t height = 480;
  std::int32_t maxFps = 30;
};

std::string WriteGameSettings(const GameSettings& settings);
// Empty for a short or empty entry.
std::optional<GameSettings> ReadGameSettings(std::string_view bytes);
// The fields read whole before the first damage; the ones after it keep the
// values above. `whole` tells whether every field was there.
GameSettings ReadGameSettingsReadable(std::string_view bytes, bool& whole);

}  // namespace ORV
