// The fixed parts of the game data file "data" that both sides count on: its
// header, and the images at its end (the particle sheet, cut into square
// cells, then the GUI skins of GuiSkins.h).
#pragma once

#include <string_view>

#include "GuiSkins.h"

namespace orv::contract {

// "orv", version 1, 0.
inline constexpr std::string_view kGameDataHeader{"orv\1\0", 5};

inline constexpr int kParticleSheetSize = 128;
inline constexpr int kParticleCellSize = 32;
// The particle sheet, then one image per skin image.
inline constexpr int kGameImageCount = 1 + kSkinImageCount;

}  // namespace orv::contract
