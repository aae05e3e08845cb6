/*
 * Checks the clipboard encoding: the exact bytes written for two records, the round trip, the
 * refusal of cut or inconsistent data, and the clamping of edges outside 16 bits.
 */
#include <gtest/gtest.h>

#include "GuiClipboard.h"

namespace {

using namespace ORV::GUIEDITOR;

// Each value keeps only its low byte as one char, so fixed byte sequences can be spelled out.
std::string Bytes(std::initializer_list<unsigned> list) {
  std::string s;
  for (unsigned b : list) s.push_back(static_cast<char>(b));
  return s;
}

// The first record has a negative left edge; the second is locked and has empty text, so both
// signs and both lock values are encoded.
const std::vector<GuiControlRecord> kTwo = {{5, 0, false, {-2, 4, 98, 26}, "OK"},
                                            {6, 4, true, {0, 0, 10, 10}, ""}};

const std::string kTwoBytes = Bytes({1, 0, 0, 0}) +                 // count - 1
                              Bytes({0, 0, 0, 0, 5, 0, 0, 0, 0}) +  // kind, id, lock
                              Bytes({0xFE, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0, 98, 0, 0, 0, 26, 0, 0, 0}) +
                              Bytes({2}) + "OK" +                                            // text
                              Bytes({4, 0, 0, 0, 6, 0, 0, 0, 1}) +                           //
                              Bytes({0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 0});  //

TEST(GuiClipboard, GoldenBytesAndRoundTrip) {
  EXPECT_EQ(WriteGuiClipboard(kTwo), kTwoBytes);
  auto back = ReadGuiClipboard(kTwoBytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, kTwo);
  // An empty list writes no clipboard data at all.
  EXPECT_FALSE(WriteGuiClipboard({}).has_value());
}

// Every cut of good data, and data that lies about its size, reads as
// nothing (run under the sanitizers: no read past the bytes, no allocation
// from a count).
TEST(GuiClipboard, DamagedDataReadsAsNothing) {
  // n runs only up to size - 1, so every strict prefix, the empty one included, is checked.
  for (std::size_t n = 0; n < kTwoBytes.size(); ++n) {
    EXPECT_FALSE(ReadGuiClipboard(std::string_view(kTwoBytes).substr(0, n)).has_value()) << "cut at " << n;
  }
  // The first record alone: 28 bytes after the 4-byte count.
  const std::string oneRecord = kTwoBytes.substr(4, 28);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"count wraps to zero", Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + oneRecord},
      {"huge count", Bytes({0xFE, 0xFF, 0xFF, 0x7F}) + oneRecord},
      {"two promised, one present", Bytes({1, 0, 0, 0}) + oneRecord},
      {"bytes left over", kTwoBytes + Bytes({0})},
      {"unknown kind", Bytes({0, 0, 0, 0, 7}) + oneRecord.substr(1)},
      {"negative kind", Bytes({0, 0, 0, 0}) + oneRecord.substr(0, 3) + Bytes({0x80}) + oneRecord.substr(4)},
      {"text longer than the data",
       Bytes({0, 0, 0, 0}) + oneRecord.substr(0, 25) + Bytes({0xFF, 0, 0, 0, 0x10})},
  };
  for (const Case& c : cases) EXPECT_FALSE(ReadGuiClipboard(c.bytes).has_value()) << c.what;
  // The same record under a count of one reads, so each case above fails for its named damage and
  // not because of the record.
  EXPECT_TRUE(ReadGuiClipboard(Bytes({0, 0, 0, 0}) + oneRecord).has_value());
}

TEST(GuiClipboard, EdgesBeyondSixteenBitsAreClamped) {
  std::vector<GuiControlRecord> far = {{1, 2, false, {70000, -70000, 5, 6}, "x"}};
  auto back = ReadGuiClipboard(*WriteGuiClipboard(far));
  ASSERT_TRUE(back.has_value());
  // 70000 and -70000 come back as the range ends, while the edges inside the range stay.
  EXPECT_EQ((*back)[0].rect, (GuiEdges{32767, -32768, 5, 6}));
}

}  // namespace
