// Skin pictures for pixel probes: bands of solid colour, top to bottom.
#pragma once

#include <initializer_list>
#include <vector>

#include "renderer/tests/PngFixture.h"

// An RGBA PNG `width` wide with one band of `bandHeight` rows per colour
// (ARGB).
inline std::vector<uint8_t> BandedPng(int width, int bandHeight, std::initializer_list<uint32_t> colours) {
  PngSpec spec;
  spec.width = width;
  spec.height = bandHeight * int(colours.size());
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  for (uint32_t argb : colours)
    for (int i = 0; i < width * bandHeight; ++i)
      for (int shift : {16, 8, 0, 24}) spec.rows.push_back(uint8_t(argb >> shift));
  return EncodePng(spec);
}
