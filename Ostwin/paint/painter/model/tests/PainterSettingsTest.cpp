// The painter's settings string: its exact bytes, the round trip, and what
// a damaged string reads as.
#include <gtest/gtest.h>

#include <string>

#include "PainterSettings.h"

namespace ORV::PAINTVIEW {
namespace {

// Each int becomes one char, so 0xFB and 0xFF land as those raw bytes.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(char(v));
  return s;
}

// Steps follow type byte 2 little-endian: 2048 is written 0, 8, 0, 0 and 300 (0x12C) is written
// 0x2C, 1, 0, 0.
TEST(PainterSettings, WritesFourteenGoldenBytes) {
  const struct {
    PainterSettings settings;
    std::string bytes;
  } cases[] = {
      {{}, Bytes({0, 1, 2, 8, 0, 0, 0, 2, 8, 0, 0, 0, 3, 0})},
      {{true, false, 16, 2048, 9}, Bytes({1, 0, 2, 16, 0, 0, 0, 2, 0, 8, 0, 0, 9, 0})},
      {{false, false, 0, 300, 0}, Bytes({0, 0, 2, 0, 0, 0, 0, 2, 0x2C, 1, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    const std::string written = WritePainterSettings(c.settings);
    EXPECT_EQ(written, c.bytes);
    ASSERT_EQ(written.size(), PainterSettings::kBytes);
    // Every written value lies inside the clamp ranges, so reading it back gives the same
    // settings.
    EXPECT_EQ(ReadPainterSettings(written), c.settings);
  }
}

TEST(PainterSettings, ReadsOnlyTheExactShapeAndClampsItsValues) {
  // Type bytes 2 sit at offsets 2 and 7, the steps are 4 and 5, and the zoom word is 2.
  const std::string good = Bytes({1, 1, 2, 4, 0, 0, 0, 2, 5, 0, 0, 0, 2, 0});
  const struct {
    const char* what;
    std::string bytes;
    std::optional<PainterSettings> read;
  } cases[] = {
      {"good", good, PainterSettings{true, true, 4, 5, 2}},
      {"empty", "", std::nullopt},
      {"one short", good.substr(0, 13), std::nullopt},
      {"one long", good + '\0', std::nullopt},
      {"x not an integer", Bytes({1, 1, 3, 4, 0, 0, 0, 2, 5, 0, 0, 0, 2, 0}), std::nullopt},
      {"y not an integer", Bytes({1, 1, 2, 4, 0, 0, 0, 0, 5, 0, 0, 0, 2, 0}), std::nullopt},
      {"negative step", Bytes({0, 1, 2, 0xFB, 0xFF, 0xFF, 0xFF, 2, 5, 0, 0, 0, 2, 0}),
       PainterSettings{false, true, 0, 5, 2}},
      {"huge step", Bytes({0, 1, 2, 4, 0, 0, 0, 2, 0, 0, 1, 0, 2, 0}),
       PainterSettings{false, true, 4, 2048, 2}},
      {"zoom past 9", Bytes({0, 1, 2, 4, 0, 0, 0, 2, 5, 0, 0, 0, 0x0C, 0x01}),
       PainterSettings{false, true, 4, 5, 9}},
      {"option byte 7 is on", Bytes({7, 0, 2, 4, 0, 0, 0, 2, 5, 0, 0, 0, 2, 0}),
       PainterSettings{true, false, 4, 5, 2}},
  };
  // Worked clamps: FB FF FF FF is -5 and reads as step 0, 00 00 01 00 is 65536 and reads as 2048,
  // and zoom bytes 0x0C 0x01 are 268 and read as 9.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadPainterSettings(c.bytes), c.read);
  }
}

TEST(PainterSettings, ZoomStepsScaleTheRulers) {
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 8.0f, 16.0f};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(RulerZoom(i), expected[i]) << i;
  // Steps outside 0..9 take the nearest end of the table.
  EXPECT_FLOAT_EQ(RulerZoom(-1), 0.25f);
  EXPECT_FLOAT_EQ(RulerZoom(10), 16.0f);
}

}  // namespace
}  // namespace ORV::PAINTVIEW
