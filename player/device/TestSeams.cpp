/*
 * Support code for the device's test seams: it turns the loss-schedule text into frame numbers,
 * names frame-dump files, and writes an ARGB pixel buffer to disk as a PNG through libpng. The
 * three functions share no state.
 */
#include "TestSeams.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace orv::d3d9 {

LossSchedule ParseLossSchedule(const char* text) {
  if (!text) return {};
  int lost = 0, reset = 0, consumed = 0;
  // %n records how many characters the two numbers and colon used, so trailing text is rejected:
  // "3:7" passes, "3:7x" gives an empty schedule.
  if (std::sscanf(text, "%d:%d%n", &lost, &reset, &consumed) != 2 || text[consumed] != '\0') return {};
  // The reset frame must come strictly after the lost frame, so "5:5" is refused.
  if (lost < 1 || reset <= lost) return {};
  return {lost, reset};
}

std::string FrameDumpPath(const std::string& dir, int frame) {
  char name[32];
  // Frame 42 gives "/00042.png"; the leading slash joins the name to dir.
  std::snprintf(name, sizeof name, "/%05d.png", frame);
  return dir + name;
}

bool WriteFramePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  bool ok = false;
  // On a libpng error control returns here with a nonzero value, skipping the writes and leaving
  // ok false.
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      const uint32_t* src = pixels + static_cast<size_t>(y) * pitch;
      for (int x = 0; x < width; ++x) {
        row[x * 4 + 0] = static_cast<uint8_t>(src[x] >> 16);
        row[x * 4 + 1] = static_cast<uint8_t>(src[x] >> 8);
        row[x * 4 + 2] = static_cast<uint8_t>(src[x]);
        // Alpha is written opaque whatever the source's top byte holds.
        row[x * 4 + 3] = 255;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  // The file is closed on every path; the result is true only when the PNG was finished and the
  // close succeeded.
  return std::fclose(file) == 0 && ok;
}

}  // namespace orv::d3d9
