// Presents the device's back buffer in an SDL window by copying it into the
// window's surface. The window stays the caller's; it must outlive the
// presenter.
#pragma once

#include "device/Presenter.h"

struct SDL_Window;

namespace orv::d3d9 {

class SdlPresenter final : public Presenter {
 public:
  explicit SdlPresenter(SDL_Window* window) : window_(window) {}
  // Copies the part of the frame that fits the window's surface (converting
  // to the surface's pixel format) and updates the window.
  bool Show(const uint32_t* pixels, int width, int height, int pitch) override;

 private:
  SDL_Window* window_;
};

}  // namespace orv::d3d9
