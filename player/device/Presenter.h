// Where Present sends the back buffer: the device's "window". The device owns
// no window; a presenter copies finished frames to one (SdlPresenter) or keeps
// them in memory (MemoryPresenter, for tests and headless runs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::d3d9 {

class Presenter {
 public:
  // pixels: width * height 32-bit ARGB values, rows from the top, `pitch`
  // pixels from one row to the next. Returns false when the frame could not
  // be shown.
  virtual bool Show(const uint32_t* pixels, int width, int height, int pitch) = 0;

 protected:
  ~Presenter() = default;
};

// Keeps a copy of the last presented frame and counts the presents.
class MemoryPresenter final : public Presenter {
 public:
  bool Show(const uint32_t* pixels, int width, int height, int pitch) override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Presents() const { return presents_; }
  // The ARGB pixel at (x, y) of the last frame; 0 outside it.
  uint32_t Pixel(int x, int y) const;
  const std::vector<uint32_t>& Frame() const { return frame_; }

 private:
  int width_ = 0, height_ = 0, presents_ = 0;
  std::vector<uint32_t> frame_;
};

}  // namespace orv::d3d9
