#include "MessageBox.h"

#include "DrawnMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool IsHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return true;
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

bool DrawnMessageBoxForced() {
  const char* forced = std::getenv("ORV_DRAWN_MESSAGE_BOX");
  return forced && *forced;
}

void ShowMessageBox(const std::string& text, const std::string& caption, bool error) {
  if (!IsHeadless()) {
    if (!DrawnMessageBoxForced() &&
        SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption.c_str(),
                                 text.c_str(), nullptr) == 0)
      return;
    // The system's box needs a dialog helper or X fonts that a display may
    // lack; the player's own box needs neither.
    if (ShowDrawnMessageBox(text, caption, error)) return;
  }
  std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}
