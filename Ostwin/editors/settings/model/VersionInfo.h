#pragma once
// The Version entry and its codec: four 32-bit numbers, five PackedStrings
// and a last 32-bit number, little-endian, in the order of the page's rows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ORV {

struct VersionInfo {
  std::uint32_t major = 1, minor = 0, release = 0, build = 0;
  // Company, product, copyright, description, author.
  std::array<std::string, 5> texts;
  std::uint32_t version = 100;
  bool operator==(const VersionInfo&) const = default;
};

std::string WriteVersionInfo(const VersionInfo& info);
// An empty entry gives the defaults; a short or damaged one gives nothing.
std::optional<VersionInfo> ReadVersionInfo(std::string_view bytes);
// The fields read whole before the first damage; the ones after it keep the
// defaults. `whole` tells whether every field was there (an empty entry is).
VersionInfo ReadVersionInfoReadable(std::string_view bytes, bool& whole);

}  // namespace ORV
