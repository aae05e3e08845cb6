// The game data reader: "data" as the editor writes it (sprites as PNG
// strips, object definitions, layers with their instances and background
// colours, the particle sheet and the eight GUI skin images), read from
// start to end with a bounds-checked StreamBuffer, which holds a window of
// the file and never the whole of it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QuadSprite.h"
#include "GameDataFormat.h"

struct GameContent;

// The nine images at the end of the data file and the quads cut from them.
// Owns the textures (freed through the renderer) and the quads.
struct GameImages {
  std::array<Texture9*, orv::contract::kGameImageCount> textures{};  // particle sheet, then the GUI images
  std::vector<std::unique_ptr<QuadSprite>> particleCells;            // 16 cells of 32 x 32
  std::vector<std::unique_ptr<QuadSprite>> skins;                    // kSkinCount quads, in Skin order
  // Frees the cells, the textures, then the skins.
  void Free(Renderer& renderer);
};

// Reads the data file into the content and the layer factory. False when the
// file cannot be read, its header does not match, or a length or count runs
// past its end (what was read stays, for the shut-down to free). A particle
// sheet that is there but does not decode raises Exception.
bool ReadProject(GameContent& content, const std::string& path);
