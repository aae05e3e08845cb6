#pragma once
// A small project for the map tests: sprites with a half-transparent frame,
// a plain frame and no frames; objects of several depths on them; two
// images. Positions in the lists are fixed (see the constants).
#include <QColor>
#include <QImage>

#include "model/ProjectModel.h"

namespace ORV::testing {

// Object rows.
enum : int { kPlayer = 0, kRock = 1, kGhost = 2, kHollow = 3, kDeep = 4, kObjectCount = 5 };
// Image rows.
enum : int { kGrass = 0, kWater = 1 };

// player: 32 x 32, red and opaque left of x 16, transparent right of it;
// depth 0. rock: 16 x 16 blue, depth 5. ghost: no sprite. hollow: a sprite
// without frames. deep: 16 x 16 yellow, depth 0xFFFF (-1 when signed).
// grass: 32 x 32 green. water: 64 x 32 sky blue.
ProjectModel MakeMapProject();

QImage Solid(int w, int h, QColor c);

}  // namespace ORV::testing
