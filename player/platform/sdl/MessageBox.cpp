#include "MessageBox.h"

#include "DrawnMessageBox.h"
#include "QuitSignal.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool DrawnMessageBoxForced() {
  const char* forced = std::getenv("ORV_DRAWN_MESSAGE_BOX");
  return forced && *forced;
}

// Whether a window would be seen: SDL's video reaches a desktop's display.
// Without one, SDL's own box would report a failed helper as closed, and
// the player's box would wait in a window nobody sees.
bool DisplayReached() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* reached = SDL_GetCurrentVideoDriver();
  const bool desktop = reached && (std::strcmp(reached, "x11") == 0 || std::strcmp(reached, "wayland") == 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return desktop;
}

}  // namespace

BoxEnd ShowMessageBox(const std::string& text, const std::string& caption, bool error) {
  if (DisplayReached()) {
    if (!DrawnMessageBoxForced()) {
      // SDL's box keeps a loop of its own that never hears a quit.
      const QuitUnheard unheard;
      if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption.c_str(),
                                   text.c_str(), nullptr) == 0)
        return BoxEnd::Closed;
    }
    // The system's box needs a dialog helper or X fonts that a display may
    // lack; the player's own box needs neither.
    const BoxEnd drawn = ShowDrawnMessageBox(text, caption, error);
    if (drawn != BoxEnd::NotShown) return drawn;
  }
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
  return BoxEnd::NotShown;
}
