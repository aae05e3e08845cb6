#pragma once
// The whole X screen as a picture, through a connection of its own to the
// server that DISPLAY names, so that any thread may take it (the editor's
// GUI thread is blocked while the player runs). Null when there is no
// server or the screen is not 24 bits deep in 32-bit pixels.
#include <QImage>

namespace ORV::testing {

QImage GrabXScreen();

}  // namespace ORV::testing
