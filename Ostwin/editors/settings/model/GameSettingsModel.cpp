/*
 * Keeps the Game Setting values inside their ranges. Load rebuilds them from the defaults and
 * clamps what was read, and the setters clamp or refuse their input, raising the modified flag
 * only when a stored value changes.
 */
#include "GameSettingsModel.h"

#include <algorithm>

namespace ORV {

bool GameSettingsModel::Load(std::string_view entry) {
  modified_ = false;
  bool whole = false;
  const GameSettings read = ReadGameSettingsReadable(entry, whole);
  settings_ = GameSettings{};
  // A title that was read empty or longer than 255 bytes leaves the default title in place.
  if (!read.title.empty() && read.title.size() <= kTitleMax) settings_.title = read.title;
  settings_.width = std::clamp(read.width, kSizeMin, kSizeMax);
  settings_.height = std::clamp(read.height, kSizeMin, kSizeMax);
  settings_.maxFps = std::clamp(read.maxFps, kFpsMin, kFpsMax);
  return whole;
}

bool GameSettingsModel::SetTitle(const std::string& title) {
  if (title.empty() || title.size() > kTitleMax) return false;
  if (settings_.title != title) modified_ = true;
  settings_.title = title;
  return true;
}

int GameSettingsModel::SetNumber(Row row, int value) {
  std::int32_t* field = row == kWidth    ? &settings_.width
                        : row == kHeight ? &settings_.height
                        : row == kFps    ? &settings_.maxFps
                                         : nullptr;
  // The title row or an unknown row changes nothing and returns 0.
  if (!field) return 0;
  // For example, a width of 5000 is kept as 4048.
  const int kept = row == kFps ? std::clamp(value, kFpsMin, kFpsMax) : std::clamp(value, kSizeMin, kSizeMax);
  if (*field != kept) modified_ = true;
  *field = kept;
  return kept;
}

}  // namespace ORV
