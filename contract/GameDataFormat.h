// The fixed parts of the game data file "data" that both sides count on: its
// header, the sprites the player can hold, and the images at its end (the
// particle sheet, cut into square cells, then the GUI skins of GuiSkins.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "GuiSkins.h"

namespace orv::contract {

// "orv", version 1, 0.
inline constexpr std::string_view kGameDataHeader{"orv\1\0", 5};

inline constexpr int kParticleSheetSize = 128;
inline constexpr int kParticleCellSize = 32;
// The particle sheet, then one image per skin image.
inline constexpr int kGameImageCount = 1 + kSkinImageCount;

// The player holds at most this many sprites, in one table with those its
// scripts make: a game's sprites past it never reach the game.
inline constexpr int kMostSprites = 2048;

// A sprite reaches the game as a strip: its frames side by side in one row,
// `count` x `width` by `height` pixels, one PNG. The player holds all of a
// sprite's frames in one texture, at most kTextureSide pixels a side: it lays
// the strip out again in rows of frames (the strip itself when it fits). A
// strip is never wider or taller than kStripSide, since no texture holds more
// pixels.
inline constexpr int kTextureSide = 8192;
inline constexpr std::int64_t kStripSide = std::int64_t{kTextureSide} * kTextureSide;

// The frames a row of the sprite's texture holds and its rows; none (both 0)
// when the frames do not fit one texture: a frame wider or taller than a
// texture, or more frames than its rows hold. The rows are the fewest that
// hold the frames, and the frames are spread evenly over them, so that the
// texture holds fewer than `rows` cells more than the frames: the texture is
// no larger than the frames need (8,193 frames of 1 x 4096 take 4,097 x 8,192
// pixels, not a whole texture).
struct FrameGrid {
  std::int64_t columns = 0, rows = 0;
  bool Fits() const { return columns > 0; }
};
constexpr FrameGrid SpriteTextureGrid(std::int64_t width, std::int64_t height, std::int64_t count) {
  if (width < 1 || height < 1 || count < 1 || width > kTextureSide || height > kTextureSide) return {};
  const std::int64_t most = kTextureSide / width;  // the frames a row of the texture can hold
  const std::int64_t rows = (count + most - 1) / most;
  if (rows * height > kTextureSide) return {};
  return {(count + rows - 1) / rows, rows};
}

}  // namespace orv::contract
