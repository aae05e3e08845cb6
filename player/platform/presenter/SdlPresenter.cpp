/*
 * Copies an ARGB8888 frame into the window's surface, clipped to the surface size and converted to
 * its format, locking the surface when SDL requires it.
 */
#include "SdlPresenter.h"

#include <SDL.h>

#include <algorithm>

namespace orv::d3d9 {

bool SdlPresenter::Show(const uint32_t* pixels, int width, int height, int pitch) {
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const int w = std::min(width, surface->w), h = std::min(height, surface->h);
  // `pitch` counts pixels, so it is multiplied by four to give SDL a byte pitch.
  const bool copied = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, pitch * 4,
                                        surface->format->format, surface->pixels, surface->pitch) == 0;
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return copied && SDL_UpdateWindowSurface(window_) == 0;
}

}  // namespace orv::d3d9
