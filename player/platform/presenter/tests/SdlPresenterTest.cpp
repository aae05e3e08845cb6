// The SDL presenter copies frames into a window's surface (dummy video driver).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/presenter/SdlPresenter.h"

namespace orv::d3d9 {
namespace {

TEST(SdlPresenter, CopiesTheFrameIntoTheWindowSurface) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // The window is 8 x 4, smaller than the 10 x 6 frame shown below, so Show must clip.
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 8, 4, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  std::vector<uint32_t> frame(16 * 6, 0xFF000000);  // larger than the window: clipped
  frame[2 * 16 + 3] = 0xFF12AB34;
  SdlPresenter presenter(window);
  // Pitch 16 means each frame row spans 16 pixels, of which 10 are used.
  ASSERT_TRUE(presenter.Show(frame.data(), 10, 6, 16));
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  Uint32 pixel;
  // Reads the surface pixel at column 3, row 2 back as ARGB8888, to compare it with the frame's
  // marked pixel.
  SDL_ConvertPixels(
      1, 1, surface->format->format,
      static_cast<const uint8_t*>(surface->pixels) + 2 * surface->pitch + 3 * surface->format->BytesPerPixel,
      surface->pitch, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  EXPECT_EQ(pixel & 0xFFFFFF, 0x12AB34u);
  // Without a window there is no surface, so Show returns false.
  SdlPresenter none(nullptr);
  EXPECT_FALSE(none.Show(frame.data(), 10, 6, 16));
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace orv::d3d9
