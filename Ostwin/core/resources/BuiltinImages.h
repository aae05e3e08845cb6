#pragma once
// The editor's own default images, drawn procedurally: the particle sheet and
// the eight GUI skin images every game carries. They are what "default.bin"
// holds when the build writes it, and what a game falls back to when that
// file is missing or holds images of the wrong size.
#include <QImage>
#include <QString>

#include <vector>

// The particle sheet's size and the GUI skin images the player reads, in its
// order and sizes.
#include "GameDataFormat.h"

namespace ORV {

using orv::contract::kParticleCellSize;
using orv::contract::kParticleSheetSize;
inline constexpr const char* kParticleSheetName = "particle";

// 128 x 128: sixteen 32 x 32 soft white shapes, rows from the top, to be
// tinted by the game. Straight (non-premultiplied) RGBA8888.
QImage BuiltinParticleSheet();

// The skin image of slot i (0..7, kSkinImages) in its slot's size; normal state above,
// pressed or selected below where the slot has two cells. RGBA8888.
QImage BuiltinGuiSkin(int slot);

// All eight skins in slot order.
std::vector<QImage> BuiltinGuiSkins();

}  // namespace ORV
