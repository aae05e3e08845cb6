#pragma once
// The settings pages' fixed contents: the Colors and Statistics rows, and
// which entries a page hands back.
#include <array>
#include <cstdint>
#include <string_view>

#include "model/Records.h"

namespace ORV {

// Only these pages have a "Save" button; the Colors and Statistics pages
// leave by "Exit" alone and store an empty entry.
constexpr bool PageSaves(int entry) { return entry != kOtherColors && entry != kOtherStatistics; }

// A fixed row of the Colors page; the value is 0xRRGGBB.
struct ColorRow {
  std::string_view name;
  std::string_view rgb;
  std::uint32_t value;
};

inline constexpr std::array<ColorRow, 11> kColorRows{{
    {"color.white", "255, 255, 255", 0xFFFFFF},
    {"color.black", "0, 0, 0", 0x000000},
    {"color.tan", "238, 236, 225", 0xEEECE1},
    {"color.dark_blue", "31, 73, 125", 0x1F497D},
    {"color.blue", "0, 0, 255", 0x0000FF},
    {"color.purple", "128, 100, 162", 0x8064A2},
    {"color.green", "00, 255, 0", 0x00FF00},
    {"color.olive_green", "155, 187, 89", 0x9BBB59},
    {"color.red", "255, 0, 0", 0xFF0000},
    {"color.orange", "255, 170, 0", 0xFFAA00},
    {"color.yellow", "255, 255, 0", 0xFFFF00},
}};

// The fixed rows of the Statistics page: name, value.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kStatisticsRows{{
    {"Session time", "0"},
    {"New item", "0"},
}};

}  // namespace ORV
