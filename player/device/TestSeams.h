// The device's test seams, read from the environment when a device is made:
// ORV_SIM_DEVICE_LOST=A:B and ORV_FRAME_DUMP=<dir> (see Device9.h).
#pragma once

#include <cstdint>
#include <string>

namespace orv::d3d9 {

struct LossSchedule {
  int lostFrame = 0;   // the present of this frame loses the device; 0: never
  int resetFrame = 0;  // from this frame on the device can be reset
};

// "A:B" with 1 <= A and A < B; anything else is no schedule.
LossSchedule ParseLossSchedule(const char* text);

// Writes pixels (ARGB, `pitch` pixels a row) as an RGBA PNG with every alpha
// set to 255; false when the file cannot be written.
bool WriteFramePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch);

// <dir>/NNNNN.png for frame `frame`.
std::string FrameDumpPath(const std::string& dir, int frame);

}  // namespace orv::d3d9
