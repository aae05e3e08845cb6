// The font window's settings blob: golden bytes of what it writes, the round
// trip, every cut of a blob, and the clamps that keep a damaged size or zoom
// inside the window's ranges.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FontSettings.h"

namespace ORV::FONT {
namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

FontSettings Everything() {
  FontSettings s;
  s.bold = true;
  s.italic = true;
  s.antiAliased = false;
  s.size = 100;
  s.faceName = "Liberation Serif";
  s.faceIndex = 2;
  s.groups = {true, false, true, false};
  s.otherSymbols = u"\u00e9\u20ac";
  s.reserved1 = 7;
  s.reserved2 = -1;
  s.zoom = 6;
  return s;
}

struct Golden {
  const char* what;
  FontSettings settings;
  const char* hex;
};

TEST(FontSettings, WritesTheControlsInTheirOrder) {
  const Golden cases[] = {
      {"a new font", FontSettings{},
       "00 00 01 02 0C 00 00 00 00 00 00 00 00 01 01 01 01 09 00 00 00 00 00 00 00 00 00 03 00"},
      {"every field set", Everything(),
       "01 01 00 02 64 00 00 00 10 4C 69 62 65 72 61 74 69 6F 6E 20 53 65 72 69 66 02 00 00 00 "
       "01 00 01 00 09 02 E9 00 AC 20 07 00 00 00 FF FF FF FF 06 00"},
  };
  for (const Golden& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = WriteFontSettings(c.settings);
    EXPECT_EQ(Hex(bytes), c.hex);
    EXPECT_EQ(ReadFontSettings(bytes), c.settings);
  }
}

TEST(FontSettings, LongSymbolTextsTakeTheLongCount) {
  FontSettings s;
  s.otherSymbols = std::u16string(300, u'\u00e9');
  const std::string bytes = WriteFontSettings(s);
  // After the three toggles, the size, the empty face, its index and the
  // four groups: 09, then FF and the 32-bit count.
  EXPECT_EQ(Hex(bytes.substr(17, 6)), "09 FF 2C 01 00 00");
  EXPECT_EQ(ReadFontSettings(bytes), s);
}

TEST(FontSettings, EveryCutBlobIsRefused) {
  const std::string bytes = WriteFontSettings(Everything());
  for (std::size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(ReadFontSettings(bytes.substr(0, n))) << "cut at " << n;
}

TEST(FontSettings, ValuesOutsideTheWindowsRangesAreClamped) {
  struct Case {
    int storedSize;
    std::uint16_t storedZoom;
    int size, zoom;
  };
  const Case cases[] = {
      {2, 0, 3, 0}, {0, 3, 3, 3}, {INT_MIN, 6, 3, 6}, {101, 7, 100, 6}, {INT_MAX, 0xFFFF, 100, 6}};
  for (const Case& c : cases) {
    std::string bytes = WriteFontSettings(FontSettings{});
    const auto size = std::uint32_t(c.storedSize);
    for (int i = 0; i < 4; ++i) bytes[std::size_t(4 + i)] = char(size >> (8 * i));
    bytes[bytes.size() - 2] = char(c.storedZoom & 0xFF);
    bytes[bytes.size() - 1] = char(c.storedZoom >> 8);
    const std::optional<FontSettings> s = ReadFontSettings(bytes);
    ASSERT_TRUE(s) << c.storedSize;
    EXPECT_EQ(s->size, c.size) << c.storedSize;
    EXPECT_EQ(s->zoom, c.zoom) << c.storedZoom;
  }
  // Written values are clamped too: the size field always holds 3..100.
  FontSettings huge;
  huge.size = 70000;
  EXPECT_EQ(ReadFontSettings(WriteFontSettings(huge))->size, 100);
}

TEST(FontSettings, FieldsOfTheWrongKindAreRefused) {
  std::string sizeAsText = WriteFontSettings(FontSettings{});
  sizeAsText[3] = 9;  // the size's type code: a wide string
  EXPECT_FALSE(ReadFontSettings(sizeAsText));
  std::string symbolsAsInt = WriteFontSettings(FontSettings{});
  symbolsAsInt[17] = 2;  // "Other symbols" claims an integer
  EXPECT_FALSE(ReadFontSettings(symbolsAsInt));
}

}  // namespace
}  // namespace ORV::FONT
