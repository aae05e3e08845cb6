// The colours of the sample game's GUI skins: the data writer paints them,
// the sample-game test finds them on the dumped frames.
#pragma once

#include <cstdint>

namespace menu_skin {

constexpr uint32_t kEdge = 0xFF203040u;         // every skin's outline
constexpr uint32_t kButton = 0xFFD8D8E0u;       // a button at rest
constexpr uint32_t kButtonDown = 0xFF9098B0u;   // a pressed button
constexpr uint32_t kTab = 0xFFA0A8B8u;          // a tab not selected
constexpr uint32_t kTabSelected = 0xFFE8ECF4u;  // the selected tab
constexpr uint32_t kMark = 0xFF30A050u;         // a ticked option, the selected switch item, the fill
constexpr uint32_t kBox = 0xFFF0F0F0u;          // an empty option box or switch item, the knob

}  // namespace menu_skin
