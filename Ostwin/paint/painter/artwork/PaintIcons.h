#pragma once
// The painter's own pictures: its transform commands, its seventeen tools,
// the two cursors and the effects gallery's signs. Build time only.
#include "IconKit.h"

namespace icons {

void AddPaintIcons(ArtTable& table);

}  // namespace icons
