/*
 * Keeps a tightly packed copy of the last frame shown, copied row by row from rows pitch pixels
 * apart, so tests can read pixels back and count presents.
 */
#include "Presenter.h"

#include <algorithm>

namespace orv::d3d9 {

bool MemoryPresenter::Show(const uint32_t* pixels, int width, int height, int pitch) {
  width_ = width;
  height_ = height;
  frame_.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels + static_cast<size_t>(y) * pitch, width,
                frame_.begin() + static_cast<ptrdiff_t>(y) * width);
  ++presents_;
  return true;
}

uint32_t MemoryPresenter::Pixel(int x, int y) const {
  // Coordinates outside the last frame's size read as 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return frame_[static_cast<size_t>(y) * width_ + x];
}

}  // namespace orv::d3d9
