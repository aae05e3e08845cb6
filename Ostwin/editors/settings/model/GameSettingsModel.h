#pragma once
// The Game Setting page's four values kept within what the player accepts:
// a title that is never empty (at most 255 bytes, stored as typed), width and
// height 1..4048 and a frame rate 1..1000. Owns a copy of the settings.
#include <string>
#include <string_view>

#include "savedformats/GameSettings.h"

namespace ORV {

class GameSettingsModel {
 public:
  static constexpr int kSizeMin = 1, kSizeMax = 4048;
  static constexpr int kFpsMin = 1, kFpsMax = 1000;
  static constexpr std::size_t kTitleMax = 255;

  // Rows of the page in order.
  enum Row : int { kTitle = 0, kWidth = 1, kHeight = 2, kFps = 3, kRowCount = 4 };

  // Reads an entry; values out of range are brought into it. A damaged or
  // empty entry keeps the values read before the damage, gives the defaults
  // for the rest and returns false. Never marks modified.
  bool Load(std::string_view entry);
  std::string Store() const { return WriteGameSettings(settings_); }

  const GameSettings& Settings() const { return settings_; }

  // An empty title or one past 255 bytes is refused (false, nothing changes).
  bool SetTitle(const std::string& title);
  // Numbers are clamped into their range; returns the value kept.
  int SetNumber(Row row, int value);

  // The "Default" command: the new-project values, not a modification.
  void RestoreDefaults() { settings_ = GameSettings{}; }

  bool Modified() const { return modified_; }
  void ClearModified() { modified_ = false; }

 private:
  GameSettings settings_;
  bool modified_ = false;
};

}  // namespace ORV
