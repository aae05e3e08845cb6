#pragma once
// The frame count a strip file's name carries, and the name an exported
// strip is offered under. Pure functions over text.
//
// A strip is named <sprite>_strip<count>.png ("hero_strip8.png": eight
// frames side by side).
#include <QString>
#include <optional>

namespace ORV::SPRITE {

// The count from the path's file title (no folder, no extension): the text
// from its last "_" on, less a leading "_strip", read as a decimal number
// (leading white space, an optional sign, the leading digits; 0 without
// digits), saturated to the int range. Nothing when the title has no "_".
std::optional<int> StripCountFromName(const QString& path);

// "<item>_strip<count>.png".
QString StripFileName(const QString& itemName, int count);

}  // namespace ORV::SPRITE
